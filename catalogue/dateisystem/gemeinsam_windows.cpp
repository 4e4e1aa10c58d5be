/*
 * Decides on Windows whether a file or folder is the user's alone. It reads the running user's SID
 * from the process token, reads owner and DACL through Sicherheitsangaben, and walks the allow
 * entries for write rights held by anyone but the user and a fixed set of trusted accounts.
 * nichtAlleinIhres requires the owner to be the user or the Administrators. andererSchreiber also
 * accepts the trusted accounts as owner and names the first other account that may write. When the
 * descriptor or the token cannot be read, both return a reason instead of letting the check pass.
 */
#include "catalogue/dateisystem/gemeinsam_windows.h"

#include "catalogue/dateisystem/dateizugang.h"

#include <QDir>

#include <aclapi.h>
#include <sddl.h>

bool anderesProgrammHaeltOffen(DWORD fehler)
{
    return fehler == ERROR_SHARING_VIOLATION || fehler == ERROR_LOCK_VIOLATION;
}

QByteArray benutzerSid()
{
    QByteArray sid;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return sid;
    DWORD laenge = 0;
    // This first call only learns the size: it fails for lack of a buffer but sets laenge. The
    // second call fills a buffer of that size. If laenge stays 0, sid stays empty.
    GetTokenInformation(token, TokenUser, nullptr, 0, &laenge);
    QByteArray benutzer(int(laenge), Qt::Uninitialized);
    if (laenge > 0 && GetTokenInformation(token, TokenUser, benutzer.data(), laenge, &laenge)) {
        const PSID eigene = reinterpret_cast<TOKEN_USER *>(benutzer.data())->User.Sid;
        // The SID points into the token buffer, so it is copied out by its own length before
        // benutzer goes out of scope; callers then use these bytes as a PSID.
        sid = QByteArray(static_cast<const char *>(eigene), int(GetLengthSid(eigene)));
    }
    CloseHandle(token);
    return sid;
}

namespace {

constexpr SECURITY_INFORMATION Angaben =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// Rights that change a file, or what a folder holds, or who may do so.
constexpr ACCESS_MASK Schreibrechte = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE
    | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// SYSTEM, the Administrators, TrustedInstaller, and the two stand-ins for
// the owner, who is checked to be the user or the Administrators.
bool vertraut(PSID sid)
{
    static const wchar_t *const namen[] = {
        L"S-1-5-18", L"S-1-5-32-544", L"S-1-5-80-956008885-3425868541-3224307000-3658125171-1813051219",
        L"S-1-3-0",  L"S-1-3-4",
    };
    for (const wchar_t *name : namen) {
        PSID bekannt = nullptr;
        // A string that fails to convert is skipped and so matches nothing.
        if (!ConvertStringSidToSidW(name, &bekannt))
            continue;
        const bool gleich = EqualSid(sid, bekannt);
        LocalFree(bekannt);
        if (gleich)
            return true;
    }
    return false;
}

bool istAdministratoren(PSID sid)
{
    PSID administratoren = nullptr;
    if (!ConvertStringSidToSidW(L"S-1-5-32-544", &administratoren))
        return false;
    const bool gleich = EqualSid(sid, administratoren);
    LocalFree(administratoren);
    return gleich;
}

// An account as people read it ("PC\anna"), else its SID.
QString kontoname(PSID sid)
{
    // A name or domain of 256 characters or more makes the lookup fail, and the SID string is
    // shown instead.
    wchar_t name[256], domaene[256];
    DWORD nameLaenge = 256, domaeneLaenge = 256;
    SID_NAME_USE art;
    if (LookupAccountSidW(nullptr, sid, name, &nameLaenge, domaene, &domaeneLaenge, &art)) {
        const QString konto = QString::fromWCharArray(name);
        // A lookup that yields no domain gives the bare account name.
        return domaeneLaenge > 0 ? QString::fromWCharArray(domaene) + u'\\' + konto : konto;
    }
    wchar_t *text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("einem unbekannten Konto");
    const QString konto = QString::fromWCharArray(text);
    LocalFree(text);
    return konto;
}

// The first account besides the user and the trusted ones that an entry of
// the list lets write; a missing list lets everyone.
std::optional<QString> fremderSchreiber(PACL liste, PSID benutzer)
{
    // A null DACL grants everyone every right, so it is reported as a foreign writer.
    if (!liste)
        return QStringLiteral("Jeder");
    for (DWORD i = 0; i < liste->AceCount; ++i) {
        void *eintrag = nullptr;
        // An entry that cannot be read counts as a foreign writer: the check fails rather than
        // passing over it.
        if (!GetAce(liste, i, &eintrag))
            return QStringLiteral("ein unlesbarer Eintrag");
        const auto *kopf = static_cast<const ACE_HEADER *>(eintrag);
        // An entry only for what is made inside the folder.
        if (kopf->AceFlags & INHERIT_ONLY_ACE)
            continue;
        // The object and callback-object types keep Mask at the same place as ACCESS_ALLOWED_ACE,
        // so this cast also serves to read their mask; SidStart is read only for the two plain
        // types.
        const auto *erlaubt = static_cast<const ACCESS_ALLOWED_ACE *>(eintrag);
        switch (kopf->AceType) {
        case ACCESS_ALLOWED_ACE_TYPE:
        case ACCESS_ALLOWED_CALLBACK_ACE_TYPE:
            break;
        case ACCESS_ALLOWED_OBJECT_ACE_TYPE:
        case ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE:
            // Its SID stands behind GUIDs; such an entry on a file is no
            // one's the program knows.
            if (erlaubt->Mask & Schreibrechte)
                return QStringLiteral("ein Objekteintrag");
            continue;
        default:
            continue; // denies, audits, labels
        }
        if (!(erlaubt->Mask & Schreibrechte))
            continue;
        // The SID begins at SidStart and runs on past the struct's end, inside the entry.
        const PSID sid = const_cast<DWORD *>(&erlaubt->SidStart);
        // Example: an entry granting the Users group FILE_WRITE_DATA returns that group's name,
        // while one granting it only read rights was skipped above.
        if (!EqualSid(sid, benutzer) && !vertraut(sid))
            return kontoname(sid);
    }
    return std::nullopt;
}

} // namespace

Sicherheitsangaben::Sicherheitsangaben(HANDLE handle)
{
    // On failure beschreibung is cleared so that callers treat the data as unread. besitzer and
    // zugriffsliste point into the descriptor and are valid only as long as this object.
    if (GetSecurityInfo(handle, SE_FILE_OBJECT, Angaben, &besitzer, nullptr, &zugriffsliste, nullptr,
                        &beschreibung)
        != ERROR_SUCCESS)
        beschreibung = nullptr;
}

Sicherheitsangaben::Sicherheitsangaben(const QString &pfad)
{
    std::wstring name = QDir::toNativeSeparators(pfad).toStdWString();
    if (GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, Angaben, &besitzer, nullptr, &zugriffsliste,
                              nullptr, &beschreibung)
        != ERROR_SUCCESS)
        beschreibung = nullptr;
}

Sicherheitsangaben::~Sicherheitsangaben()
{
    // Owner and list live inside this one block, so freeing it frees them too.
    if (beschreibung)
        LocalFree(beschreibung);
}

std::optional<QString> nichtAlleinIhres(HANDLE handle, const QString &was)
{
    const Sicherheitsangaben angaben(handle);
    QByteArray benutzer = benutzerSid();
    // A descriptor or user that cannot be read refuses the check and points to where the user can
    // look.
    if (!angaben.beschreibung || benutzer.isEmpty())
        return QStringLiteral("%1 lässt sich nicht prüfen: Ihre Zugriffsrechte darauf lassen sich nicht "
                              "lesen. Bitte prüfen Sie sie unter Eigenschaften, Sicherheit.")
            .arg(was);
    const PSID ich = benutzer.data();
    // A missing owner counts as foreign and is named "niemandem".
    if (!angaben.besitzer || (!EqualSid(angaben.besitzer, ich) && !istAdministratoren(angaben.besitzer)))
        return QStringLiteral("%1 gehört nicht Ihnen, sondern „%2“.")
            .arg(was, angaben.besitzer ? kontoname(angaben.besitzer) : QStringLiteral("niemandem"));
    if (const auto wer = fremderSchreiber(angaben.zugriffsliste, ich))
        return QStringLiteral("%1 ist auch für andere beschreibbar (für „%2“); wer darin schreiben darf, "
                              "könnte Ihre Sorten ändern. Bitte entziehen Sie „%2“ das Schreibrecht unter "
                              "Eigenschaften, Sicherheit.")
            .arg(was, *wer);
    return std::nullopt;
}

std::optional<QString> andererSchreiber(HANDLE handle)
{
    const Sicherheitsangaben angaben(handle);
    QByteArray benutzer = benutzerSid();
    if (!angaben.beschreibung || benutzer.isEmpty())
        return QStringLiteral("ein Konto, das sich nicht feststellen lässt (die Zugriffsrechte sind nicht "
                              "lesbar)");
    const PSID ich = benutzer.data();
    // Unlike nichtAlleinIhres, a null owner passes here, and SYSTEM or TrustedInstaller may own
    // the folder. The owner is checked before the list because an owner may rewrite the list.
    if (angaben.besitzer && !EqualSid(angaben.besitzer, ich) && !vertraut(angaben.besitzer))
        return kontoname(angaben.besitzer);
    return fremderSchreiber(angaben.zugriffsliste, ich);
}
