#pragma once

#include <QString>
#include <optional>

// What the user running the program may do with the program's folder. Each
// answers "yes" when the folder cannot be looked at, so that the program
// then behaves as it does in a folder of the user's own.

// The folder belongs to the user running the program.
bool ordnerGehoertMir(const QString &ordner);

// That user may create and replace files in the folder.
bool ordnerBeschreibbar(const QString &ordner);

// The folder is where the system's packages put programs (under /usr), so
// the program never writes there, whoever runs it.
bool systemordner(const QString &ordner);

// The user's data folder for the program, where the user's own catalogue
// lives (QStandardPaths' AppLocalDataLocation, read by the XDG rules on
// Linux), or, when there is none the program may use, why, in German. A
// folder under /usr (but /usr/local) or in the program's own folder is none:
// what the package manager installed stays as it was.
struct Datenordner
{
    QString pfad;
    QString mangel;
};
Datenordner datenordner(const QString &programmordner);

// Makes the folder and those missing above it, each for the user alone
// (mode 0700, whatever the umask), and only inside a folder that belongs to
// the user or to root: a program run as root with another user's HOME must
// not leave folders there that user could no longer write. A link on the
// way stands for the folder it leads to. On failure the German reason.
std::optional<QString> eigenenOrdnerAnlegen(const QString &ordner);
