/*
 * Test helpers that start the program in a fresh temporary directory, type into its widgets key by
 * key, and read or answer the modal boxes it opens. The constructor resets the static state in
 * Alk, writes the catalogue file, and only then builds and shows the main window on that
 * directory. For modal boxes, a poll is scheduled before the triggering action runs. The action
 * blocks inside the box's event loop, where the poll fires, finds the box and closes it. The
 * shared flag stops any poll still pending once the action returns.
 */
#include "common/gui.h"

#include "app/alk.h"
#include "app/frmalkohol.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

Programm::Programm(const QByteArray &katalog)
{
    // Alk's members are static, so without this reset one test would see the table, rows and
    // results left by the previous one.
    Alk::Sorten = SortenTabelle{};
    Alk::Zeile = 0;
    Alk::LetzteZeile = 0;
    Alk::BearbeitenZeile = 0;
    Alk::Pfad.clear();
    Alk::Faktor = 0;
    Alk::Anteil = 0;
    Alk::Gramm = 0;
    Alk::Ergebnis.clear();
    // Only a null array skips the file; an empty non-null array still writes an empty catalogue.
    if (!katalog.isNull())
        schreibeKatalog(katalog);
    m_fenster = std::make_unique<frmAlkohol>(m_verzeichnis.path());
    m_fenster->show();
    QApplication::setActiveWindow(m_fenster.get());
}

Programm::~Programm() = default;

namespace {

void tasten(QWidget *feld, const QString &text)
{
    for (const QChar c : text) {
        const QChar gross = c.toUpper();
        // Latin-1 letters map to their uppercase Qt::Key code, for example 'a' to Key_A (0x41).
        // Anything above 0xff goes as Key_unknown, and the character itself travels in the event
        // text.
        const auto taste = gross.unicode() <= 0xff ? Qt::Key(gross.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, feld, taste, QString(c), Qt::NoModifier);
    }
}

} // namespace

void tippe(QWidget *feld, const QString &text)
{
    feld->setFocus();
    tasten(feld, text);
}

void ersetze(QLineEdit *feld, const QString &text)
{
    feld->selectAll();
    // Backspace removes the selection. Home then puts the caret at the start, so text typed into a
    // field that refills itself with "%" lands in front of it.
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClick(feld, Qt::Key_Home);
    tasten(feld, text);
}

QString Programm::katalogPfad() const
{
    return m_verzeichnis.filePath(QStringLiteral("AlkoholSorten.txt"));
}

QByteArray Programm::katalogInhalt() const
{
    QFile f(katalogPfad());
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void Programm::schreibeKatalog(const QByteArray &inhalt) const
{
    QFile f(katalogPfad());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(inhalt);
}

namespace {

// Polls for the modal widget: it appears only once exec() has started. The
// poll ends when the trigger has returned, so nothing outlives the call.
void wennModal(const std::shared_ptr<bool> &vorbei, const std::function<void(QWidget *)> &tu)
{
    // Retries every 5 ms until a modal widget exists or the flag is set.
    QTimer::singleShot(5, [vorbei, tu] {
        if (*vorbei)
            return;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *vorbei = true;
            tu(modal);
        } else {
            wennModal(vorbei, tu);
        }
    });
}

} // namespace

QString naechsteMeldung(const std::function<void()> &ausloeser)
{
    auto text = std::make_shared<QString>();
    auto vorbei = std::make_shared<bool>(false);
    wennModal(vorbei, [text](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            *text = box->text();
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->accept();
        } else {
            *text = QStringLiteral("<kein Meldungsfenster: %1>")
                        .arg(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        }
    });
    // Blocks while the box runs; the poll scheduled above closes it from inside that loop.
    ausloeser();
    *vorbei = true;
    return *text;
}

QString beantworteFrage(const std::function<void()> &ausloeser, const QString &antwort, bool abbrechen)
{
    auto titel = std::make_shared<QString>();
    auto vorbei = std::make_shared<bool>(false);
    wennModal(vorbei, [=](QWidget *modal) {
        *titel = modal->windowTitle();
        auto *frage = qobject_cast<QInputDialog *>(modal);
        if (!frage) {
            modal->close();
            return;
        }
        if (abbrechen) {
            frage->reject();
            return;
        }
        // Assumes the prompt is in text mode, where a QLineEdit child exists.
        auto *feld = frage->findChild<QLineEdit *>();
        feld->selectAll();
        QTest::keyClicks(feld, antwort);
        QTest::keyClick(feld, Qt::Key_Return);
    });
    ausloeser();
    *vorbei = true;
    return *titel;
}
