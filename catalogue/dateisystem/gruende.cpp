// The reasons both systems give; see gruende.h.
#include "catalogue/dateisystem/gruende.h"

#include "catalogue/katalogformat.h"

#include <QFileInfo>

QString grundVerzeichnisFehlt()
{
    // Returned by windowsgrund for ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND, and for ENOENT
    // or ENOTDIR when the lock file is opened on POSIX.
    return QStringLiteral("Das Verzeichnis ist nicht mehr vorhanden.");
}

QString grundVerzeichnisGeschuetzt()
{
    // Used for EACCES or EPERM when the lock file is created, and on Windows as the access-denied
    // reason that sperre_windows.cpp passes to windowsgrund.
    return QStringLiteral("Das Verzeichnis ist schreibgeschützt: Es fehlt die Berechtigung, darin "
                          "eine Datei anzulegen.");
}

QString grundDateiGeschuetzt()
{
    return QStringLiteral("Die Datei ist schreibgeschützt: Es fehlt die Berechtigung, sie zu ändern.");
}

QString grundNurLesbar()
{
    return QStringLiteral("Der Datenträger, auf dem die Datei liegt, ist nur zum Lesen eingebunden; "
                          "auf ihm lässt sich nichts ändern, welche Rechte auch immer die Datei hat.");
}

QString grundDatentraegerVoll()
{
    // Both systems' grundSchreibfehler give this for ResourceError and WriteError; the question
    // mark is there because a short write does not prove that the disk is full.
    return QStringLiteral("Die Daten konnten nicht vollständig geschrieben werden "
                          "(ist der Datenträger voll?).");
}

QString grundSperreBelegt()
{
    // Katalogsperre::nehmen gives this once its wait time has run out while another copy still
    // holds the lock.
    return QStringLiteral("Ein anderes Fenster des Programms speichert gerade. Bitte versuchen Sie es "
                          "gleich noch einmal.");
}

QString grundUnterDiesemNamen(const QString &was)
{
    // `was` must carry no full stop, since the template adds one: "ein Verzeichnis" gives "Unter
    // diesem Namen steht ein Verzeichnis."
    return QStringLiteral("Unter diesem Namen steht %1.").arg(was);
}

QString grundZuGross()
{
    // The MiB count comes from integer division and is rounded down, so a limit of 3.5 MiB would
    // read as 3.
    return QStringLiteral("Die Datei ist größer als %1 MiB; so groß wird kein Sortenkatalog.")
        .arg(KatalogHoechstgroesse / (1024 * 1024));
}

QString grundWuerdeZuGross()
{
    return QStringLiteral("Der Sortenkatalog würde größer als %1 MiB und ließe sich danach nicht "
                          "mehr lesen. Bitte kürzen Sie die Texte.")
        .arg(KatalogHoechstgroesse / (1024 * 1024));
}

QString grundSperrdateiBelegt(const QString &pfad, const QString &was)
{
    // Only the last part of `pfad` is shown: "/a/b/k.lock" appears as „k.lock“.
    return QStringLiteral("Unter dem Namen „%1“, den das Programm neben der Sortendatei für seine "
                          "Sperre braucht, steht %2. Bitte entfernen Sie, was dort steht; danach lässt "
                          "sich wieder speichern.")
        .arg(QFileInfo(pfad).fileName(), was);
}
