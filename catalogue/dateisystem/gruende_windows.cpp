// The reasons only Windows gives, and Windows' error numbers as German
// reasons; see gruende.h and gemeinsam_windows.h.
#include "catalogue/dateisystem/gemeinsam_windows.h"
#include "catalogue/dateisystem/gruende.h"

QString windowsgrund(DWORD fehler, const QString &was, const QString &ohneRecht)
{
    switch (fehler) {
    case ERROR_ACCESS_DENIED:
        return ohneRecht;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return grundAnderesProgramm();
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return QStringLiteral(
            "Die bisherige Sortendatei lässt sich nicht ersetzen: Ein anderes Programm hält "
            "sie geöffnet, oder es fehlt die Berechtigung, sie zu ändern. Bitte schließen "
            "Sie andere Programme, die sie geöffnet haben, und versuchen Sie es dann noch "
            "einmal.");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return grundVerzeichnisFehlt();
    case ERROR_WRITE_PROTECT:
        return grundNurLesbar();
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return grundDatentraegerVoll();
    case ERROR_NOT_READY:
    case ERROR_INVALID_DRIVE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETWORK_UNREACHABLE:
        return QStringLiteral("Das Laufwerk, auf dem die Sortendatei liegt, ist nicht erreichbar. Bitte "
                              "prüfen Sie den Datenträger oder die Netzwerkverbindung und versuchen Sie es "
                              "dann noch einmal.");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("Der Pfad der Sortendatei ist für Windows zu lang. Bitte legen Sie das "
                              "Programm in ein Verzeichnis mit kürzerem Pfad.");
    default:
        return QStringLiteral("%1 (Windows-Fehler %2). Bitte versuchen Sie es noch einmal; bleibt der "
                              "Fehler, nennen Sie die Nummer Ihrer Systembetreuung.")
            .arg(was)
            .arg(fehler);
    }
}

QString grundAnderesProgramm()
{
    return QStringLiteral("Ein anderes Programm hält die Sortendatei geöffnet. Bitte schließen Sie es und "
                          "versuchen Sie es dann noch einmal.");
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
