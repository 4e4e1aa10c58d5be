// The file layer on Linux, the one POSIX system the program is built for:
// the program's folder held through /proc, links followed as the kernel's
// protected-symlinks rule would, reads that cannot hang. The user's own
// catalogue is found by the walk in eigenerkatalog_posix.cpp.
#include "catalogue/dateisystem/dateizugang.h"

#include "catalogue/dateisystem/eigenerkatalog_posix.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folders named through a kept handle, and their names for people.
QHash<QString, QString> &gezeigteNamen()
{
    static QHash<QString, QString> namen;
    return namen;
}

// A name from the file system as Qt names files, or nothing when its bytes
// are no UTF-8 and Qt could not open it under the decoded name.
std::optional<QString> alsQString(const QByteArray &name)
{
    const QString text = QFile::decodeName(name);
    if (QFile::encodeName(text) != name)
        return std::nullopt;
    return text;
}

} // namespace

QString artVon(mode_t modus)
{
    return grundUnterDiesemNamen(dateiart(modus));
}

namespace {

// The folder a name stands in, cut from the name's bytes as they are: "."
// for a bare name, "/" for one in the root. Qt's path() would decode the
// bytes and tidy the name.
QByteArray elternordnerBytes(const QByteArray &name)
{
    const int schnitt = name.lastIndexOf('/');
    if (schnitt < 0)
        return QByteArrayLiteral(".");
    return schnitt == 0 ? QByteArrayLiteral("/") : name.left(schnitt);
}

QString verweisOhneZiel()
{
    return QStringLiteral(
        "Die Sortendatei ist ein Verweis (symbolischer Link), dem sich nicht folgen lässt.");
}

// One step along a symbolic link at `name`: `name` becomes its target, or
// false with the reason in `ziel` when the link must not be followed.
// `fremder` becomes the owner of the first link that is not the user's.
bool verweisFolgen(QByteArray &name, const struct stat &st, int tiefe, uid_t &fremder, Dateiziel &ziel)
{
    const QByteArray ordner = elternordnerBytes(name);
    struct stat os;
    if (tiefe >= 8 || stat(ordner.constData(), &os) != 0) {
        ziel.verweigert = verweisOhneZiel();
        return false;
    }
    // A link planted by someone else in a folder others may write must not
    // steer a save onto a file of its choosing.
    if (st.st_uid != geteuid() && st.st_uid != os.st_uid) {
        ziel.verweigert = QStringLiteral("Die Sortendatei ist ein Verweis (symbolischer Link), der weder "
                                         "Ihnen noch dem Besitzer des Verzeichnisses gehört. Aus "
                                         "Sicherheitsgründen folgt das Programm ihm nicht.");
        return false;
    }
    if (st.st_uid != geteuid() && fremder == geteuid())
        fremder = st.st_uid;
    QByteArray verweis(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = readlink(name.constData(), verweis.data(), size_t(verweis.size()));
    if (n <= 0 || n >= verweis.size()) {
        ziel.verweigert = verweisOhneZiel();
        return false;
    }
    verweis.truncate(n);
    name = verweis.startsWith('/') ? verweis : ordner + '/' + verweis;
    return true;
}

// A path as the user reads it: bytes that are no UTF-8 written out.
QString lesbar(const QString &pfad)
{
    QString text;
    for (const QChar c : pfad) {
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            text += QStringLiteral("\\x") + QString::number(c.unicode() - 0xDC00, 16).toUpper();
        else
            text += c;
    }
    return text;
}

} // namespace

QString gezeigt(const QByteArray &name)
{
    return lesbar(nameAlsText(name));
}

void dateiGefunden(const QByteArray &name, const struct stat &st, Dateiziel &ziel, Dateianspruch anspruch)
{
    const auto text = anspruch == Dateianspruch::Eigen ? std::optional(nameAlsText(name)) : alsQString(name);
    if (!text) {
        ziel.verweigert = QStringLiteral("Die Sortendatei ist ein Verweis auf einen Namen, der nicht in "
                                         "UTF-8 geschrieben ist.");
        return;
    }
    ziel.pfad = *text;
    ziel.vorhanden = true;
    ziel.besitzer = st.st_uid;
    ziel.gruppe = st.st_gid;
    ziel.modus = st.st_mode & 07777;
    ziel.schreibgeschuetzt = !(st.st_mode & S_IWUSR);
}

namespace {

// Reads the open regular file to its end, or one byte past the limit: that
// byte tells a file that grew meanwhile.
void allesLesen(int handle, qint64 groesse, Dateiinhalt &inhalt)
{
    inhalt.daten.resize(qsizetype(groesse) + 1);
    qsizetype gelesen = 0;
    while (gelesen <= KatalogHoechstgroesse) {
        if (gelesen == inhalt.daten.size())
            inhalt.daten.resize(qMin<qsizetype>(gelesen * 2 + 4096, KatalogHoechstgroesse + 1));
        const ssize_t n = read(handle, inhalt.daten.data() + gelesen, size_t(inhalt.daten.size() - gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            inhalt.fehler = grundNichtZuLesen(errno);
            break;
        }
        if (n == 0)
            break;
        gelesen += n;
    }
    inhalt.daten.truncate(gelesen);
}

// The folder beside the program, or one already resolved: opened as it
// stands (a link followed only for the shared catalogue).
GehaltenerOrdner ordnerOeffnen(const QString &ordner, Dateianspruch anspruch)
{
    GehaltenerOrdner gehalten;
    const QByteArray name = nameAlsBytes(ordner);
    // O_PATH reads nothing and needs no right on the folder but to pass it.
    int art = O_PATH | O_DIRECTORY | O_CLOEXEC;
    if (anspruch != Dateianspruch::Geteilt)
        art |= O_NOFOLLOW;
    gehalten.handle = open(name.constData(), art);
    if (gehalten.handle < 0) {
        const int fehler = errno;
        if (fehler == ENOENT)
            gehalten.mangel = grundVerzeichnisFehlt();
        else if (struct stat st; (fehler == ELOOP || fehler == ENOTDIR) && lstat(name.constData(), &st) == 0)
            gehalten.mangel = grundStattVerzeichnis(anzeigename(ordner), st.st_mode);
        else
            gehalten.mangel =
                grundNichtZuOeffnen(QStringLiteral("Das Verzeichnis „%1“").arg(anzeigename(ordner)), fehler);
        return gehalten;
    }
    struct stat st;
    if (fstat(gehalten.handle, &st) != 0)
        gehalten.mangel = grundNichtZuPruefen(QStringLiteral("Das Verzeichnis"), errno);
    return gehalten;
}

} // namespace

QString programmverzeichnis(const QByteArray &programmdatei)
{
    const int schnitt = programmdatei.lastIndexOf('/');
    if (!programmdatei.startsWith('/') || schnitt < 0)
        return QString();
    const QByteArray ordner = programmdatei.left(schnitt + 1);
    // The folder as it was at start-up, whatever is renamed or made later.
    const int handle = open(ordner.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        const QString ueberHandle = QStringLiteral("/proc/self/fd/%1/").arg(handle);
        struct stat st;
        if (stat(nameAlsBytes(ueberHandle).constData(), &st) == 0) {
            gezeigteNamen().insert(ueberHandle, nameAlsText(ordner));
            return ueberHandle;
        }
        close(handle); // no /proc mounted: the folder by its name
    }
    // Qt names files in UTF-8 only; without a handle, other names are lost.
    return alsQString(ordner).value_or(QString());
}

QString programmverzeichnis()
{
    // Qt's own answer is decoded already, and lossy for a folder whose name
    // is no UTF-8; the kernel's link holds the bytes.
    QByteArray puffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = readlink("/proc/self/exe", puffer.data(), size_t(puffer.size()));
    if (n <= 0 || n >= puffer.size())
        return QString();
    puffer.truncate(n);
    return programmverzeichnis(puffer);
}

QString anzeigename(const QString &pfad)
{
    const auto &namen = gezeigteNamen();
    for (auto it = namen.cbegin(); it != namen.cend(); ++it) {
        if (!pfad.startsWith(it.key()))
            continue;
        QString ordner = it.value();
        // The kernel knows the folder's name now; a removed one it marks.
        QByteArray jetzt(PATH_MAX, Qt::Uninitialized);
        const QByteArray verweis = nameAlsBytes(it.key().chopped(1));
        const ssize_t n = readlink(verweis.constData(), jetzt.data(), size_t(jetzt.size()));
        if (n > 0 && n < jetzt.size() && jetzt.startsWith('/')
            && !QByteArray(jetzt.constData(), n).endsWith(" (deleted)"))
            ordner = mitTrenner(nameAlsText(jetzt.left(n)));
        return lesbar(ordner + pfad.mid(it.key().size()));
    }
    // A folder held for one save: the kernel knows its name.
    if (const auto ende = pfad.indexOf(u'/', 14); pfad.startsWith(u"/proc/self/fd/") && ende > 14) {
        QByteArray jetzt(PATH_MAX, Qt::Uninitialized);
        const ssize_t n =
            readlink(nameAlsBytes(pfad.left(ende)).constData(), jetzt.data(), size_t(jetzt.size()));
        if (n > 0 && n < jetzt.size() && jetzt.startsWith('/'))
            return lesbar(nameAlsText(jetzt.left(n)) + pfad.mid(ende));
    }
    return lesbar(pfad);
}

Dateiziel dateiziel(const QString &pfad, Dateianspruch anspruch)
{
    if (anspruch == Dateianspruch::Eigen)
        return eigenesZiel(pfad);
    Dateiziel ziel;
    QByteArray name = nameAlsBytes(pfad);
    uid_t fremder = geteuid();
    for (int tiefe = 0;; ++tiefe) {
        struct stat st;
        if (lstat(name.constData(), &st) != 0) {
            const int fehler = errno;
            if (fehler == ENOENT && tiefe == 0)
                ziel.pfad = pfad; // nothing there yet: the save creates it
            else if (fehler == ENOENT)
                ziel.verweigert = QStringLiteral("Die Sortendatei ist ein Verweis (symbolischer Link) auf "
                                                 "„%1“, das es nicht gibt.")
                                      .arg(gezeigt(name));
            else
                ziel.verweigert = grundNichtZuPruefen(QStringLiteral("Die Datei"), fehler);
            return ziel;
        }
        if (S_ISLNK(st.st_mode) && anspruch != Dateianspruch::Geteilt) {
            ziel.verweigert = grundVerweisNichtGefolgt();
            return ziel;
        }
        if (S_ISLNK(st.st_mode)) {
            if (!verweisFolgen(name, st, tiefe, fremder, ziel))
                return ziel;
            continue;
        }
        if (!S_ISREG(st.st_mode))
            ziel.verweigert = artVon(st.st_mode);
        else if (fremder != geteuid() && st.st_uid != fremder)
            ziel.verweigert =
                QStringLiteral("Die Sortendatei ist ein Verweis eines anderen Benutzers auf eine "
                               "Datei, die nicht ihm gehört. Aus Sicherheitsgründen folgt das "
                               "Programm ihm nicht.");
        if (!ziel.verweigert)
            dateiGefunden(name, st, ziel);
        return ziel;
    }
}

Ordnergriff::Ordnergriff(const QString &ordner, Dateianspruch anspruch) : m_ordner(mitTrenner(ordner))
{
    const GehaltenerOrdner gehalten = anspruch == Dateianspruch::Eigen
        ? eigenenOrdnerOeffnen(nameAlsBytes(ordner))
        : ordnerOeffnen(ordner, anspruch);
    m_handle = gehalten.handle;
    m_mangel = gehalten.mangel;
    if (m_mangel)
        return;
    // Through /proc every later name is looked up in this very folder.
    const QString ueberHandle = QStringLiteral("/proc/self/fd/%1/").arg(gehalten.handle);
    if (access(nameAlsBytes(ueberHandle).constData(), F_OK) == 0)
        m_ordner = ueberHandle;
}

Ordnergriff::~Ordnergriff()
{
    if (m_handle >= 0)
        close(int(m_handle));
}

QString Ordnergriff::pfad(const QString &name) const
{
    return m_ordner + name;
}

void zielLesen(const QString &pfad, Dateiinhalt &inhalt)
{
    // Without O_NONBLOCK, a FIFO put there between the check and the open
    // would hold the program before its window ever shows.
    const int handle =
        open(nameAlsBytes(pfad).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (handle < 0) {
        const int fehler = errno;
        if (fehler == ENOENT)
            inhalt.vorhanden = false;
        else if (fehler == EACCES)
            inhalt.fehler = grundKeinLeserecht();
        else
            inhalt.fehler = grundNichtZuOeffnen(QStringLiteral("Die Datei"), fehler);
        return;
    }
    struct stat st;
    if (fstat(handle, &st) != 0)
        inhalt.fehler = grundNichtZuPruefen(QStringLiteral("Die Datei"), errno);
    else if (!S_ISREG(st.st_mode))
        inhalt.fehler = artVon(st.st_mode);
    else if (st.st_size > KatalogHoechstgroesse)
        inhalt.fehler = grundZuGross();
    else
        allesLesen(handle, st.st_size, inhalt);
    close(handle);
}

void dateigrenzeOhneSignal()
{
    struct sigaction bisher;
    if (sigaction(SIGXFSZ, nullptr, &bisher) == 0 && bisher.sa_handler == SIG_DFL)
        signal(SIGXFSZ, SIG_IGN);
}
