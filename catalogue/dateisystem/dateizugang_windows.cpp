#include "catalogue/dateisystem/dateizugang.h"

#include "catalogue/dateisystem/dateizugang_intern.h"
#include "catalogue/dateisystem/gemeinsam_windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
        ziel.verweigert = QStringLiteral("Unter dem Namen der Sortendatei steht eine Verknüpfung. Ihr folgt "
                                         "das Programm hier nicht.");
        return ziel;
    }
    for (int tiefe = 0; info.isSymLink() && tiefe < 8; ++tiefe)
        info.setFile(info.symLinkTarget());
    ziel.pfad = info.filePath();
    if (info.isSymLink() || (QFileInfo(pfad).isSymLink() && !info.exists())) {
        ziel.verweigert = QStringLiteral("Die Sortendatei ist eine Verknüpfung, die ins Leere zeigt.");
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

Ordnergriff::Ordnergriff(const QString &ordner, Dateianspruch anspruch) : m_ordner(mitTrenner(ordner))
{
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
                                         QStringLiteral("Es fehlt die Berechtigung, die Datei zu lesen. "
                                                        "Bitte lassen Sie sich das Leserecht geben."));
        return;
    }
    inhalt.daten.resize(KatalogHoechstgroesse + 1);
    qint64 gelesen = 0;
    for (;;) {
        DWORD stueck = 0;
        if (!ReadFile(handle, inhalt.daten.data() + gelesen, DWORD(inhalt.daten.size() - gelesen), &stueck,
                      nullptr)) {
            inhalt.fehler = windowsgrund(GetLastError(), QStringLiteral("Die Datei lässt sich nicht lesen"),
                                         QStringLiteral("Es fehlt die Berechtigung, die Datei zu lesen. "
                                                        "Bitte lassen Sie sich das Leserecht geben."));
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
