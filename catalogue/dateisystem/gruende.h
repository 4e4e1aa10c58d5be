#pragma once

#include <QFileDevice>
#include <QString>

// The German reasons the catalogue's file layer gives when it refuses to
// read or save: a sentence or two that ends in one full stop. Here are the
// reasons of the layer as a whole, which more than one check or file gives:
// what both systems say is in gruende.cpp; what each says in its own words,
// or what only one says, in gruende_posix.cpp or gruende_windows.cpp (there
// the error numbers of Windows become German sentences, never Windows' own
// text). A reason that names what one check found (a link and its owner,
// the entries of an access list to remove, the mount options that mend a
// stick, an environment variable) stays beside that check, in the
// platform's file of the header that makes it.

// Both systems (gruende.cpp).
QString grundVerzeichnisFehlt();
QString grundVerzeichnisGeschuetzt();
QString grundDateiGeschuetzt();
QString grundNurLesbar(); // a file system mounted read-only
QString grundDatentraegerVoll();
QString grundSperreBelegt(); // another copy holds the lock
// Something else than a file stands at the catalogue's name; `was` ends
// the sentence ("ein Verzeichnis", dateiart).
QString grundUnterDiesemNamen(const QString &was);
// A file read that is larger than KatalogHoechstgroesse.
QString grundZuGross();
// A catalogue that would be written larger than KatalogHoechstgroesse.
QString grundWuerdeZuGross();
// Something that is no regular file stands at the lock file's name `pfad`;
// `was` ends the sentence ("ein Verzeichnis", dateiart).
QString grundSperrdateiBelegt(const QString &pfad, const QString &was);

// Each system in its own words (gruende_posix.cpp, gruende_windows.cpp).

// A failed write of QSaveFile or QFile, by the kind of error alone, once the
// folder and the file have been asked what stands in the way.
QString grundSchreibfehler(QFileDevice::FileError fehler);
// The file is there, but the user may not read it.
QString grundKeinLeserecht();
// A link stands at the catalogue's name where none may be followed.
QString grundVerweisNichtGefolgt();

// Windows only (gruende_windows.cpp).

// A link at the catalogue's name that leads nowhere.
QString grundVerweisInsLeere();
// Also windowsgrund and grundAnderesProgramm, declared in
// gemeinsam_windows.h since they take Windows' error numbers.

// Linux only (gruende_posix.cpp).

// A file's owner as the end of a German sentence ("… gehört dem Benutzer
// „anna“"), from the owner's number.
QString besitzerGenannt(unsigned besitzer);

// What stands at a name, by its file type (a POSIX mode), to end a German
// sentence ("… steht ein Verzeichnis"): a directory, a FIFO, a socket, a
// device, a symbolic link, anything but a regular file.
QString dateiart(unsigned modus);

// An errno value as the end of a German sentence, whatever the locale: the
// program's own words for the errors a user meets, the number for the rest.
QString systemfehler(int fehler);

// `was` ("Die Datei", "Das Verzeichnis „…“") could not be looked at, or
// not opened, for the errno value `fehler`.
QString grundNichtZuPruefen(const QString &was, int fehler);
QString grundNichtZuOeffnen(const QString &was, int fehler);

// The open file could not be read, for the errno value `fehler`.
QString grundNichtZuLesen(int fehler);

// Something else than a folder, of the POSIX mode `modus`, stands at the
// folder's name `name` (as shown to the user).
QString grundStattVerzeichnis(const QString &name, unsigned modus);
