// The reasons only POSIX systems give; see gruende.h.
#include "catalogue/dateisystem/gruende.h"

#include <pwd.h>
#include <sys/stat.h>

QString besitzerGenannt(unsigned besitzer)
{
    if (const passwd *pw = getpwuid(besitzer))
        return QStringLiteral("dem Benutzer „%1“").arg(QString::fromLocal8Bit(pw->pw_name));
    return QStringLiteral("dem Benutzer mit der Nummer %1").arg(besitzer);
}

QString dateiart(unsigned modus)
{
    if (S_ISDIR(modus))
        return QStringLiteral("ein Verzeichnis");
    if (S_ISFIFO(modus))
        return QStringLiteral("keine Datei, sondern eine benannte Pipe (FIFO)");
    if (S_ISSOCK(modus))
        return QStringLiteral("keine Datei, sondern ein Socket");
    if (S_ISCHR(modus) || S_ISBLK(modus))
        return QStringLiteral("keine Datei, sondern ein Gerät");
    if (S_ISLNK(modus))
        return QStringLiteral("ein Verweis (symbolischer Link)");
    return QStringLiteral("keine gewöhnliche Datei");
}

QString grundNichtZuPruefen(const QString &was, int fehler)
{
    return QStringLiteral("%1 lässt sich nicht prüfen: %2.").arg(was, systemfehler(fehler));
}

QString grundNichtZuOeffnen(const QString &was, int fehler)
{
    return QStringLiteral("%1 lässt sich nicht öffnen: %2.").arg(was, systemfehler(fehler));
}

QString grundStattVerzeichnis(const QString &name, unsigned modus)
{
    return QStringLiteral("Statt eines Verzeichnisses steht unter dem Namen „%1“ %2.")
        .arg(name, S_ISREG(modus) ? QStringLiteral("eine Datei") : dateiart(modus));
}
