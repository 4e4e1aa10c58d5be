// What the user may do with the program's folder on Windows.
#include "catalogue/dateisystem/ordnerrechte.h"

#include "catalogue/dateisystem/gemeinsam_windows.h"

// The owner's SID against the user's, not names: an owner Windows cannot name
// (an account of another system, one since deleted) is still not the user,
// and "Administratoren" is a group, whatever the user is called.
bool ordnerGehoertMir(const QString &ordner)
{
    const Sicherheitsangaben angaben(ordner);
    const QByteArray ich = benutzerSid();
    if (!angaben.beschreibung || !angaben.besitzer || ich.isEmpty())
        return true;
    return EqualSid(angaben.besitzer, PSID(ich.data()));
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
    const Sicherheitsangaben angaben(ordner);
    if (!angaben.beschreibung)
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
        if (!AccessCheck(angaben.beschreibung, stellvertreter, FILE_ADD_FILE, &abbildung, &privilegien,
                         &laenge, &gewaehrt, &erlaubt))
            erlaubt = TRUE;
    }
    if (stellvertreter)
        CloseHandle(stellvertreter);
    if (token)
        CloseHandle(token);
    return erlaubt;
}
