/*
 * Creates a window's labels, buttons and line edits as children of `eltern`, each under its object
 * name at a fixed rectangle; labels take the bold layout face, buttons an accessible name without
 * the "&".
 */
#include "ui/steuerelemente.h"

#include "ui/schrift.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, const QRect &lage, qreal punkte)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    l->setFont(fettSchrift(punkte));
    l->setGeometry(lage);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, const QRect &lage)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    k->setGeometry(lage);
    // A copy, since remove changes the string it is called on; every "&" goes, so "&Info" is named
    // "Info".
    QString ohneKuerzel = text;
    k->setAccessibleName(ohneKuerzel.remove(u'&'));
    return k;
}

QLineEdit *eingabefeld(QWidget *eltern, const char *name, const QString &text, const QRect &lage,
                       const QString &zugaenglich)
{
    auto *f = new QLineEdit(text, eltern);
    f->setObjectName(QLatin1String(name));
    // QLineEdit cuts typed and pasted text at 32767 characters without a
    // word; the catalogue write refuses what the file cannot hold instead.
    f->setMaxLength(std::numeric_limits<int>::max());
    // Geometry comes after the length limit; the field's text is already set by the constructor.
    f->setGeometry(lage);
    f->setAccessibleName(zugaenglich);
    return f;
}
