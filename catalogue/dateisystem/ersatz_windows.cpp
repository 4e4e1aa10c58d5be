// The catalogue's replacement on Windows: ReplaceFile puts the new file in
// the old one's place and gives it the old one's access list, attributes and
// streams, which a rename would lose. It is asked without
// REPLACEFILE_IGNORE_MERGE_ERRORS: a replacement that cannot take them over
// (no right to set the access list, a network share that refuses it) fails,
// and the old file stays as it was.
#include "catalogue/dateisystem/ersatz.h"

#include "catalogue/dateisystem/gemeinsam_windows.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <io.h>
#include <windows.h>

namespace {

// QFile's own texts are Windows' in the system's language: the reason comes
// from the kind of error alone.
QString schreibgrund(const QFileDevice &datei, const QString &pfad)
{
    if (!QFileInfo::exists(QFileInfo(pfad).absolutePath()))
        return grundVerzeichnisFehlt();
    return grundSchreibfehler(datei.error());
}

// A first catalogue has nothing to carry over.
std::optional<QString> neuAnlegen(const QString &pfad, const QByteArray &daten)
{
    QSaveFile datei(pfad);
    const bool ok = datei.open(QIODevice::WriteOnly) && datei.write(daten) == daten.size() && datei.flush()
        && datei.commit();
    if (ok)
        return std::nullopt;
    datei.cancelWriting();
    return schreibgrund(datei, pfad);
}

} // namespace

std::optional<QString> dateiErsetzen(const Dateiziel &ziel, const QByteArray &daten)
{
    if (!ziel.vorhanden)
        return neuAnlegen(ziel.pfad, daten);
    const std::wstring alt = QDir::toNativeSeparators(ziel.pfad).toStdWString();
    // A program that holds the old file open without sharing its deletion
    // (as Excel does with a file it shows) makes ReplaceFile fail, and Wine's
    // then leaves a temporary file of its own beside it: asked first.
    const HANDLE probe =
        CreateFileW(alt.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe == INVALID_HANDLE_VALUE && anderesProgrammHaeltOffen(GetLastError()))
        return grundAnderesProgramm();
    if (probe != INVALID_HANDLE_VALUE)
        CloseHandle(probe);
    QString neuName;
    {
        // QTemporaryFile::close() keeps its handle open (to reopen the file
        // without a race), and ReplaceFile refuses a file that is open: the
        // object itself must be gone, and with it the handle, before the swap.
        QTemporaryFile neu(ziel.pfad + QStringLiteral(".XXXXXX"));
        bool ok = neu.open() && neu.write(daten) == daten.size() && neu.flush();
        if (ok)
            ok = FlushFileBuffers(HANDLE(_get_osfhandle(neu.handle())));
        if (!ok)
            return schreibgrund(neu, ziel.pfad);
        neu.setAutoRemove(false);
        neuName = neu.fileName();
    }
    const std::wstring ersatz = QDir::toNativeSeparators(neuName).toStdWString();
    if (ReplaceFileW(alt.c_str(), ersatz.c_str(), nullptr, 0, nullptr, nullptr))
        return std::nullopt;
    const DWORD fehler = GetLastError();
    // Without a backup name this error means the old file is gone already:
    // the new one must take its place rather than be thrown away.
    if (fehler == ERROR_UNABLE_TO_MOVE_REPLACEMENT
        && MoveFileExW(ersatz.c_str(), alt.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    DeleteFileW(ersatz.c_str());
    return windowsgrund(
        fehler, QStringLiteral("Die neue Datei konnte nicht an die Stelle der alten treten"),
        QStringLiteral("Es fehlt die Berechtigung, die Sortendatei zu ersetzen oder ihre "
                       "Zugriffsrechte auf die neue Datei zu übertragen. Bitte prüfen Sie die "
                       "Sicherheitseinstellungen der Datei und ihres Verzeichnisses."));
}
