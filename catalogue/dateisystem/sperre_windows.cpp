// The catalogue's lock on Windows: LockFileEx on a file that is no
// directory and no reparse point, opened without following one. Another
// program that holds the lock file open without sharing it (a backup or a
// virus scanner, an editor) is waited for as a held lock is.
#include "catalogue/dateisystem/sperre.h"

#include "catalogue/dateisystem/dateizugang.h"
#include "catalogue/dateisystem/gemeinsam_windows.h"

#include <QDir>
#include <QElapsedTimer>

#include <windows.h>

namespace {

// `fehler` is the error number of a failed open, else 0.
HANDLE sperrdateiOeffnen(const QString &pfad, std::optional<QString> &grund, DWORD &fehler)
{
    fehler = 0;
    const std::wstring name = QDir::toNativeSeparators(pfad).toStdWString();
    const DWORD art = GetFileAttributesW(name.c_str());
    if (art != INVALID_FILE_ATTRIBUTES && (art & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        grund = grundSperrdateiBelegt(pfad,
                                      art & FILE_ATTRIBUTE_DIRECTORY ? QStringLiteral("ein Verzeichnis")
                                                                     : QStringLiteral("eine Verknüpfung"));
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        fehler = GetLastError();
        grund = windowsgrund(fehler,
                             QStringLiteral("Die Sperrdatei neben der Sortendatei lässt sich nicht öffnen"),
                             grundVerzeichnisGeschuetzt());
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(handle);
        grund = grundSperrdateiBelegt(pfad, QStringLiteral("keine gewöhnliche Datei"));
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

} // namespace

Katalogsperre::~Katalogsperre()
{
    if (m_handle != -1)
        CloseHandle(HANDLE(m_handle)); // releases the lock
}

std::optional<QString> Katalogsperre::nehmen(const QString &pfad, int wartezeitMs)
{
    QElapsedTimer uhr;
    uhr.start();
    std::optional<QString> grund;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (;;) {
        DWORD fehler = 0;
        handle = sperrdateiOeffnen(pfad, grund, fehler);
        if (handle != INVALID_HANDLE_VALUE)
            break;
        if (!anderesProgrammHaeltOffen(fehler) || uhr.elapsed() >= wartezeitMs)
            return grund;
        Sleep(10);
    }
    for (;;) {
        OVERLAPPED bereich{};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &bereich)) {
            m_handle = qintptr(handle);
            return std::nullopt;
        }
        const DWORD fehler = GetLastError();
        if (fehler != ERROR_LOCK_VIOLATION || uhr.elapsed() >= wartezeitMs) {
            CloseHandle(handle);
            // Here the lock violation is another copy's lock on the file.
            return fehler == ERROR_LOCK_VIOLATION
                ? grundSperreBelegt()
                : windowsgrund(fehler, QStringLiteral("Die Sortendatei lässt sich nicht sperren"),
                               grundVerzeichnisGeschuetzt());
        }
        Sleep(10);
    }
}
