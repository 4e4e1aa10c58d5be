#pragma once

#include <QString>

// The German reasons the catalogue's file layer gives when it refuses to
// read or save, the place to look for its wording. Each is a sentence or two
// that ends in one full stop. What both systems say is in gruende.cpp; what
// only one says is in gruende_posix.cpp or gruende_windows.cpp (there the
// error numbers of Windows become German sentences, never Windows' own
// text). A reason tied to one check, which names what that check found (a
// link's owner, the mount options that mend a stick), is written beside its
// check in the platform's file of that header.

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

// Each system its own (gruende_posix.cpp, gruende_windows.cpp).

// A file's owner as the end of a German sentence ("… gehört dem Benutzer
// „anna“"), from the owner's number.
QString besitzerGenannt(unsigned besitzer);

// What stands at a name, by its file type (a POSIX mode), to end a German
// sentence ("… steht ein Verzeichnis"): a directory, a FIFO, a socket, a
// device, a symbolic link, anything but a regular file.
QString dateiart(unsigned modus);

// Windows only (gruende_windows.cpp): windowsgrund and
// grundAnderesProgramm, declared in gemeinsam_windows.h since they take
// Windows' error numbers.

// POSIX only (gruende_posix.cpp).

// An errno value as the end of a German sentence, whatever the locale: the
// program's own words for the errors a user meets, the number for the rest.
QString systemfehler(int fehler);

// `was` ("Die Datei", "Das Verzeichnis „…“") could not be looked at, or
// not opened, for the errno value `fehler`.
QString grundNichtZuPruefen(const QString &was, int fehler);
QString grundNichtZuOeffnen(const QString &was, int fehler);

// Something else than a folder, of the POSIX mode `modus`, stands at the
// folder's name `name` (as shown to the user).
QString grundStattVerzeichnis(const QString &name, unsigned modus);
