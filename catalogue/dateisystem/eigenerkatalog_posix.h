#pragma once

#include "catalogue/dateisystem/dateizugang_intern.h"

#include <sys/stat.h>

// What the Linux half of the file layer shares between dateizugang_posix.cpp
// and eigenerkatalog_posix.cpp, the walk that finds the user's own
// catalogue. Only those two files include it.

// A path as the user reads it: bytes that are no UTF-8 written out.
QString gezeigt(const QByteArray &name);

// The reason for something that is not a regular file, by its mode.
QString artVon(mode_t modus);

// What `ziel` says of the regular file at `name`; the user's own is named
// whatever its bytes, since only this folder's functions reach it by name.
void dateiGefunden(const QByteArray &name, const struct stat &st, Dateiziel &ziel,
                   Dateianspruch anspruch = Dateianspruch::Geteilt);

// A folder opened (O_PATH) for Ordnergriff: its handle, -1 when it could not
// be opened, and why it must not be used.
struct GehaltenerOrdner
{
    int handle = -1;
    std::optional<QString> mangel;
};

// The user's own catalogue at `pfad` (dateiziel with Dateianspruch::Eigen):
// walked from "/", every folder on the way checked, then the folder it
// really stands in and the file; all that is wrong is named at once.
Dateiziel eigenesZiel(const QString &pfad);

// The folder of the user's own catalogue at `name`, found as the file is,
// opened where it was found and checked as eigenesZiel checks its folder.
GehaltenerOrdner eigenenOrdnerOeffnen(const QByteArray &name);
