/*
 * Windows answers to where the catalogue may live: whether the program's folder is the user's and
 * writable, and which data folder the user's own catalogue goes in. The owner and writability
 * checks read NTFS access lists only while a scoped guard raises Qt's lookup counter.
 */
#include "catalogue/ordnerrechte.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Qt reads NTFS owners and access lists only while this is raised.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;

namespace {

// Counts up and down rather than setting a flag, so nested guards keep the lookup raised until the
// outermost one ends.
struct NtfsRechte
{
    NtfsRechte() { ++qt_ntfs_permission_lookup; }
    ~NtfsRechte() { --qt_ntfs_permission_lookup; }
};

} // namespace

bool ordnerGehoertMir(const QString &ordner)
{
    const NtfsRechte rechte;
    const QString besitzer = QFileInfo(ordner).owner();
    // An owner Qt could not read (empty) counts as the user's own; names compare
    // case-insensitively.
    return besitzer.isEmpty() || besitzer.compare(qEnvironmentVariable("USERNAME"), Qt::CaseInsensitive) == 0;
}

bool systemordner(const QString &ordner)
{
    // "Program Files" is protected by its access list, which
    // ordnerBeschreibbar already asks.
    Q_UNUSED(ordner);
    return false;
}

bool ordnerBeschreibbar(const QString &ordner)
{
    const NtfsRechte rechte;
    const QFileInfo info(ordner);
    // A folder not yet there counts as writable.
    return !info.exists() || info.isWritable();
}

Datenordner datenordner(const QString &programmordner)
{
    const QString pfad = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (pfad.isEmpty())
        return {QString(),
                QStringLiteral("Der Ordner für Ihre eigenen Programmdaten (%LOCALAPPDATA%) lässt "
                               "sich nicht bestimmen.")};
    // The trailing slash keeps a sibling such as C:/Prog2 from matching program folder C:/Prog.
    const QString ordner = QDir::cleanPath(programmordner) + u'/';
    if (QDir::cleanPath(pfad).startsWith(ordner, Qt::CaseInsensitive))
        return {QString(),
                QStringLiteral("Ihr Datenverzeichnis „%1“ liegt im Verzeichnis des Programms.")
                    .arg(QDir::toNativeSeparators(pfad))};
    return {pfad, QString()};
}

std::optional<QString> eigenenOrdnerAnlegen(const QString &ordner)
{
    if (QDir().mkpath(ordner))
        return std::nullopt;
    return QStringLiteral("Das Verzeichnis „%1“ lässt sich nicht anlegen.")
        .arg(QDir::toNativeSeparators(ordner));
}
