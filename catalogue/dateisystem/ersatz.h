#pragma once

#include "catalogue/dateisystem/dateizugang.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Puts `daten` in the place of the file `ziel` names, whole or not at all:
// the new contents go into a new file beside the old one, which takes over
// everything the old one carries (owner, group, mode, access control list,
// extended attributes) and only then takes its place. A hard link to the old
// file keeps the old contents. On failure the German reason; the old file is
// then as it was, and nothing new is left beside it. On Windows ReplaceFile
// takes over the access list, attributes and streams, and a replacement
// that cannot take them over is refused like any other failure. The owner
// is not carried over there, and that is no reason to refuse: the new file
// belongs to whoever saved it. Who may read and write it is the access
// list's to say on Windows, and that is kept; an owner only may change it.
std::optional<QString> dateiErsetzen(const Dateiziel &ziel, const QByteArray &daten);
