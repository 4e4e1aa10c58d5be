/*
 * Converts twips to pixels by the primary screen's logical DPI, or 96 without a screen.
 */
#include "ui/masse.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

qreal logischeDpi()
{
    const QScreen *bildschirm = QGuiApplication::primaryScreen();
    return bildschirm ? bildschirm->logicalDotsPerInchY() : 96.0;
}

} // namespace

int twips(int t)
{
    // At 96 DPI, 1440 twips give 96 pixels.
    return qRound(t * logischeDpi() / 1440.0);
}

QRect twipsRect(int links, int oben, int breite, int hoehe)
{
    return QRect(twips(links), twips(oben), twips(breite), twips(hoehe));
}
