#include "catalogue/dateisystem/ordnerrechte.h"

#include <QDir>
#include <QStandardPaths>

#include <vector>

#include <windows.h>

#include <aclapi.h>

namespace {

// The folder's owner, group and access list, or null when they cannot be
// read; free with LocalFree.
PSECURITY_DESCRIPTOR sicherheit(const QString &ordner, PSID *besitzer)
{
    std::wstring name = QDir::toNativeSeparators(ordner).toStdWString();
    PSECURITY_DESCRIPTOR beschreibung = nullptr;
    if (GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION
                                  | DACL_SECURITY_INFORMATION,
                              besitzer, nullptr, nullptr, nullptr, &beschreibung)
        != ERROR_SUCCESS)
        return nullptr;
    return beschreibung;
}

} // namespace

// The owner's SID against the user's, not names: an owner Windows cannot name
// (an account of another system, one since deleted) is still not the user,
// and "Administratoren" is a group, whatever the user is called.
bool ordnerGehoertMir(const QString &ordner)
{
    PSID besitzer = nullptr;
    const PSECURITY_DESCRIPTOR beschreibung = sicherheit(ordner, &besitzer);
    if (!beschreibung)
        return true;
    bool meins = true;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD laenge = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &laenge);
        std::vector<char> benutzer(laenge);
        if (laenge > 0 && GetTokenInformation(token, TokenUser, benutzer.data(), laenge, &laenge))
            meins = EqualSid(besitzer, reinterpret_cast<TOKEN_USER *>(benutzer.data())->User.Sid);
        CloseHandle(token);
    }
    LocalFree(beschreibung);
    return meins;
}

bool systemordner(const QString &ordner)
{
    // "Program Files" is protected by its access list, which
    // ordnerBeschreibbar already asks.
    Q_UNUSED(ordner);
    return false;
}

// Asks Windows itself, with the process's token against the folder's access
// list, whether a file may be added: the read-only attribute means nothing
// for a folder, and the token knows the groups and whether UAC has filtered
// out the administrators'.
bool ordnerBeschreibbar(const QString &ordner)
{
    PSID besitzer = nullptr;
    const PSECURITY_DESCRIPTOR beschreibung = sicherheit(ordner, &besitzer);
    if (!beschreibung)
        return true;
    BOOL erlaubt = TRUE;
    HANDLE token = nullptr, stellvertreter = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token)
        && DuplicateToken(token, SecurityImpersonation, &stellvertreter)) {
        GENERIC_MAPPING abbildung = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                     FILE_ALL_ACCESS};
        PRIVILEGE_SET privilegien;
        DWORD laenge = sizeof privilegien;
        DWORD gewaehrt = 0;
        if (!AccessCheck(beschreibung, stellvertreter, FILE_ADD_FILE, &abbildung, &privilegien, &laenge,
                         &gewaehrt, &erlaubt))
            erlaubt = TRUE;
    }
    if (stellvertreter)
        CloseHandle(stellvertreter);
    if (token)
        CloseHandle(token);
    LocalFree(beschreibung);
    return erlaubt;
}

Datenordner datenordner(const QString &programmordner)
{
    const QString pfad = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (pfad.isEmpty())
        return {QString(),
                QStringLiteral("Der Ordner für Ihre eigenen Programmdaten (%LOCALAPPDATA%) lässt "
                               "sich nicht bestimmen.")};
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
