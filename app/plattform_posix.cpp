#include "app/plattform.h"

QByteArray plattformWahl(const QByteArray &qpaPlattform, const QByteArray &display,
                         const QByteArray &waylandDisplay)
{
    if (!qpaPlattform.isEmpty() || display.isEmpty() || waylandDisplay.isEmpty())
        return QByteArray();
    // Qt tries the plugins of the list in turn.
    return QByteArrayLiteral("xcb;wayland");
}
