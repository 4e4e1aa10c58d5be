// The user's data folder on POSIX systems: the XDG rules, by the bytes of the
// environment, never under /usr or in the program's own folder.
#include "catalogue/dateisystem/datenordner.h"

#include "catalogue/dateisystem/dateizugang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool unterUsr(const QByteArray &echt)
{
    return (echt == "/usr" || echt.startsWith("/usr/")) && echt != "/usr/local"
        && !echt.startsWith("/usr/local/");
}

// The real name of a path whose end may not exist yet: the longest part
// that exists, resolved, and the rest as it stands.
QByteArray echterName(const QString &pfad)
{
    QString teil = QDir::cleanPath(pfad);
    QString rest;
    char echt[PATH_MAX];
    while (!realpath(nameAlsBytes(teil).constData(), echt)) {
        const int schnitt = teil.lastIndexOf(u'/');
        if (schnitt <= 0)
            return nameAlsBytes(pfad);
        rest.prepend(teil.mid(schnitt));
        teil.truncate(schnitt);
    }
    return QByteArray(echt) + nameAlsBytes(rest);
}

// Qt's data folder, with the bytes of XDG_DATA_HOME or HOME where Qt
// decoded them: Qt puts a replacement character for a byte that is no
// UTF-8, and that name is another folder.
QString datenordnerPfad()
{
    const QString qt =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    const QByteArray basis = xdg.startsWith('/') ? xdg : qgetenv("HOME") + "/.local/share";
    const QString verlustig = QDir::cleanPath(QFile::decodeName(basis));
    if (!qt.startsWith(verlustig) || (qt.size() > verlustig.size() && qt[verlustig.size()] != u'/'))
        return qt;
    return QDir::cleanPath(nameAlsText(basis)) + qt.mid(verlustig.size());
}

bool darin(const QByteArray &name, const QByteArray &ordner)
{
    return name == ordner || name.startsWith(ordner.endsWith('/') ? ordner : ordner + '/');
}

} // namespace

Datenordner datenordner(const QString &programmordner)
{
    // The XDG rules ignore a relative or empty XDG_DATA_HOME; Qt would take
    // it as it stands, relative to whatever folder the program started in.
    const bool xdgGilt = qgetenv("XDG_DATA_HOME").startsWith('/');
    if (!xdgGilt && qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        qunsetenv("XDG_DATA_HOME");
    if (!xdgGilt && !qgetenv("HOME").startsWith('/'))
        return {QString(),
                QStringLiteral("Die Umgebungsvariable HOME nennt kein Verzeichnis (sie fehlt oder ist kein "
                               "absoluter Pfad), und damit hat das Programm keinen Ort für Ihre eigene "
                               "Sortendatei.")};
    const QString pfad = datenordnerPfad();
    const QByteArray echt = echterName(pfad);
    if (unterUsr(echt) || darin(echt, echterName(programmordner)))
        return {QString(),
                QStringLiteral("Ihr Datenverzeichnis „%1“ liegt %2, wo nur die Paketverwaltung Dateien "
                               "ablegt; dort speichert das Programm nichts. Bitte prüfen Sie die "
                               "Umgebungsvariable XDG_DATA_HOME.")
                    .arg(anzeigename(pfad),
                         unterUsr(echt) ? QStringLiteral("unter /usr")
                                        : QStringLiteral("im Verzeichnis des Programms"))};
    return {pfad, QString()};
}

std::optional<QString> eigenenOrdnerAnlegen(const QString &ordner)
{
    const QString ganz = QDir::cleanPath(ordner);
    struct stat oben;
    if (!ganz.startsWith(u'/') || lstat("/", &oben) != 0)
        return QStringLiteral("Das Verzeichnis „%1“ lässt sich nicht anlegen.").arg(anzeigename(ordner));
    // Each folder on the way, from the root down; `oben` is the one above.
    for (int schnitt = ganz.indexOf(u'/', 1);; schnitt = ganz.indexOf(u'/', schnitt + 1)) {
        const QString teil = schnitt < 0 ? ganz : ganz.left(schnitt);
        const QByteArray name = nameAlsBytes(teil);
        struct stat st;
        if (lstat(name.constData(), &st) != 0) {
            if (oben.st_uid != geteuid() && oben.st_uid != 0)
                return QStringLiteral("Das Verzeichnis „%1“ gehört %2; darin legt das Programm für Sie "
                                      "nichts an.")
                    .arg(anzeigename(QFileInfo(teil).path()), besitzerGenannt(oben.st_uid));
            const bool gemacht = mkdir(name.constData(), 0700) == 0;
            if (!gemacht && errno != EEXIST)
                return QStringLiteral("Das Verzeichnis „%1“ lässt sich nicht anlegen: %2.")
                    .arg(anzeigename(teil), systemfehler(errno));
            if (lstat(name.constData(), &st) != 0)
                return QStringLiteral("Das Verzeichnis „%1“ lässt sich nicht prüfen.").arg(anzeigename(teil));
            // A umask may take even the owner's rights; where the file
            // system keeps no modes, it refuses and keeps its own.
            if (gemacht && S_ISDIR(st.st_mode) && (st.st_mode & 07777) != 0700)
                (void)!chmod(name.constData(), 0700);
        } else if (S_ISLNK(st.st_mode) && stat(name.constData(), &st) != 0) {
            // A link of the user's own may stand for a folder; what is made
            // below it goes where it leads.
            const int fehler = errno; // before anzeigename, which asks the system
            return grundNichtZuPruefen(QStringLiteral("Das Verzeichnis „%1“").arg(anzeigename(teil)), fehler);
        }
        oben = st;
        if (schnitt < 0)
            break;
    }
    return std::nullopt;
}
