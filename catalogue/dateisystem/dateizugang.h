#pragma once

#include "catalogue/dateisystem/gruende.h"
#include "catalogue/katalogformat.h"

#include <QByteArray>
#include <QString>
#include <optional>

// What the catalogue needs of the file system beyond Qt: where the program
// really lives, whether a name is a plain file the program may follow and
// replace, and a read that cannot hang or swallow the machine. The
// replacement itself is in ersatz.h, the lock in sperre.h, the German
// reasons for a refusal in gruende.h. The POSIX half is Linux's
// (dateizugang_posix.cpp, eigenerkatalog_posix.cpp): it names folders
// through /proc and opens with O_PATH.

// The folder that holds the program file, ending in the directory separator,
// or empty when it cannot be told. On Linux the folder is named through a
// handle the program keeps open from start-up on: the catalogue read and
// written is the one beside the program even when the folder is renamed
// meanwhile or its name is not valid UTF-8, and never one that appears later
// under the folder's old name.
QString programmverzeichnis();
// The same for the program file's path as the kernel gives it, in bytes.
QString programmverzeichnis(const QByteArray &programmdatei);

// The path as a person reads it: a folder named through a kept handle is
// shown by the name it has now, or by its name at start-up once it has been
// removed; a byte that is no UTF-8 is written out as \xF6 is.
QString anzeigename(const QString &pfad);

// A name from the file system, which is bytes on POSIX systems, as a path
// the program carries, and back, byte for byte: Qt's own conversion puts a
// replacement character for a byte that is no UTF-8, and the name then
// names another file. Such a byte is kept as the code point U+DC80 to
// U+DCFF, which no UTF-8 decodes to. Only the file system's functions of
// this folder know such a path; Qt is handed names reached through a held
// folder, which are ASCII.
QString nameAlsText(const QByteArray &name);
QByteArray nameAlsBytes(const QString &pfad);

// What stands at a name, and whether the program may use it.
struct Dateiziel
{
    // The name to open: the target itself when the name is a symbolic link.
    QString pfad;
    // A file is there; for the user's own catalogue also one that is
    // refused, so that a refusal tells whether a file stays as it was.
    bool vorhanden = false;
    // Set when the program must neither read nor replace it: the reason, in
    // German, for the user.
    std::optional<QString> verweigert;
    // Set for an existing file whose mode gives its owner no write
    // permission: root could write it, but the owner has said no.
    bool schreibgeschuetzt = false;
    // Owner, group and mode bits where the system has them (POSIX).
    unsigned besitzer = 0, gruppe = 0, modus = 0;
    // Where nothing is yet: a save makes the file for its owner alone (mode
    // 0600 on POSIX), whatever the umask says.
    bool privat = false;
};

// What the program asks of the file at a name.
enum class Dateianspruch {
    // A catalogue others may share (the one beside the program). On Linux
    // symbolic links are followed only where the kernel's protected-symlinks
    // rule would (a link of the user running the program, or of the owner of
    // the folder it stands in), in every folder, and a link of another user
    // only to a file of that same user, never to one of the user's own. On
    // Windows a link at the name is followed (up to eight in a row)
    // whoever made it, and the folders on the way are not looked at; a link
    // that leads nowhere is refused.
    Geteilt,
    // A name already resolved, looked at again through a folder's handle:
    // no link is followed, on either system.
    Fest,
    // The user's own catalogue. On Linux a link is followed only when it belongs
    // to the user or to root, be it the file's or one of its folders'; the
    // folder the file really stands in and the file must belong to the user and
    // be writable by nobody else (the user's private group, one of the user's
    // name with no other member, counting as the user). "Writable" weighs the
    // access list too: an entry for another user or group counts where its mask
    // lets it write. Every folder on the way, from the root down, must belong to
    // root or to the user and be writable by no one else, unless its sticky bit
    // keeps each one's names to their owner, as ssh asks of a key's path.
    // Whatever fails is named at once, and what a link of the user's led into is
    // mended by the link. A name reached through a held folder is taken as it
    // stands.
    // On Windows a link at the file's own name is refused, the owner may also be
    // the Administrators group, which a program run as administrator makes the
    // owner of its files, and "nobody else" means no entry of the access list
    // that lets another account than the user, SYSTEM, the Administrators and
    // TrustedInstaller write, delete or rename it or change its rights. The
    // folders on the way are not checked one by one there (a profile's folders
    // are the user's by their inherited access lists, not by owner or mode), but
    // a link or junction on the way must not lead into a folder another account
    // may write.
    Eigen,
};

// Accepts only a regular file or a name where nothing is yet, as `anspruch`
// says.
Dateiziel dateiziel(const QString &pfad, Dateianspruch anspruch = Dateianspruch::Geteilt);

// A folder held open for one read or one save: the lock, the read and the
// replacement name their files through the folder that was opened and
// checked, whatever is renamed, swapped or linked meanwhile. With
// Dateianspruch::Eigen the folder is found as that claim says and must
// belong to the user and be writable by nobody else.
class Ordnergriff
{
public:
    Ordnergriff(const QString &ordner, Dateianspruch anspruch);
    ~Ordnergriff();
    Ordnergriff(const Ordnergriff &) = delete;
    Ordnergriff &operator=(const Ordnergriff &) = delete;

    // The file `name` in the folder, reached through the handle.
    QString pfad(const QString &name) const;
    // Why the folder cannot be used, in German; nothing when it can.
    const std::optional<QString> &mangel() const { return m_mangel; }

private:
    qintptr m_handle = -1;
    QString m_ordner; // ending in a separator
    std::optional<QString> m_mangel;
};

struct Dateiinhalt
{
    bool vorhanden = false;
    QByteArray daten;
    std::optional<QString> fehler; // German, for the user
};

// Reads a regular file without blocking (a FIFO or a device is refused, not
// waited on; on Windows by GetFileType, a pipe or device alike) and at most
// KatalogHoechstgroesse bytes of it.
Dateiinhalt dateiLesen(const QString &pfad, Dateianspruch anspruch = Dateianspruch::Geteilt);

// A write past the file-size limit must fail like a full disk instead of
// killing the program with SIGXFSZ; a handler someone else set stays.
void dateigrenzeOhneSignal();
