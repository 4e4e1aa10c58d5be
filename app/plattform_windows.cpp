/*
 * Windows version of plattformWahl: it ignores all three arguments, so Qt picks its plugin.
 */
#include "app/plattform.h"

QByteArray plattformWahl(const QByteArray &, const QByteArray &, const QByteArray &)
{
    return QByteArray();
}
