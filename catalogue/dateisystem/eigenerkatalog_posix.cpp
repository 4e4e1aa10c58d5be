// The user's own catalogue on Linux: found by walking its name from "/" one
// held folder at a time, every folder on the way and the file checked as ssh
// checks a key's path, by owner, mode bits and access list; and what mends
// each fault, named at once.
#include "catalogue/dateisystem/eigenerkatalog_posix.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// A name as a shell takes it in a command the user may copy: as it stands
// where that is safe, else in quotes, and with $'…' where bytes are no UTF-8.
QString alsWort(const QByteArray &name)
{
    bool schlicht = !name.isEmpty(), utf8 = nameAlsBytes(QString::fromUtf8(name)) == name;
    for (const char c : name)
        schlicht &= QByteArrayView("+-./:=@_,%").contains(c) || (c >= '0' && c <= '9')
            || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (schlicht)
        return QString::fromUtf8(name);
    if (utf8)
        return u'\'' + QString::fromUtf8(name).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    QString wort = QStringLiteral("$'");
    for (const QChar c : nameAlsText(name)) {
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            wort += QStringLiteral("\\x%1").arg(c.unicode() - 0xDC00, 2, 16, QLatin1Char('0'));
        else if (c == u'\'' || c == u'\\')
            wort += u'\\' + QString(c);
        else
            wort += c;
    }
    return wort + u'\'';
}

QString benutzername(uid_t nummer)
{
    if (const passwd *pw = getpwuid(nummer))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(nummer);
}

QString gruppenname(gid_t nummer)
{
    if (const group *gruppe = getgrgid(nummer))
        return QString::fromLocal8Bit(gruppe->gr_name);
    return QString::number(nummer);
}

// The members of a group besides the user: listed in it, or having it as
// their primary group.
QStringList andereMitglieder(gid_t nummer)
{
    const passwd *ich = getpwuid(geteuid());
    const QByteArray name = ich ? QByteArray(ich->pw_name) : QByteArray();
    QStringList mitglieder;
    if (const group *gruppe = getgrgid(nummer))
        for (char **mitglied = gruppe->gr_mem; *mitglied; ++mitglied)
            if (name != *mitglied)
                mitglieder.append(QString::fromLocal8Bit(*mitglied));
    setpwent();
    while (const passwd *pw = getpwent())
        if (pw->pw_gid == nummer && pw->pw_uid != geteuid()
            && !mitglieder.contains(QString::fromLocal8Bit(pw->pw_name)))
            mitglieder.append(QString::fromLocal8Bit(pw->pw_name));
    endpwent();
    return mitglieder;
}

// The user's private group, as Debian's OpenSSH accepts it for a
// group-writable ~/.ssh: it bears the user's name, and nobody else belongs
// to it.
bool privateGruppe(gid_t nummer)
{
    const passwd *ich = getpwuid(geteuid());
    return ich && gruppenname(nummer) == QString::fromLocal8Bit(ich->pw_name)
        && andereMitglieder(nummer).isEmpty();
}

QString gruppeGenannt(gid_t nummer)
{
    const QStringList mitglieder = andereMitglieder(nummer);
    if (mitglieder.isEmpty())
        return QStringLiteral("die Gruppe „%1“, die nicht Ihre eigene ist (eine eigene trägt Ihren Namen "
                              "und hat kein weiteres Mitglied)")
            .arg(gruppenname(nummer));
    return QStringLiteral("die Gruppe „%1“, zu der auch „%2“ %3")
        .arg(gruppenname(nummer), mitglieder.join(QStringLiteral("“, „")),
             mitglieder.size() == 1 ? QStringLiteral("gehört") : QStringLiteral("gehören"));
}

// Whoever besides the user may write a file or folder: by its mode bits, or
// by an entry of its access list that the mask lets write. Root and the
// user's private group count as the user.
struct Schreiber
{
    QStringList wer;       // "den Benutzer „b“", "die Gruppe …", "alle Benutzer"
    QStringList eintraege; // the access list's entries that let them ("u:b", "g:staff")
    bool modus = false;    // the mode bits let them (the owning group or all)
};

// The access list of what `handle` holds, or null where the file system
// keeps none; then the mode bits say everything.
acl_t zugriffsliste(int handle)
{
    acl_t liste = acl_get_fd(handle);
    // A handle opened with O_PATH, as the walk holds them, reads no
    // attributes; its name in /proc reaches the very same file.
    if (!liste && errno == EBADF)
        liste = acl_get_file(QByteArray("/proc/self/fd/" + QByteArray::number(handle)).constData(),
                             ACL_TYPE_ACCESS);
    return liste;
}

bool schreibt(acl_entry_t eintrag)
{
    acl_permset_t rechte;
    return acl_get_permset(eintrag, &rechte) == 0 && acl_get_perm(rechte, ACL_WRITE) == 1;
}

Schreiber andereSchreiber(int handle, const struct stat &st)
{
    Schreiber s;
    const auto gruppe = [&s](gid_t nummer, bool eintrag) {
        if (privateGruppe(nummer))
            return;
        s.wer.append(gruppeGenannt(nummer));
        if (eintrag)
            s.eintraege.append(QStringLiteral("g:") + gruppenname(nummer));
        else
            s.modus = true;
    };
    const acl_t liste = zugriffsliste(handle);
    if (!liste) {
        if (st.st_mode & S_IWGRP)
            gruppe(st.st_gid, false);
        if (st.st_mode & S_IWOTH)
            s.wer.append(QStringLiteral("alle Benutzer"));
        s.modus |= bool(st.st_mode & S_IWOTH);
        return s;
    }
    // The mask bounds every entry but the owner's and the others': an entry
    // whose write it takes away, as chmod 600 leaves one, is harmless.
    bool maske = true;
    acl_entry_t eintrag;
    for (int w = acl_get_entry(liste, ACL_FIRST_ENTRY, &eintrag); w == 1;
         w = acl_get_entry(liste, ACL_NEXT_ENTRY, &eintrag))
        if (acl_tag_t art; acl_get_tag_type(eintrag, &art) == 0 && art == ACL_MASK)
            maske = schreibt(eintrag);
    for (int w = acl_get_entry(liste, ACL_FIRST_ENTRY, &eintrag); w == 1;
         w = acl_get_entry(liste, ACL_NEXT_ENTRY, &eintrag)) {
        acl_tag_t art;
        if (acl_get_tag_type(eintrag, &art) != 0 || !schreibt(eintrag))
            continue;
        if (art == ACL_OTHER) {
            s.wer.append(QStringLiteral("alle Benutzer"));
            s.modus = true;
        } else if (!maske) {
            continue;
        } else if (art == ACL_GROUP_OBJ) {
            gruppe(st.st_gid, false);
        } else if (art == ACL_USER || art == ACL_GROUP) {
            void *wer = acl_get_qualifier(eintrag);
            const unsigned nummer = wer ? *static_cast<unsigned *>(wer) : 0;
            acl_free(wer);
            if (art == ACL_GROUP) {
                gruppe(nummer, true);
            } else if (wer && nummer != geteuid() && nummer != 0) {
                s.wer.append(QStringLiteral("den Benutzer „%1“").arg(benutzername(nummer)));
                s.eintraege.append(QStringLiteral("u:") + benutzername(nummer));
            }
        }
    }
    acl_free(liste);
    return s;
}

// The mount options that give a file system without Unix modes the user's
// files for the user alone, and whether it surely has none (FUSE may be
// NTFS through ntfs-3g or a file system that keeps modes).
struct Einhaengen
{
    QString optionen;
    bool sicher = true;
};

std::optional<Einhaengen> einhaengeoptionen(const QByteArray &name)
{
    struct statfs sf;
    if (statfs(name.constData(), &sf) != 0)
        return std::nullopt;
    const auto ich = QString::number(geteuid());
    const QString fat = QStringLiteral("„uid=%1,umask=077“ (oder „fmask=0177,dmask=0077“)").arg(ich);
    switch (static_cast<unsigned long>(sf.f_type)) {
    case 0x4d44:     // FAT
    case 0x2011BAB0: // exFAT
    case 0x5346544e: // NTFS
    case 0x7366746e: // NTFS (ntfs3)
        return Einhaengen{fat};
    case 0x65735546: // FUSE
        return Einhaengen{fat, false};
    case 0x01021997: // 9p, as WSL mounts Windows' drives
        return Einhaengen{
            QStringLiteral("„metadata,umask=077“ (unter WSL in /etc/wsl.conf, Abschnitt [automount])")};
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
        return Einhaengen{QStringLiteral("„uid=%1,file_mode=0600,dir_mode=0700“").arg(ich)};
    default:
        return std::nullopt;
    }
}

// A link the user's own catalogue was reached through, the user's or
// root's: what it leads to and does not belong to the user, the user can
// mend only by the link.
struct Verweis
{
    QByteArray name;
    uid_t besitzer = 0;
};

QString verweisRat(const Verweis &verweis)
{
    if (verweis.besitzer == geteuid())
        return QStringLiteral("Dorthin führt Ihr Verweis (symbolischer Link) „%1“. Bitte entfernen Sie ihn "
                              "(rm %2) oder lassen Sie ihn auf ein Verzeichnis zeigen, das nur Ihnen gehört.")
            .arg(gezeigt(verweis.name), alsWort(verweis.name));
    return QStringLiteral("Dorthin führt der Verweis (symbolische Link) „%1“ von root. Bitte bitten Sie die "
                          "Systembetreuung, ihn zu entfernen oder auf ein Verzeichnis zu lenken, das nur "
                          "Ihnen gehört.")
        .arg(gezeigt(verweis.name));
}

// What mends `schreiber`'s write on `name`: the entries of the access list
// to remove, and `befehl` for the mode bits, or, on a disk that keeps no
// Unix modes, the mount options. `es` stands for `name` in the sentence.
QString rechteRat(const QByteArray &name, const Schreiber &schreiber, const QString &befehl,
                  const QString &es)
{
    QString text;
    if (!schreiber.eintraege.isEmpty())
        text += QStringLiteral(" Bitte entfernen Sie die Einträge der Zugriffsliste (ACL):\nsetfacl -x %1 %2")
                    .arg(schreiber.eintraege.join(u','), alsWort(name));
    if (!schreiber.modus)
        return text;
    const auto einhaengen = einhaengeoptionen(name);
    if (einhaengen && einhaengen->sicher)
        return text
            + QStringLiteral(" Der Datenträger speichert keine Unix-Rechte, „%1“ ändert daran nichts. "
                             "Bitte hängen Sie ihn mit den Optionen %2 ein.")
                  .arg(befehl, einhaengen->optionen);
    text += schreiber.eintraege.isEmpty()
        ? QStringLiteral(" Bitte machen Sie %1 nur für Sie beschreibbar:\n%2").arg(es, befehl)
        : QStringLiteral("\n%1").arg(befehl);
    if (einhaengen)
        text += QStringLiteral("\nÄndert das nichts, weil der Datenträger keine Unix-Rechte speichert (etwa "
                               "NTFS über ntfs-3g), hängen Sie ihn bitte mit den Optionen %1 ein.")
                    .arg(einhaengen->optionen);
    return text;
}

// Why the file or folder at `name` (held by `handle`, with `st`) is not the
// user's alone, as ssh asks it of a key: whoever else may change it could
// change the user's kinds. `was` begins the sentence; the advice names
// `name`, or the link that led there when it is not the user's to mend.
std::optional<QString> nichtAlleinIhres(int handle, const struct stat &st, const QString &was,
                                        const QByteArray &name, const std::optional<Verweis> &verweis)
{
    const bool ordner = S_ISDIR(st.st_mode);
    const bool ueberVerweis = verweis && st.st_uid != geteuid();
    if (st.st_uid != geteuid()) {
        const QString text =
            QStringLiteral("%1 gehört nicht Ihnen, sondern %2.").arg(was, besitzerGenannt(st.st_uid));
        if (ueberVerweis)
            return text + u' ' + verweisRat(*verweis);
        if (ordner)
            return text
                + QStringLiteral(" Bitte lassen Sie es sich übertragen (chown %1 %2) oder entfernen Sie es; "
                                 "beim nächsten Speichern legt das Programm das Verzeichnis neu an.")
                      .arg(benutzername(geteuid()), alsWort(name));
        return text
            + QStringLiteral(" Ihr Inhalt stammt nicht von Ihnen: Bitte entfernen Sie sie (rm %1); beim "
                             "nächsten Speichern legt das Programm die Datei neu an.")
                  .arg(alsWort(name));
    }
    const Schreiber schreiber = andereSchreiber(handle, st);
    if (schreiber.wer.isEmpty())
        return std::nullopt;
    QString text =
        QStringLiteral("%1 ist auch für andere beschreibbar (Rechte %2): für %3; wer darin schreiben "
                       "darf, könnte Ihre Sorten ändern.")
            .arg(was)
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
            .arg(schreiber.wer.join(QStringLiteral(" und für ")));
    return text
        + rechteRat(name, schreiber, QStringLiteral("chmod %1 %2").arg(ordner ? "700" : "600", alsWort(name)),
                    ordner ? QStringLiteral("es") : QStringLiteral("sie"));
}

// Why a folder on the way to the user's own catalogue is unsafe, by the
// rule ssh applies to a key's path: it belongs to root or to the user (an
// owner may rename what is in it), and nobody else may write it unless its
// sticky bit keeps each one's names to their owner.
std::optional<QString> wegUnsicher(int handle, const struct stat &st, const QByteArray &name,
                                   const std::optional<Verweis> &verweis)
{
    const QString was =
        QStringLiteral("Das Verzeichnis „%1“ auf dem Weg zu Ihrer Sortendatei").arg(gezeigt(name));
    const QString folge = QStringLiteral(" Wer ein Verzeichnis besitzt oder darin schreiben darf, kann "
                                         "umbenennen und ersetzen, was darin steht.");
    const bool eigenes = st.st_uid == geteuid();
    QString text;
    if (!eigenes && st.st_uid != 0) {
        text = QStringLiteral("%1 gehört %2.").arg(was, besitzerGenannt(st.st_uid)) + folge;
        if (!verweis)
            return text
                + QStringLiteral(" Bitte legen Sie Ihre Daten an einen Ort, dessen Verzeichnisse nur Ihnen "
                                 "oder root gehören (siehe XDG_DATA_HOME).");
    } else {
        const Schreiber schreiber = (st.st_mode & S_ISVTX) ? Schreiber{} : andereSchreiber(handle, st);
        if (schreiber.wer.isEmpty())
            return std::nullopt;
        text = QStringLiteral("%1 ist auch für %2 beschreibbar und hat kein Sticky-Bit (Rechte %3).")
                   .arg(was, schreiber.wer.join(QStringLiteral(" und für ")))
                   .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
            + folge;
        if (eigenes)
            return text
                + rechteRat(name, schreiber, QStringLiteral("chmod go-w %1").arg(alsWort(name)),
                            QStringLiteral("es"));
        if (!verweis)
            return text
                + QStringLiteral(" Bitte bitten Sie die Systembetreuung, das Sticky-Bit zu setzen (chmod +t "
                                 "%1) oder anderen das Schreibrecht zu nehmen.")
                      .arg(alsWort(name));
    }
    return text + u' ' + verweisRat(*verweis);
}

QByteArray darin(const QByteArray &ordner, const QByteArray &name)
{
    return ordner.endsWith('/') ? ordner + name : ordner + '/' + name;
}

// A name walked from the root one folder at a time, as the user's own
// catalogue is found: each folder on the way held open, so that what was
// looked at is what is used; a link followed only where it belongs to the
// user or to root.
struct Weg
{
    int ordner = -1; // the real folder the last name stands in, held open (O_PATH)
    QByteArray echt; // that folder's real name, for people
    QByteArray name; // the last name, in that folder; empty when a folder on the way is missing
    bool vorhanden = false;
    struct stat st = {}; // what stands at `name`, not followed
    int datei = -1;      // what stands at `name`, held open (O_PATH), when it is no link
    std::optional<QString> mangel;
    // The folders passed on the way that others could change, all of them,
    // so that one round of mending is enough.
    QStringList maengel;
    // The last link followed, while the walk is in folders not the user's.
    std::optional<Verweis> verweis;
    std::set<std::pair<dev_t, ino_t>> geprueft;
    // The names still to walk, the next one last; links followed so far;
    // whether the last name was reached through a link.
    QByteArrayList rest;
    int verweise = 0;
    bool letzterVerweis = false;

    Weg() = default;
    Weg(const Weg &) = delete;
    Weg &operator=(const Weg &) = delete;
    ~Weg()
    {
        if (ordner >= 0)
            close(ordner);
        if (datei >= 0)
            close(datei);
    }
    QByteArray pfad() const { return darin(echt, name); }
    // The names of `pfad` go next, before what remains.
    void vorAnstehen(const QByteArray &pfad)
    {
        QByteArrayList teile = pfad.split('/');
        std::reverse(teile.begin(), teile.end());
        rest += teile;
    }
    bool nochEiner() const
    {
        return std::any_of(rest.cbegin(), rest.cend(),
                           [](const QByteArray &t) { return !t.isEmpty() && t != "."; });
    }
    // `ordner` is passed on the way to the name: checked once.
    void durchgehen()
    {
        struct stat os;
        if (fstat(ordner, &os) != 0 || !geprueft.insert({os.st_dev, os.st_ino}).second)
            return;
        if (const auto grund = wegUnsicher(ordner, os, echt, verweis))
            maengel.append(*grund);
    }
};

QString fremderVerweis(const QByteArray &name, uid_t besitzer)
{
    return QStringLiteral("Unter „%1“ steht ein Verweis (symbolischer Link) des Benutzers „%2“. Einem "
                          "Verweis, der weder Ihnen noch root gehört, folgt das Programm nicht: wer ihn "
                          "ändern kann, bestimmt, wohin Ihre Sorten geschrieben werden. Bitte entfernen Sie "
                          "den Verweis (rm %3) oder ersetzen Sie ihn durch einen eigenen.")
        .arg(gezeigt(name), benutzername(besitzer), alsWort(name));
}

// A link met on the walk at `name`, held by `handle` (closed here) with
// `st`: the names of its target go onto the way, from the root when it is
// absolute. False, with the reason in `weg.mangel`, where it must not be
// followed.
bool verweisGehen(Weg &weg, int handle, const struct stat &st, const QByteArray &name, bool letzter)
{
    weg.durchgehen();
    QByteArray ziel(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = readlinkat(handle, "", ziel.data(), size_t(ziel.size()));
    close(handle);
    if (st.st_uid != geteuid() && st.st_uid != 0) {
        weg.mangel = fremderVerweis(name, st.st_uid);
        return false;
    }
    if (++weg.verweise > 40 || n <= 0 || n >= ziel.size()) {
        weg.mangel = QStringLiteral("Dem Verweis (symbolischen Link) „%1“ lässt sich nicht folgen. Bitte "
                                    "entfernen Sie ihn (rm %2).")
                         .arg(gezeigt(name), alsWort(name));
        return false;
    }
    ziel.truncate(n);
    weg.letzterVerweis = letzter;
    weg.verweis = Verweis{name, st.st_uid};
    if (ziel.startsWith('/')) {
        close(weg.ordner);
        weg.ordner = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        weg.echt = "/";
    }
    weg.vorAnstehen(ziel);
    return true;
}

// One name of the walk, `teil` in the folder held: up a folder, into one,
// the last name found, or a link to follow. False when the walk ends here.
bool schritt(Weg &weg, const QByteArray &teil, bool letzter)
{
    if (!letzter || teil == "..")
        weg.durchgehen();
    if (teil == "..") {
        const int oben = openat(weg.ordner, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        close(weg.ordner);
        weg.ordner = oben;
        const int schnitt = weg.echt.lastIndexOf('/');
        weg.echt = schnitt <= 0 ? QByteArray("/") : weg.echt.left(schnitt);
        return true;
    }
    const QByteArray name = darin(weg.echt, teil);
    const int handle = openat(weg.ordner, teil.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) {
        const int fehler = errno;
        weg.name = teil;
        if (fehler == ENOENT && letzter && weg.letzterVerweis)
            weg.mangel = QStringLiteral("Die Sortendatei ist ein Verweis (symbolischer Link) auf „%1“, das "
                                        "es nicht gibt. Bitte entfernen Sie den Verweis (rm %2).")
                             .arg(gezeigt(name), alsWort(name));
        else if (fehler != ENOENT)
            weg.mangel = grundNichtZuPruefen(QStringLiteral("„%1“").arg(gezeigt(name)), fehler);
        else if (!letzter) // a folder missing on the way
            weg.name.clear();
        return false;
    }
    struct stat st;
    if (fstat(handle, &st) != 0) {
        weg.mangel = grundNichtZuPruefen(QStringLiteral("„%1“").arg(gezeigt(name)), errno);
        close(handle);
        return false;
    }
    if (S_ISLNK(st.st_mode))
        return verweisGehen(weg, handle, st, name, letzter);
    if (letzter) {
        weg.datei = handle;
        weg.name = teil;
        weg.vorhanden = true;
        weg.st = st;
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        close(handle);
        weg.mangel = grundStattVerzeichnis(gezeigt(name), st.st_mode);
        return false;
    }
    close(weg.ordner);
    weg.ordner = handle;
    weg.echt = name;
    // What lies below a folder of the user's own, one the link led to,
    // is the user's to mend.
    if (st.st_uid == geteuid() && !weg.geprueft.count({st.st_dev, st.st_ino}))
        weg.verweis.reset();
    return true;
}

// Walks `pfad`, an absolute name, following the last name too when it is
// a link. A name missing on the way leaves `vorhanden` unset.
void gehen(const QByteArray &pfad, Weg &weg)
{
    weg.vorAnstehen(pfad);
    weg.ordner = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    weg.echt = "/";
    while (weg.ordner >= 0 && !weg.rest.isEmpty()) {
        const QByteArray teil = weg.rest.takeLast();
        if (teil.isEmpty() || teil == ".")
            continue;
        if (!schritt(weg, teil, !weg.nochEiner()))
            return;
    }
    if (weg.ordner < 0)
        weg.mangel = grundNichtZuOeffnen(QStringLiteral("„%1“").arg(gezeigt(pfad)), errno);
}

} // namespace

Dateiziel eigenesZiel(const QString &pfad)
{
    Dateiziel ziel;
    ziel.privat = true;
    ziel.pfad = pfad;
    const QByteArray name = nameAlsBytes(pfad);
    if (name.startsWith("/proc/self/fd/")) {
        // Reached through a held folder: its links were followed already.
        struct stat st = {};
        const int handle = open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0 || fstat(handle, &st) != 0) {
            if (errno != ENOENT)
                ziel.verweigert = grundNichtZuPruefen(QStringLiteral("Die Datei"), errno);
        } else if (!S_ISREG(st.st_mode)) {
            ziel.verweigert = artVon(st.st_mode);
        } else if (!(ziel.verweigert = nichtAlleinIhres(handle, st, QStringLiteral("Die Datei"), name, {}))) {
            dateiGefunden(name, st, ziel, Dateianspruch::Eigen);
        }
        ziel.vorhanden = handle >= 0 && S_ISREG(st.st_mode);
        if (handle >= 0)
            close(handle);
        return ziel;
    }
    Weg weg;
    gehen(name, weg);
    if (weg.mangel) {
        ziel.verweigert = weg.mangel;
        return ziel;
    }
    if (weg.name.isEmpty())
        return ziel; // no folder yet, and so no file
    struct stat st;
    if (fstat(weg.ordner, &st) != 0) {
        ziel.verweigert = grundNichtZuPruefen(QStringLiteral("Das Verzeichnis"), errno);
        return ziel;
    }
    QStringList maengel = weg.maengel;
    if (const auto grund =
            nichtAlleinIhres(weg.ordner, st, QStringLiteral("Das Verzeichnis „%1“").arg(gezeigt(weg.echt)),
                             weg.echt, weg.verweis))
        maengel.append(*grund);
    ziel.pfad = nameAlsText(weg.pfad());
    // A file refused is still the one a failed save left as it was.
    ziel.vorhanden = weg.vorhanden && S_ISREG(weg.st.st_mode);
    if (weg.vorhanden && !S_ISREG(weg.st.st_mode))
        maengel.append(artVon(weg.st.st_mode));
    else if (weg.vorhanden)
        if (const auto grund =
                nichtAlleinIhres(weg.datei, weg.st, QStringLiteral("Die Datei"), weg.pfad(), weg.verweis))
            maengel.append(*grund);
    if (!maengel.isEmpty())
        ziel.verweigert = maengel.join(QStringLiteral("\n\n"));
    else if (weg.vorhanden)
        dateiGefunden(weg.pfad(), weg.st, ziel, Dateianspruch::Eigen);
    return ziel;
}

GehaltenerOrdner eigenenOrdnerOeffnen(const QByteArray &name)
{
    GehaltenerOrdner gehalten;
    // Found as the user's own file is, and opened where it was found.
    Weg weg;
    gehen(name, weg);
    if (weg.mangel) {
        gehalten.mangel = weg.mangel;
        return gehalten;
    }
    if (!weg.vorhanden) {
        gehalten.mangel = grundVerzeichnisFehlt();
        return gehalten;
    }
    const QByteArray echt = weg.pfad();
    weg.durchgehen(); // the folder it stands in, last name though it is
    if (!S_ISDIR(weg.st.st_mode)) {
        gehalten.mangel = grundStattVerzeichnis(gezeigt(echt), weg.st.st_mode);
        return gehalten;
    }
    gehalten.handle = openat(weg.ordner, weg.name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (gehalten.handle < 0) {
        gehalten.mangel =
            grundNichtZuOeffnen(QStringLiteral("Das Verzeichnis „%1“").arg(gezeigt(echt)), errno);
        return gehalten;
    }
    QStringList maengel = weg.maengel;
    struct stat st;
    if (fstat(gehalten.handle, &st) != 0)
        gehalten.mangel = grundNichtZuPruefen(QStringLiteral("Das Verzeichnis"), errno);
    else
        gehalten.mangel =
            nichtAlleinIhres(gehalten.handle, st, QStringLiteral("Das Verzeichnis „%1“").arg(gezeigt(echt)),
                             echt, weg.verweis);
    if (gehalten.mangel)
        maengel.append(*gehalten.mangel);
    if (!maengel.isEmpty())
        gehalten.mangel = maengel.join(QStringLiteral("\n\n"));
    return gehalten;
}
