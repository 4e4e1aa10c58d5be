#include "catalogue/dateisystem/dateizugang.h"

#include "catalogue/dateisystem/dateizugang_intern.h"
#include "catalogue/dateisystem/gemeinsam_windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <iterator>
#include <string>
#include <windows.h>

QString programmverzeichnis(const QByteArray &)
{
    return mitTrenner(QCoreApplication::applicationDirPath());
}

QString programmverzeichnis()
{
    return programmverzeichnis(QByteArray());
}

// No folder is named through a handle here: every path reads as it
// stands, with Windows' own separators.
QString anzeigename(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

Dateiziel dateiziel(const QString &pfad, Dateianspruch anspruch)
{
    Dateiziel ziel;
    QFileInfo info(pfad);
    if (anspruch != Dateianspruch::Geteilt && info.isSymLink()) {
        ziel.verweigert = grundVerweisNichtGefolgt();
        return ziel;
    }
    for (int tiefe = 0; info.isSymLink() && tiefe < 8; ++tiefe)
        info.setFile(info.symLinkTarget());
    ziel.pfad = info.filePath();
    if (info.isSymLink() || (QFileInfo(pfad).isSymLink() && !info.exists())) {
        ziel.verweigert = grundVerweisInsLeere();
        return ziel;
    }
    ziel.vorhanden = info.exists();
    if (info.isDir())
        ziel.verweigert = grundUnterDiesemNamen(QStringLiteral("ein Verzeichnis"));
    else if (ziel.vorhanden && !info.isFile())
        ziel.verweigert = grundUnterDiesemNamen(QStringLiteral("keine gewöhnliche Datei"));
    ziel.schreibgeschuetzt = ziel.vorhanden && !info.isWritable();
    if (anspruch == Dateianspruch::Eigen && ziel.vorhanden && !ziel.verweigert) {
        const HANDLE handle =
            CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(ziel.pfad).utf16()),
                        READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            ziel.verweigert = windowsgrund(
                GetLastError(), QStringLiteral("Die Datei lässt sich nicht prüfen"),
                QStringLiteral("Es fehlt die Berechtigung, die Zugriffsrechte der Datei zu lesen."));
            return ziel;
        }
        ziel.verweigert = nichtAlleinIhres(handle, QStringLiteral("Die Datei"));
        CloseHandle(handle);
    }
    return ziel;
}

namespace {

// Where a handle really leads, without the \\?\ in front.
QString endgueltigerName(HANDLE handle)
{
    wchar_t name[MAX_PATH * 4];
    const DWORD n = GetFinalPathNameByHandleW(handle, name, DWORD(std::size(name)), FILE_NAME_NORMALIZED);
    if (n == 0 || n >= std::size(name))
        return QString();
    QString text = QString::fromWCharArray(name, int(n));
    if (text.startsWith(QStringLiteral("\\\\?\\UNC\\")))
        return QStringLiteral("\\\\") + text.mid(8);
    return text.startsWith(QStringLiteral("\\\\?\\")) ? text.mid(4) : text;
}

// A link or junction on the way to the user's folder leads where it will;
// where that is a folder another account may write, that account could
// swap the user's catalogue for one of its own. The folder itself is not
// followed at all (Ordnergriff opens it as it stands).
std::optional<QString> verknuepfungAufDemWeg(const QString &ordner)
{
    const QString ganz = QDir::cleanPath(QDir::fromNativeSeparators(ordner));
    // A share's root (\\server\share) and a drive's are no one's links;
    // "C:" alone would name the drive's current folder.
    const int wurzel = ganz.startsWith(QStringLiteral("//")) ? ganz.indexOf(u'/', ganz.indexOf(u'/', 2) + 1)
                                                             : ganz.indexOf(u'/');
    for (int schnitt = ganz.indexOf(u'/', wurzel + 1); wurzel > 0 && schnitt > 0;
         schnitt = ganz.indexOf(u'/', schnitt + 1)) {
        const QString teil = QDir::toNativeSeparators(ganz.left(schnitt));
        const std::wstring name = teil.toStdWString();
        const DWORD attribute = GetFileAttributesW(name.c_str());
        if (attribute == INVALID_FILE_ATTRIBUTES || !(attribute & FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        const HANDLE ziel = CreateFileW(name.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (ziel == INVALID_HANDLE_VALUE)
            return QStringLiteral("Der Verknüpfung „%1“ auf dem Weg zu Ihrer Sortendatei lässt sich nicht "
                                  "folgen. Bitte entfernen Sie sie oder lassen Sie sie auf ein Verzeichnis "
                                  "zeigen, das es gibt und das nur Ihnen gehört.")
                .arg(teil);
        const auto wer = andererSchreiber(ziel);
        const QString wohin = endgueltigerName(ziel);
        CloseHandle(ziel);
        if (wer)
            return QStringLiteral("Die Verknüpfung „%1“ auf dem Weg zu Ihrer Sortendatei führt in das "
                                  "Verzeichnis „%2“, in dem auch „%3“ schreiben darf; wer dort schreiben "
                                  "darf, könnte Ihre Sorten ändern. Bitte entfernen Sie die Verknüpfung oder "
                                  "lassen Sie sie auf ein Verzeichnis zeigen, das nur Ihnen gehört.")
                .arg(teil, wohin.isEmpty() ? QStringLiteral("?") : wohin, *wer);
    }
    return std::nullopt;
}

} // namespace

Ordnergriff::Ordnergriff(const QString &ordner, Dateianspruch anspruch) : m_ordner(mitTrenner(ordner))
{
    if (anspruch == Dateianspruch::Eigen && (m_mangel = verknuepfungAufDemWeg(ordner)))
        return;
    // Held open without FILE_SHARE_DELETE, the folder can be neither renamed
    // nor removed until the save is done.
    DWORD art = FILE_FLAG_BACKUP_SEMANTICS;
    DWORD zugriff = FILE_READ_ATTRIBUTES;
    if (anspruch != Dateianspruch::Geteilt)
        art |= FILE_FLAG_OPEN_REPARSE_POINT;
    if (anspruch == Dateianspruch::Eigen)
        zugriff |= READ_CONTROL; // for its owner and access list
    const QString name = QDir::toNativeSeparators(ordner);
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), zugriff,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, art, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_mangel = windowsgrund(
            GetLastError(), QStringLiteral("Das Verzeichnis „%1“ lässt sich nicht öffnen").arg(name),
            QStringLiteral("Es fehlt die Berechtigung, das Verzeichnis „%1“ zu öffnen.").arg(name));
        return;
    }
    m_handle = qintptr(handle);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        m_mangel = QStringLiteral("Unter dem Namen „%1“ steht kein gewöhnliches Verzeichnis, sondern eine "
                                  "Verknüpfung oder eine Datei.")
                       .arg(name);
    else if (anspruch == Dateianspruch::Eigen)
        m_mangel = nichtAlleinIhres(handle, QStringLiteral("Das Verzeichnis „%1“").arg(name));
}

Ordnergriff::~Ordnergriff()
{
    if (m_handle != -1)
        CloseHandle(HANDLE(m_handle));
}

QString Ordnergriff::pfad(const QString &name) const
{
    return m_ordner + name;
}

// Read through the Windows API rather than QFile, whose error texts are
// Windows' own, in the system's language.
void zielLesen(const QString &pfad, Dateiinhalt &inhalt)
{
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(pfad).utf16()), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD fehler = GetLastError();
        if (fehler == ERROR_FILE_NOT_FOUND)
            inhalt.vorhanden = false;
        else
            inhalt.fehler = windowsgrund(fehler, QStringLiteral("Die Datei lässt sich nicht öffnen"),
                                         grundKeinLeserecht());
        return;
    }
    // A device or a pipe behind the name would be read from as if it were
    // the catalogue, or hold the program until it writes.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        inhalt.fehler =
            grundUnterDiesemNamen(QStringLiteral("keine Datei, sondern ein Gerät oder eine Pipe"));
        return;
    }
    inhalt.daten.resize(KatalogHoechstgroesse + 1);
    qint64 gelesen = 0;
    for (;;) {
        DWORD stueck = 0;
        if (!ReadFile(handle, inhalt.daten.data() + gelesen, DWORD(inhalt.daten.size() - gelesen), &stueck,
                      nullptr)) {
            inhalt.fehler = windowsgrund(GetLastError(), QStringLiteral("Die Datei lässt sich nicht lesen"),
                                         grundKeinLeserecht());
            break;
        }
        gelesen += stueck;
        if (stueck == 0 || gelesen == inhalt.daten.size())
            break;
    }
    inhalt.daten.truncate(gelesen);
    CloseHandle(handle);
}

// Windows has no SIGXFSZ: a write past a limit fails as on a full disk.
void dateigrenzeOhneSignal()
{
}
