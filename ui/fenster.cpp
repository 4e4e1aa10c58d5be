#include "ui/fenster.h"

#include "ui/schrift.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Watches only the window it belongs to: the styles and captions of the
// other windows, and every event of the program, are none of its business.
class Fensterwaechter : public QObject
{
public:
    explicit Fensterwaechter(QWidget *fenster) : QObject(fenster), m_fenster(fenster) {}

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt != m_fenster)
            return false;
        if (ereignis->type() == QEvent::Polish && !m_poliert) {
            m_poliert = true;
            passendenStilWaehlen(m_fenster);
        } else if (ereignis->type() == QEvent::Show && !m_gezeigt) {
            m_gezeigt = true;
            passendenStilWaehlen(m_fenster);
            beschriftungenEinpassen(m_fenster);
        }
        return false;
    }

private:
    QWidget *m_fenster;
    bool m_poliert = false;
    bool m_gezeigt = false;
};

QAccessibleInterface *fensterSchnittstelle(const QString &klasse, QObject *objekt)
{
    auto *fenster = qobject_cast<QWidget *>(objekt);
    // Only the window's own class answers; dialogs and main windows already
    // have their roles from Qt.
    if (!fenster || !fenster->isWindow() || fenster->metaObject()->superClass() != &QWidget::staticMetaObject
        || klasse != QLatin1String(fenster->metaObject()->className()))
        return nullptr;
    return new QAccessibleWidget(fenster, QAccessible::Window);
}

} // namespace

void fensterEinrichten(QWidget *fenster)
{
    fenster->installEventFilter(new Fensterwaechter(fenster));
    fokusVorSchreibmarkeMelden(fenster);
}

void fensterRolleAnmelden()
{
    static bool angemeldet = false;
    if (angemeldet)
        return;
    angemeldet = true;
    QAccessible::installFactory(fensterSchnittstelle);
}

namespace {

// The window manager's frame around a top-level window: known only once the
// window manager has framed it, and on a desktop without one never. Until
// then another of the program's framed windows tells what the frame is like.
QMargins rahmenRaender(const QWidget *fenster, bool *eigene = nullptr)
{
    const auto raender = [](const QWidget *w) {
        return w->isVisible() && w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    };
    QMargins m = raender(fenster);
    if (eigene)
        *eigene = !m.isNull();
    if (!m.isNull())
        return m;
    for (const QWidget *anderes : QApplication::topLevelWidgets()) {
        if (anderes != fenster && !(m = raender(anderes)).isNull())
            return m;
    }
    return QMargins();
}

void mittig(QWidget *fenster, const QMargins &rahmen)
{
    const QScreen *bildschirm = fenster->screen();
    if (!bildschirm)
        return;
    // The client area is placed, so that no window manager's idea of what a
    // position includes can shift it; the outer frame is what is centred.
    QRect aussen = QRect(QPoint(), fenster->size()).marginsAdded(rahmen);
    aussen.moveCenter(bildschirm->availableGeometry().center());
    fenster->setGeometry(QRect(aussen.topLeft() + QPoint(rahmen.left(), rahmen.top()), fenster->size()));
}

// Centres a window again once its own frame has come: the first window of
// the program has no other to learn the frame from.
class Nachzentrierer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // The frame comes around the window before it is first drawn; a
        // window placed by its client area does not move when framed.
        const QEvent::Type art = ereignis->type();
        if (art == QEvent::Move || art == QEvent::Resize || art == QEvent::Paint
            || art == QEvent::WindowActivate) {
            auto *fenster = static_cast<QWidget *>(objekt);
            bool eigene = false;
            const QMargins rahmen = rahmenRaender(fenster, &eigene);
            if (eigene) {
                fenster->removeEventFilter(this);
                deleteLater();
                mittig(fenster, rahmen);
            }
        }
        return false;
    }
};

} // namespace

void zentrieren(QWidget *fenster)
{
    bool eigene = false;
    const QMargins rahmen = rahmenRaender(fenster, &eigene);
    mittig(fenster, rahmen);
    if (rahmen.isNull()) {
        // At most one waits per window.
        const QString name = QStringLiteral("nachzentrieren");
        if (!fenster->findChild<QObject *>(name, Qt::FindDirectChildrenOnly)) {
            auto *warten = new Nachzentrierer(fenster);
            warten->setObjectName(name);
            fenster->installEventFilter(warten);
        }
    }
}
