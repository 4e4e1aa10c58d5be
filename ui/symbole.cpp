#include "ui/symbole.h"

#include <QImageReader>
#include <QWidget>

namespace {

// Read as BMP straight away: letting Qt guess the format loads every image
// plugin at start-up, and only switching the guessing off altogether keeps
// it from asking them.
QPixmap bildLesen(const QString &pfad)
{
    QImageReader leser(pfad, "bmp");
    leser.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(leser.read());
}

} // namespace

QIcon programmSymbol()
{
    // The sizes a window and a task bar use, at scale 1 and 2; the larger
    // ones serve the desktop entry, which takes them from the icon theme.
    QIcon symbol;
    for (int groesse : {16, 24, 32, 48, 64})
        symbol.addPixmap(bildLesen(QStringLiteral(":/images/flasche-%1.bmp").arg(groesse)));
    return symbol;
}

QPixmap fragezeichenBild(const QWidget *widget)
{
    const qreal skala = widget->devicePixelRatioF();
    const int groesse = skala > 1.0 ? 64 : 32;
    QPixmap bild = bildLesen(QStringLiteral(":/images/fragezeichen-%1.bmp").arg(groesse));
    if (bild.width() != qRound(32 * skala))
        bild = bild.scaled(QSize(32, 32) * skala, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    bild.setDevicePixelRatio(skala);
    return bild;
}
