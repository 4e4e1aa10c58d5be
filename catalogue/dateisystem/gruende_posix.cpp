// Linux's words for the reasons each system gives in its own, and the
// reasons only Linux gives; see gruende.h.
#include "catalogue/dateisystem/gruende.h"

#include <QFileDevice>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>

QString besitzerGenannt(unsigned besitzer)
{
    // getpwuid gives null for a number that has no account here, such as a file from another
    // system; the name is then replaced by the number. The name is decoded in the locale's
    // encoding.
    if (const passwd *pw = getpwuid(besitzer))
        return QStringLiteral("dem Benutzer „%1“").arg(QString::fromLocal8Bit(pw->pw_name));
    return QStringLiteral("dem Benutzer mit der Nummer %1").arg(besitzer);
}

QString dateiart(unsigned modus)
{
    // The file types exclude each other, so the order of the checks does not change the result. A
    // regular file reaches the last line, so callers use this only for what is not S_ISREG.
    if (S_ISDIR(modus))
        return QStringLiteral("ein Verzeichnis");
    if (S_ISFIFO(modus))
        return QStringLiteral("keine Datei, sondern eine benannte Pipe (FIFO)");
    if (S_ISSOCK(modus))
        return QStringLiteral("keine Datei, sondern ein Socket");
    if (S_ISCHR(modus) || S_ISBLK(modus))
        return QStringLiteral("keine Datei, sondern ein Gerät");
    // Only a mode from lstat can show a link; stat follows the link and reports what it points to.
    if (S_ISLNK(modus))
        return QStringLiteral("ein Verweis (symbolischer Link)");
    return QStringLiteral("keine gewöhnliche Datei");
}

QString grundNichtZuPruefen(const QString &was, int fehler)
{
    // `was` begins the sentence and systemfehler supplies its lower-case end, for example "Die
    // Datei lässt sich nicht prüfen: es fehlt die Berechtigung."
    return QStringLiteral("%1 lässt sich nicht prüfen: %2.").arg(was, systemfehler(fehler));
}

QString grundNichtZuOeffnen(const QString &was, int fehler)
{
    return QStringLiteral("%1 lässt sich nicht öffnen: %2.").arg(was, systemfehler(fehler));
}

QString grundStattVerzeichnis(const QString &name, unsigned modus)
{
    // A regular file is named here because dateiart would call it "keine gewöhnliche Datei".
    return QStringLiteral("Statt eines Verzeichnisses steht unter dem Namen „%1“ %2.")
        .arg(name, S_ISREG(modus) ? QStringLiteral("eine Datei") : dateiart(modus));
}

// The system's own text follows the locale, and under C.UTF-8 a user would
// read English inside a German sentence.
QString systemfehler(int fehler)
{
    // Each text is a lower-case clause with no full stop, ready to follow a colon. Any value not
    // listed, n, becomes "Systemfehler n", so nothing depends on strerror or the locale.
    switch (fehler) {
    case ENOENT:
        return QStringLiteral("es gibt keine Datei und kein Verzeichnis dieses Namens");
    case EACCES:
        return QStringLiteral("es fehlt die Berechtigung");
    case EPERM:
        return QStringLiteral("der Vorgang ist nicht erlaubt");
    case EROFS:
        return QStringLiteral("der Datenträger ist nur zum Lesen eingebunden");
    case ENOSPC:
        return QStringLiteral("auf dem Datenträger ist kein Platz mehr");
    case EDQUOT:
        // Kept apart from ENOSPC: the disk may still have room even though the user's own quota is
        // used up.
        return QStringLiteral("Ihr Speicherkontingent ist erschöpft");
    case EIO:
        return QStringLiteral("der Datenträger meldet einen Lese- oder Schreibfehler");
    case ELOOP:
        return QStringLiteral("zu viele Verweise (symbolische Links) hintereinander");
    case ENAMETOOLONG:
        return QStringLiteral("der Name ist zu lang");
    case EBUSY:
        return QStringLiteral("die Datei oder das Gerät ist belegt");
    case ETXTBSY:
        return QStringLiteral("die Datei wird gerade ausgeführt");
    default:
        return QStringLiteral("Systemfehler %1").arg(fehler);
    }
}

QString grundSchreibfehler(QFileDevice::FileError fehler)
{
    // Resource and write errors both read as a full disk. Any kind not listed, NoError included,
    // gets the general sentence.
    switch (fehler) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("Es fehlt die Berechtigung, in das Verzeichnis oder die Datei zu "
                              "schreiben.");
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError:
        return grundDatentraegerVoll();
    case QFileDevice::OpenError:
        return QStringLiteral("Die Datei konnte nicht zum Schreiben geöffnet werden.");
    // QSaveFile reports this when its finished temporary file cannot take the catalogue's place.
    case QFileDevice::RenameError:
        return QStringLiteral("Die neue Datei konnte nicht an die Stelle der alten treten.");
    default:
        return QStringLiteral("Die Datei konnte nicht geschrieben werden.");
    }
}

QString grundKeinLeserecht()
{
    return QStringLiteral("Es fehlt die Berechtigung, die Datei zu lesen.");
}

QString grundVerweisNichtGefolgt()
{
    return QStringLiteral("Unter dem Namen der Sortendatei steht ein Verweis (symbolischer Link). Ihm folgt "
                          "das Programm hier nicht.");
}

QString grundNichtZuLesen(int fehler)
{
    // `fehler` is the errno of the failed read on the already opened file.
    return QStringLiteral("Die Datei lässt sich nicht lesen: %1.").arg(systemfehler(fehler));
}
