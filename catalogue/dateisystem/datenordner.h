#pragma once

#include <QString>
#include <optional>

// Where the user's own catalogue lives, and making that folder.

// The user's data folder for the program, where the user's own catalogue
// lives (QStandardPaths' AppLocalDataLocation, read by the XDG rules on
// Linux), or, when there is none the program may use, why, in German. A
// folder under /usr (but /usr/local) or in the program's own folder is none:
// what the package manager installed stays as it was. On Linux a relative
// XDG_DATA_HOME is ignored, as the XDG rules say, and a HOME that names no
// absolute folder leaves none; on Windows the folder is
// %LOCALAPPDATA%\promille, and a "Local AppData" that is no absolute path
// (the registry value under User Shell Folders may be anything) leaves none.
struct Datenordner
{
    QString pfad;
    QString mangel;
};
Datenordner datenordner(const QString &programmordner);

// Makes the folder and those missing above it, each for the user alone. On
// Linux with mode 0700 whatever the umask, and only inside a folder that
// belongs to the user or to root: a program run as root with another user's
// HOME must not leave folders there that user could no longer write; a link
// on the way stands for the folder it leads to. On Windows with a protected
// access list (nothing inherited) that gives the user, SYSTEM and the
// Administrators full control and no one else anything; who owns the folder
// above is not asked there, since a profile's folders are the user's by
// their access list, whoever owns them. On failure the German reason.
std::optional<QString> eigenenOrdnerAnlegen(const QString &ordner);
