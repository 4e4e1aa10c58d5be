#include "ui/farben.h"

#include <QPalette>
#include <QRadioButton>
#include <QWidget>

void hellcyan(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    // A button (an option, too) fills its background in the button colour.
    p.setColor(w->backgroundRole(), QColor(192, 255, 255));
    // The text drawn on the cyan comes with it: a dark system palette has
    // near-white text, unreadable on light cyan. Only the window's own roles
    // are set, so fields, lists and buttons keep the system's colours.
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(96, 128, 128));
    // An option draws its circle in the field colours: under a dark palette
    // a dark disc, its dot a faint grey, on the light cyan. Its circle and
    // dot come with the cyan as the captions do, as a light palette has them.
    if (qobject_cast<QRadioButton *>(w)) {
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 128, 128));
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
