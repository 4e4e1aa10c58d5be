// The user's data folder on Windows: %LOCALAPPDATA%\promille, made with an
// access list for the user alone.
#include "catalogue/dateisystem/datenordner.h"

#include "catalogue/dateisystem/gemeinsam_windows.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <sddl.h>

// Qt asks the shell for "Local AppData" (SHGetKnownFolderPath), which gives
// the value under User Shell Folders as it stands: a relative one would make
// the user's catalogue follow whatever folder the program was started in.
Datenordner datenordner(const QString &programmordner)
{
    const QString lokal = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (lokal.isEmpty())
        return {
            QString(),
            QStringLiteral("Der Ordner für Ihre lokalen Anwendungsdaten (%LOCALAPPDATA%) lässt sich nicht "
                           "bestimmen, und damit hat das Programm keinen Ort für Ihre eigene "
                           "Sortendatei. Bitte lassen Sie Ihr Benutzerprofil prüfen.")};
    // A drive with its root, or a share (\\server\share): Qt counts "\Daten"
    // and "C:Daten" as absolute, which follow the working folder's drive or
    // its folder on that drive.
    const bool vollstaendig =
        (lokal.size() >= 3 && lokal[0].isLetter() && lokal[1] == u':' && lokal[2] == u'/')
        || lokal.startsWith(QStringLiteral("//"));
    if (!vollstaendig)
        return {QString(),
                QStringLiteral("Der Ordner für Ihre lokalen Anwendungsdaten (%LOCALAPPDATA%) ist als „%1“ "
                               "eingetragen, nicht als vollständiger Pfad mit Laufwerk, und damit hat das "
                               "Programm keinen Ort für Ihre eigene Sortendatei. Bitte lassen Sie den "
                               "Eintrag „Local AppData“ unter „User Shell Folders“ in der Registrierung "
                               "berichtigen.")
                    .arg(QDir::toNativeSeparators(lokal))};
    const QString pfad = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString ordner = QDir::cleanPath(programmordner) + u'/';
    if (QDir::cleanPath(pfad).startsWith(ordner, Qt::CaseInsensitive))
        return {QString(),
                QStringLiteral("Ihr Datenverzeichnis „%1“ liegt im Verzeichnis des Programms; dort speichert "
                               "das Programm keine eigene Sortendatei.")
                    .arg(QDir::toNativeSeparators(pfad))};
    return {pfad, QString()};
}

// Each missing folder is made with a protected access list for the user,
// SYSTEM and the Administrators, none inherited from above: what a mkdir
// with mode 0700 is on Linux. Folders that are there already stay as they
// are; the save then checks the last one (Ordnergriff).
std::optional<QString> eigenenOrdnerAnlegen(const QString &ordner)
{
    const auto misslungen = [&](DWORD fehler) {
        return windowsgrund(fehler,
                            QStringLiteral("Das Verzeichnis „%1“ lässt sich nicht anlegen")
                                .arg(QDir::toNativeSeparators(ordner)),
                            QStringLiteral("Es fehlt die Berechtigung, das Verzeichnis „%1“ anzulegen.")
                                .arg(QDir::toNativeSeparators(ordner)));
    };
    const QByteArray ich = benutzerSid();
    wchar_t *sid = nullptr;
    if (ich.isEmpty() || !ConvertSidToStringSidW(PSID(ich.data()), &sid))
        return misslungen(GetLastError());
    const std::wstring sddl = L"D:P(A;OICI;FA;;;" + std::wstring(sid) + L")(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
    LocalFree(sid);
    SECURITY_ATTRIBUTES attribute{};
    attribute.nLength = sizeof attribute;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &attribute.lpSecurityDescriptor, nullptr))
        return misslungen(GetLastError());
    // The folders that are missing, from the deepest up, made from the top down.
    QStringList fehlend;
    for (QString teil = QDir::cleanPath(ordner); !teil.isEmpty() && !QFileInfo::exists(teil);
         teil = QFileInfo(teil).path()) {
        if (!fehlend.isEmpty() && fehlend.last() == teil)
            break; // the root of a drive that is not there
        fehlend.append(teil);
    }
    std::optional<QString> grund;
    for (auto teil = fehlend.crbegin(); teil != fehlend.crend() && !grund; ++teil) {
        const std::wstring name = QDir::toNativeSeparators(*teil).toStdWString();
        if (!CreateDirectoryW(name.c_str(), &attribute) && GetLastError() != ERROR_ALREADY_EXISTS)
            grund = misslungen(GetLastError());
    }
    LocalFree(attribute.lpSecurityDescriptor);
    return grund;
}
