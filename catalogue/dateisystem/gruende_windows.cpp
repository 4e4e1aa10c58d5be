// Windows' words for the reasons each system gives in its own, the reasons
// only Windows gives, and Windows' error numbers as German reasons; see
// gruende.h and gemeinsam_windows.h.
#include "catalogue/dateisystem/gemeinsam_windows.h"
#include "catalogue/dateisystem/gruende.h"

// `was` is used only in the fallback, as the opening of the sentence without a full stop.
// `ohneRecht` lets each caller phrase access denied for its own case; the lock, for example,
// passes grundVerzeichnisGeschuetzt.
QString windowsgrund(DWORD fehler, const QString &was, const QString &ohneRecht)
{
    switch (fehler) {
    case ERROR_ACCESS_DENIED:
        return ohneRecht;
    // Another process holds the file open without sharing it, or holds a byte range of it locked.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return grundAnderesProgramm();
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        // ReplaceFile gives this when the old file cannot be removed; the two possible causes
        // cannot be told apart, so both are named.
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
    // Missing drives, removed devices and failed network shares all share one sentence asking the
    // user to check the connection.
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
        // The first arg fills %1 with `was` and the second fills %2 with the number, so an error
        // of 1234 reads "… (Windows-Fehler 1234)." and can be passed on to support.
        return QStringLiteral("%1 (Windows-Fehler %2). Bitte versuchen Sie es noch einmal; bleibt der "
                              "Fehler, nennen Sie die Nummer Ihrer Systembetreuung.")
            .arg(was)
            .arg(fehler);
    }
}

QString grundAnderesProgramm()
{
    // windowsgrund returns this for sharing and lock violations, and Katalogsperre::nehmen returns
    // it when such a holder has not let go before its wait time ends.
    return QStringLiteral("Ein anderes Programm hält die Sortendatei geöffnet. Bitte schließen Sie es und "
                          "versuchen Sie es dann noch einmal.");
}

// QFile's own texts are Windows' in the system's language: the reason comes
// from the kind of error alone.
QString grundSchreibfehler(QFileDevice::FileError fehler)
{
    // Every kind other than a resource, write or open error, PermissionsError included, gets the
    // sentence about the new file replacing the old one.
    switch (fehler) {
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError:
        return grundDatentraegerVoll();
    case QFileDevice::OpenError:
        // An open error at this stage means the new file beside the catalogue could not be
        // created, which points to the rights on the folder.
        return QStringLiteral("Neben der Sortendatei lässt sich keine neue Datei anlegen. Bitte prüfen Sie, "
                              "ob Sie in diesem Verzeichnis Dateien anlegen dürfen.");
    default:
        return QStringLiteral("Die neue Datei konnte nicht an die Stelle der alten treten. Bitte versuchen "
                              "Sie es noch einmal.");
    }
}

QString grundKeinLeserecht()
{
    return QStringLiteral("Es fehlt die Berechtigung, die Datei zu lesen. Bitte lassen Sie sich das "
                          "Leserecht geben.");
}

QString grundVerweisNichtGefolgt()
{
    return QStringLiteral("Unter dem Namen der Sortendatei steht eine Verknüpfung. Ihr folgt das Programm "
                          "hier nicht.");
}

QString grundVerweisInsLeere()
{
    return QStringLiteral("Die Sortendatei ist eine Verknüpfung, die ins Leere zeigt.");
}
