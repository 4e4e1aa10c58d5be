#include "catalogue/dateisystem/dateizugang.h"

#include "catalogue/dateisystem/dateizugang_plattform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
        ziel.verweigert = QStringLiteral("Unter diesem Namen steht ein Verzeichnis.");
    else if (ziel.vorhanden && !info.isFile())
        ziel.verweigert = QStringLiteral("Unter diesem Namen steht keine gewöhnliche Datei.");
    ziel.schreibgeschuetzt = ziel.vorhanden && !info.isWritable();
    return ziel;
}

Ordnergriff::Ordnergriff(const QString &ordner, Dateianspruch anspruch) : m_ordner(mitTrenner(ordner))
{
    // Held open without FILE_SHARE_DELETE, the folder can be neither renamed
    // nor removed until the save is done.
    DWORD art = FILE_FLAG_BACKUP_SEMANTICS;
    if (anspruch != Dateianspruch::Geteilt)
        art |= FILE_FLAG_OPEN_REPARSE_POINT;
    const HANDLE handle = CreateFileW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(ordner).utf16()), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, art, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD fehler = GetLastError();
        m_mangel = fehler == ERROR_FILE_NOT_FOUND || fehler == ERROR_PATH_NOT_FOUND
            ? grundVerzeichnisFehlt()
            : QStringLiteral("Das Verzeichnis „%1“ lässt sich nicht öffnen (Fehler %2).")
                  .arg(QDir::toNativeSeparators(ordner))
                  .arg(fehler);
        return;
    }
    m_handle = qintptr(handle);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        m_mangel = QStringLiteral("Unter dem Namen „%1“ steht kein gewöhnliches Verzeichnis, sondern eine "
                                  "Verknüpfung oder eine Datei.")
                       .arg(QDir::toNativeSeparators(ordner));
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

void zielLesen(const QString &pfad, Dateiinhalt &inhalt)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        inhalt.fehler = QStringLiteral("Die Datei lässt sich nicht öffnen: %1.").arg(f.errorString());
        return;
    }
    inhalt.daten = f.read(KatalogHoechstgroesse + 1);
    if (f.error() != QFileDevice::NoError)
        inhalt.fehler = QStringLiteral("Die Datei lässt sich nicht lesen: %1.").arg(f.errorString());
}

// Windows has no POSIX file types; what is not a file is a folder or a
// device, which the file information names.
QString dateiart(unsigned)
{
    return QStringLiteral("keine gewöhnliche Datei");
}

// Windows names owners by their SID, which the program never asks for.
QString besitzerGenannt(unsigned)
{
    return QStringLiteral("einem anderen Benutzer");
}

// Windows has no SIGXFSZ: a write past a limit fails as on a full disk.
void dateigrenzeOhneSignal()
{
}
