// The program as a screen reader meets it on Windows: through UI Automation,
// from a process of its own, as NVDA and Narrator do, with keys pressed as
// from a keyboard. Every expectation comes from the table that the Orca test
// reads too (tests/common/screenreader.tsv).
//
//   uia_test.exe PROGRAMM TABELLE
//
// Run under Wine 10 by tools/wine10.sh. Wine 10's client lacks parts of UI
// Automation (tree walkers, GetCurrentPropertyValue, the Value, Toggle and
// SelectionItem patterns, property-change events, GetFocusedElement): this
// client uses FindAll, GetCurrentPropertyValueEx, focus events and the
// HasKeyboardFocus property instead. Exits non-zero when a check fails.
#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>
#include <wrl/client.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// How long the program may take to answer a key.
constexpr int Frist = 5000;

using Zeile = std::vector<std::wstring>;
// Rows of the table as `tabelleLesen` reads them, each split at its tabs. It is filled once in
// `wmain` before any lookup, and is read only through `zeilen` and `zeile`.
std::vector<Zeile> tabelle;
// The UI Automation client created in `wmain`. Every search of the tree and every call to
// `elementVon` needs it set first.
IUIAutomation *uia = nullptr;
// Count of failed checks. `pruefe` raises it, and `wmain` turns it into the last line printed and
// the exit code.
int fehler = 0;

void ausgabe(const std::wstring &text)
{
    // Converts in two passes: the first call, with no buffer, returns the byte count n, and the
    // second fills a string of exactly n bytes. Each line is flushed at once, so the log shows
    // everything printed before the run ends or is stopped.
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), n, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void pruefe(bool gut, const std::wstring &was)
{
    // A failed check is only recorded and the run goes on, so one run reports every failing
    // expectation rather than only the first.
    if (!gut) {
        ausgabe(L"FAIL: " + was);
        ++fehler;
    }
}

std::wstring woerter(const std::vector<std::wstring> &liste)
{
    // Formats a list as quoted, comma-separated items for messages: {"a", "b"} gives ["a", "b"],
    // and an empty list gives [].
    std::wstring text;
    for (const auto &wort : liste)
        text += (text.empty() ? L"\"" : L", \"") + wort + L"\"";
    return L"[" + text + L"]";
}

// The rows of one kind, without their first column; "-" stands for empty.
std::vector<Zeile> zeilen(const std::wstring &art)
{
    std::vector<Zeile> treffer;
    for (const Zeile &z : tabelle) {
        if (z.empty() || z[0] != art)
            continue;
        // Drops the kind column, so index 0 of each result is the row's key. For example,
        // "control<TAB>Label1<TAB>…" yields {"Label1", …}.
        Zeile rest(z.begin() + 1, z.end());
        for (auto &feld : rest) {
            if (feld == L"-")
                feld.clear();
        }
        treffer.push_back(rest);
    }
    return treffer;
}

Zeile zeile(const std::wstring &art, const std::wstring &schluessel)
{
    // Returns the first row of that kind whose key matches. A missing row ends the whole process
    // with code 2, since no later check could compare against it.
    for (const Zeile &z : zeilen(art)) {
        if (z[0] == schluessel)
            return z;
    }
    ausgabe(L"FAIL: no row " + art + L" " + schluessel + L" in the table");
    std::exit(2);
}

bool tabelleLesen(const wchar_t *pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    // A table that cannot be opened returns false, and `wmain` then prints the usage line and
    // exits with 2. Empty lines and lines starting with '#' are skipped below.
    if (!datei)
        return false;
    std::string bytes;
    while (std::getline(datei, bytes)) {
        if (bytes.empty() || bytes[0] == '#')
            continue;
        // The same two-pass conversion as in `ausgabe`, here from UTF-8 to wide text, so names
        // with umlauts in the file compare equal to the wide literals in this code.
        const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
        std::wstring text(size_t(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), text.data(), n);
        Zeile z;
        std::wstringstream felder(text);
        std::wstring feld;
        // Splits at every tab. A trailing tab yields no empty last field, because getline fails
        // once nothing is left to extract.
        while (std::getline(felder, feld, L'\t'))
            z.push_back(feld);
        tabelle.push_back(z);
    }
    return true;
}

template<class T> using Zeiger = Microsoft::WRL::ComPtr<T>;
using Element = Zeiger<IUIAutomationElement>;

// A property as Wine 10 gives it (GetCurrentPropertyValueEx), read by `lies`
// when it has the type `typ`, else `sonst`.
template<typename T, typename F>
T eigenschaft(IUIAutomationElement *e, PROPERTYID id, VARTYPE typ, T sonst, F lies)
{
    VARIANT v;
    VariantInit(&v);
    // Asks with ignoreDefaultValue TRUE. If the call fails or the variant holds any type other
    // than `typ` (for example VT_EMPTY), `sonst` is returned unchanged. VariantClear then frees
    // any BSTR or array the variant holds, so `lies` must copy the value out, as `text` does by
    // building a std::wstring.
    if (SUCCEEDED(e->GetCurrentPropertyValueEx(id, TRUE, &v)) && v.vt == typ)
        sonst = lies(v);
    VariantClear(&v);
    return sonst;
}

std::wstring text(IUIAutomationElement *e, PROPERTYID id)
{
    // A null BSTR in the variant gives an empty string.
    return eigenschaft(e, id, VT_BSTR, std::wstring(),
                       [](const VARIANT &v) { return std::wstring(v.bstrVal ? v.bstrVal : L""); });
}

long zahl(IUIAutomationElement *e, PROPERTYID id)
{
    // Gives -1 when the property is missing or is not a 32-bit integer; `art` then prints such a
    // control type as "-1".
    return eigenschaft(e, id, VT_I4, -1L, [](const VARIANT &v) { return long(v.lVal); });
}

bool wahr(IUIAutomationElement *e, PROPERTYID id)
{
    // Gives false when the property is missing or is not a boolean.
    return eigenschaft(e, id, VT_BOOL, false, [](const VARIANT &v) { return v.boolVal != VARIANT_FALSE; });
}

std::wstring art(IUIAutomationElement *e)
{
    // Names for the control types the table uses. Any other id is printed as its number, so an
    // unexpected type shows up in a message instead of matching nothing silently.
    static const std::map<long, std::wstring> namen = {
        {UIA_ButtonControlTypeId, L"Button"},       {UIA_CheckBoxControlTypeId, L"CheckBox"},
        {UIA_ComboBoxControlTypeId, L"ComboBox"},   {UIA_EditControlTypeId, L"Edit"},
        {UIA_ImageControlTypeId, L"Image"},         {UIA_ListItemControlTypeId, L"ListItem"},
        {UIA_ListControlTypeId, L"List"},           {UIA_RadioButtonControlTypeId, L"RadioButton"},
        {UIA_TextControlTypeId, L"Text"},           {UIA_CustomControlTypeId, L"Custom"},
        {UIA_GroupControlTypeId, L"Group"},         {UIA_DocumentControlTypeId, L"Document"},
        {UIA_WindowControlTypeId, L"Window"},       {UIA_PaneControlTypeId, L"Pane"},
        {UIA_ScrollBarControlTypeId, L"ScrollBar"}, {UIA_TitleBarControlTypeId, L"TitleBar"},
    };
    const long typ = zahl(e, UIA_ControlTypePropertyId);
    const auto treffer = namen.find(typ);
    return treffer == namen.end() ? std::to_wstring(typ) : treffer->second;
}

std::vector<Element> finde(IUIAutomationElement *e, TreeScope umfang)
{
    std::vector<Element> gefunden;
    Zeiger<IUIAutomationCondition> alle;
    Zeiger<IUIAutomationElementArray> feld;
    int n = 0;
    // Uses a true condition, so FindAll returns every element in the scope. With
    // TreeScope_Children that is one level down; with TreeScope_Descendants it is the whole
    // subtree, without `e` itself. Any failure returns an empty vector, so callers report "no
    // element" rather than an error.
    if (FAILED(uia->CreateTrueCondition(alle.ReleaseAndGetAddressOf()))
        || FAILED(e->FindAll(umfang, alle.Get(), feld.ReleaseAndGetAddressOf())) || !feld
        || FAILED(feld->get_Length(&n)))
        return gefunden;
    for (int i = 0; i < n; ++i) {
        Element kind;
        if (SUCCEEDED(feld->GetElement(i, kind.ReleaseAndGetAddressOf())) && kind)
            gefunden.push_back(kind);
    }
    return gefunden;
}

bool warte(const std::function<bool()> &bedingung, int ms = Frist)
{
    // Polls every 50 ms until `bedingung` holds or `ms` milliseconds pass. After the deadline the
    // condition is tested once more, so a change that lands during the last sleep still counts.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung())
            return true;
        Sleep(50);
    }
    return bedingung();
}

// What a screen reader hears: focus changes and live regions, with the
// sender's properties read at once, as a screen reader reads them.
struct Gehoert
{
    // True for a focus-change event, false for a live-region change.
    bool fokus;
    std::wstring name, art;
    // The sender's LiveSetting when the event arrived, or -1 if it could not be read.
    long live;
};

// One object serves both handler interfaces and writes into one list guarded by `m`, since events
// can arrive on other threads while the main thread polls. Callers take `anzahl()` before pressing
// keys and later read `seit()` from that mark, so they only see events that came after their keys.
class Ohr : public IUIAutomationEventHandler, public IUIAutomationFocusChangedEventHandler
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **objekt) override
    {
        // Queries for IUnknown are answered through the IUIAutomationEventHandler base, so every
        // request for IUnknown yields the same pointer.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationEventHandler))
            *objekt = static_cast<IUIAutomationEventHandler *>(this);
        else if (iid == __uuidof(IUIAutomationFocusChangedEventHandler))
            *objekt = static_cast<IUIAutomationFocusChangedEventHandler *>(this);
        else {
            *objekt = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++zaehler); }
    // Release only counts down and never deletes. The one instance is the global `ohr`, which
    // lives until the process ends; the count starts at 1 for that reference.
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(--zaehler); }

    HRESULT STDMETHODCALLTYPE HandleAutomationEvent(IUIAutomationElement *sender, EVENTID ereignis) override
    {
        // Only live-region events are kept. `wmain` registers this handler for that event id
        // alone.
        if (ereignis == UIA_LiveRegionChangedEventId)
            merke(sender, false);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement *sender) override
    {
        merke(sender, true);
        return S_OK;
    }

    // Everything heard since `ab`.
    std::vector<Gehoert> seit(size_t ab)
    {
        const std::lock_guard<std::mutex> sperre(m);
        // A mark at or past the end gives an empty list. For example, ab = 5 with 5 events heard
        // means nothing new has arrived.
        return ab < gehoert.size() ? std::vector<Gehoert>(gehoert.begin() + long(ab), gehoert.end())
                                   : std::vector<Gehoert>();
    }
    size_t anzahl()
    {
        const std::lock_guard<std::mutex> sperre(m);
        return gehoert.size();
    }

private:
    void merke(IUIAutomationElement *sender, bool fokus)
    {
        // The sender's properties are read before taking the lock, since each read goes to the
        // other process. The lock is held only for the append.
        Gehoert g{fokus, text(sender, UIA_NamePropertyId), art(sender),
                  zahl(sender, UIA_LiveSettingPropertyId)};
        const std::lock_guard<std::mutex> sperre(m);
        gehoert.push_back(g);
    }

    long zaehler = 1;
    std::mutex m;
    std::vector<Gehoert> gehoert;
};

Ohr ohr;

void tasten(std::initializer_list<WORD> folge)
{
    // All keys go down in order and then come up in reverse, in one SendInput batch. For example,
    // {VK_SHIFT, VK_TAB} gives Shift down, Tab down, Tab up, Shift up. The 300 ms pause gives the
    // program time to handle the keys before the next step.
    std::vector<INPUT> eingaben;
    for (WORD taste : folge) {
        INPUT e{};
        e.type = INPUT_KEYBOARD;
        e.ki.wVk = taste;
        eingaben.push_back(e);
    }
    for (auto it = folge.end(); it != folge.begin();) {
        INPUT e{};
        e.type = INPUT_KEYBOARD;
        e.ki.wVk = *--it;
        e.ki.dwFlags = KEYEVENTF_KEYUP;
        eingaben.push_back(e);
    }
    SendInput(UINT(eingaben.size()), eingaben.data(), sizeof(INPUT));
    Sleep(300);
}

// Digits only: their virtual keys are their characters.
void tippe(const std::wstring &ziffern)
{
    // Each digit is pressed and released as its own batch with its own pause, so "500" takes three
    // presses.
    for (wchar_t z : ziffern)
        tasten({WORD(z)});
}

void klicke(IUIAutomationElement *e)
{
    VARIANT v;
    VariantInit(&v);
    double *r = nullptr;
    // The rectangle comes as four doubles: left, top, width and height. The cursor goes to its
    // centre; for example, 100, 200, 80, 20 puts it at (140, 210). If the rectangle cannot be
    // read, the check fails and nothing is clicked.
    if (FAILED(e->GetCurrentPropertyValueEx(UIA_BoundingRectanglePropertyId, TRUE, &v))
        || v.vt != (VT_ARRAY | VT_R8)
        || FAILED(SafeArrayAccessData(v.parray, reinterpret_cast<void **>(&r)))) {
        pruefe(false, L"no bounding rectangle to click into");
        VariantClear(&v);
        return;
    }
    SetCursorPos(int(r[0] + r[2] / 2), int(r[1] + r[3] / 2));
    SafeArrayUnaccessData(v.parray);
    VariantClear(&v);
    // The mouse events carry no coordinates or move flag, so the button is pressed wherever
    // SetCursorPos placed the cursor.
    INPUT e2[2]{};
    e2[0].type = e2[1].type = INPUT_MOUSE;
    e2[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    e2[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, e2, sizeof(INPUT));
    Sleep(300);
}

HWND fenster(const std::wstring &titel, int ms = Frist)
{
    HWND h = nullptr;
    // Waits for a top-level window whose title matches exactly. The last test repeats the
    // condition because `h` keeps the last handle found, which may still be hidden; nullptr means
    // no visible window came in time.
    warte(
        [&] {
            h = FindWindowW(nullptr, titel.c_str());
            return h && IsWindowVisible(h);
        },
        ms);
    return h && IsWindowVisible(h) ? h : nullptr;
}

Element elementVon(HWND h)
{
    Element e;
    // A null handle, or a failing ElementFromHandle, leaves the element empty; callers test for
    // that.
    if (h)
        uia->ElementFromHandle(h, e.ReleaseAndGetAddressOf());
    return e;
}

// The deepest element that says it has the keyboard focus.
std::wstring fokussiert(IUIAutomationElement *fensterElement)
{
    // "(none)" is returned when no descendant reports the focus. This function is used only to
    // enrich failure messages.
    std::wstring name = L"(none)";
    for (const Element &e : finde(fensterElement, TreeScope_Descendants)) {
        if (wahr(e.Get(), UIA_HasKeyboardFocusPropertyId))
            name = text(e.Get(), UIA_NamePropertyId);
    }
    return name;
}

// The main window's elements by name, found once: Wine's client takes a
// tenth of a second for each property it asks.
std::map<std::wstring, std::vector<Element>> namentlich;

bool hatFokus(const std::wstring &name)
{
    // `operator[]` inserts an empty list for an unknown name, which then gives false. Any element
    // with that name counts, since several elements may share a name.
    for (const Element &e : namentlich[name]) {
        if (wahr(e.Get(), UIA_HasKeyboardFocusPropertyId))
            return true;
    }
    return false;
}

// Presses the keys; the focus must be announced on `soll`, and the element
// of that name have it. Returns what went wrong, or nothing.
std::wstring fokusNach(IUIAutomationElement *haupt, std::initializer_list<WORD> folge,
                       const std::wstring &soll)
{
    // The mark is taken before the keys, so focus events from earlier steps cannot satisfy this
    // check.
    const size_t ab = ohr.anzahl();
    tasten(folge);
    std::vector<std::wstring> namen;
    const bool da = warte([&] {
        namen.clear();
        for (const Gehoert &g : ohr.seit(ab)) {
            if (g.fokus)
                namen.push_back(g.name + L" (" + g.art + L")");
        }
        // Only the last focus event heard must match; stops in between are allowed. It must begin
        // with `soll` followed by " (", so "Menge (Edit)" matches "Menge" but "Mengen (Edit)" does
        // not.
        return !namen.empty() && namen.back().rfind(soll + L" (", 0) == 0;
    });
    // Besides the announcement, an element of that name must report HasKeyboardFocus. Success is
    // the empty string.
    if (da && hatFokus(soll))
        return L"";
    return L"expected the focus on " + soll + L", heard " + woerter(namen) + L", focused: "
        + fokussiert(haupt);
}

// Tab until the focus is announced on `soll`.
void fokusAuf(const std::wstring &soll)
{
    // Presses Tab at most 12 times. After each press it waits for any new event, then 200 ms more
    // for events that follow, and then looks only at the last one. If none matches, the check
    // fails.
    for (int i = 0; i < 12; ++i) {
        const size_t ab = ohr.anzahl();
        tasten({VK_TAB});
        warte([&] { return ohr.anzahl() > ab; });
        Sleep(200);
        const auto neu = ohr.seit(ab);
        if (!neu.empty() && neu.back().fokus && neu.back().name == soll)
            return;
    }
    pruefe(false, L"Tab never reached " + soll);
}

void baumDrucken(IUIAutomationElement *e, const std::wstring &einzug)
{
    for (const Element &k : finde(e, TreeScope_Children)) {
        // One line per element, recursing with four more spaces of indent per level: AutomationId,
        // type, name, and the access key and live setting when present. This prints only; it
        // checks nothing.
        std::wstring zeile = einzug + text(k.Get(), UIA_AutomationIdPropertyId) + L"  " + art(k.Get())
            + L"  \"" + text(k.Get(), UIA_NamePropertyId) + L"\"";
        const std::wstring taste = text(k.Get(), UIA_AccessKeyPropertyId);
        if (!taste.empty())
            zeile += L"  access key \"" + taste + L"\"";
        if (zahl(k.Get(), UIA_LiveSettingPropertyId) > 0)
            zeile += L"  LiveSetting " + std::to_wstring(zahl(k.Get(), UIA_LiveSettingPropertyId));
        ausgabe(zeile);
        baumDrucken(k.Get(), einzug + L"    ");
    }
}

// Each control of the main window by its AutomationId: its type, name,
// access key and live setting; nothing on the window that the table lacks.
void steuerelementePruefen(IUIAutomationElement *haupt)
{
    // The direct children keyed by AutomationId; if two share an id, the last one found is kept.
    std::map<std::wstring, Element> nachKennung;
    const auto kinder = finde(haupt, TreeScope_Children);
    for (const Element &k : kinder)
        nachKennung[text(k.Get(), UIA_AutomationIdPropertyId)] = k;
    size_t direkte = 0;
    // A key is either a child's name after "frmAlkohol." or "Name/Type" for a child of that
    // element. For example, "X/Edit" looks up frmAlkohol.X and then its child of type Edit.
    for (const Zeile &z : zeilen(L"control")) {
        const std::wstring objekt = z[0];
        const size_t strich = objekt.find(L'/');
        const auto treffer = nachKennung.find(L"frmAlkohol." + objekt.substr(0, strich));
        if (treffer == nachKennung.end()) {
            pruefe(false, L"no element frmAlkohol." + objekt.substr(0, strich));
            continue;
        }
        Element e = treffer->second;
        // Only keys without '/' are counted, so the check at the end compares the table's
        // top-level rows with the window's actual children. Inside an element, the last child of
        // the wanted type is used.
        if (strich == std::wstring::npos) {
            ++direkte;
        } else {
            const std::wstring innen = objekt.substr(strich + 1);
            e = Element();
            for (const Element &k : finde(treffer->second.Get(), TreeScope_Children)) {
                if (art(k.Get()) == innen)
                    e = k;
            }
            if (!e) {
                pruefe(false, L"no " + innen + L" inside " + objekt.substr(0, strich));
                continue;
            }
        }
        const long live = zahl(e.Get(), UIA_LiveSettingPropertyId);
        const Zeile ist = {objekt, art(e.Get()), text(e.Get(), UIA_NamePropertyId),
                           text(e.Get(), UIA_AccessKeyPropertyId), live == Assertive ? L"Assertive" : L""};
        pruefe(ist == z, objekt + L": expected " + woerter(z) + L", got " + woerter(ist));
    }
    pruefe(kinder.size() == direkte,
           L"the main window has " + std::to_wstring(kinder.size()) + L" elements, the table "
               + std::to_wstring(direkte));
}

// A window and what a screen reader reads in it, as the table's row says.
void fensterPruefen(const Zeile &z, HWND h)
{
    // The row holds the title, then each expected descendant as "Type:Name".
    Element e = elementVon(h);
    if (!e) {
        pruefe(false, L"no window \"" + z[0] + L"\"");
        return;
    }
    pruefe(text(e.Get(), UIA_NamePropertyId) == z[0],
           L"window \"" + z[0] + L"\" is named \"" + text(e.Get(), UIA_NamePropertyId) + L"\"");
    std::vector<std::wstring> da;
    for (const Element &k : finde(e.Get(), TreeScope_Descendants))
        da.push_back(art(k.Get()) + L":" + text(k.Get(), UIA_NamePropertyId));
    for (size_t i = 1; i < z.size(); ++i) {
        std::wstring soll = z[i];
        // A trailing '…' makes the entry a prefix match, so "Text:Die…" accepts any Text whose
        // name begins with "Die". A trailing '-' is dropped before comparing.
        const bool anfang = !soll.empty() && soll.back() == L'…';
        if (anfang)
            soll.pop_back();
        if (soll.back() == L'-')
            soll.pop_back();
        bool gefunden = false;
        for (const auto &d : da)
            gefunden = gefunden || (anfang ? d.rfind(soll, 0) == 0 : d == soll);
        pruefe(gefunden, L"window \"" + z[0] + L"\": no " + z[i] + L" in " + woerter(da));
    }
    // Lists every element found, even when all checks pass, so the log shows what the window
    // offered.
    ausgabe(L"window \"" + z[0] + L"\": " + woerter(da));
}

// A key that opens a window, which is checked and closed by `zu`.
void fensterDurch(std::initializer_list<WORD> auf, const Zeile &z, const std::function<void()> &zu)
{
    // The order is: keys, wait for the title, check the contents, close with `zu`, then wait up to
    // `Frist` for the window to be hidden. If the window never opens, `zu` is not called.
    tasten(auf);
    HWND h = fenster(z[0]);
    if (!h) {
        pruefe(false, L"the window \"" + z[0] + L"\" did not open");
        return;
    }
    fensterPruefen(z, h);
    zu();
    pruefe(warte([&] { return !IsWindowVisible(h); }), L"the window \"" + z[0] + L"\" stays open");
}

void meldungDurch(std::initializer_list<WORD> auf, const std::wstring &schluessel)
{
    // A message row holds its key, the window title and the text. It becomes a window row that
    // expects that Text and an OK button, and the window is closed with Enter.
    const Zeile m = zeile(L"message", schluessel);
    fensterDurch(auf, {m[1], L"Text:" + m[2], L"Button:OK"}, [] { tasten({VK_RETURN}); });
}

// The result announced after `folge`: a live region changed, its sender the
// result, assertive, named by the new value.
void ansage(std::initializer_list<WORD> folge, const std::wstring &schluessel)
{
    // The expected announcement is the result row's second column.
    const std::wstring soll = zeile(L"result", schluessel)[1];
    const size_t ab = ohr.anzahl();
    tasten(folge);
    std::vector<Gehoert> live;
    // Waits for the first live-region event, then 500 ms more, so that extra or repeated
    // announcements are caught too. Exactly one event is expected.
    warte([&] {
        live.clear();
        for (const Gehoert &g : ohr.seit(ab)) {
            if (!g.fokus)
                live.push_back(g);
        }
        return !live.empty();
    });
    Sleep(500);
    std::vector<std::wstring> namen;
    for (const Gehoert &g : ohr.seit(ab)) {
        if (!g.fokus)
            namen.push_back(g.name + L" (" + g.art + L", LiveSetting " + std::to_wstring(g.live) + L")");
    }
    // The sender's type comes from Label1's control row, and LiveSetting 2 is the value of
    // Assertive.
    const std::wstring erwartet = soll + L" (" + zeile(L"control", L"Label1")[1] + L", LiveSetting 2)";
    pruefe(namen == std::vector<std::wstring>{erwartet},
           L"after the calculation expected LiveRegionChanged " + erwartet + L", heard " + woerter(namen));
    ausgabe(L"announced (LiveRegionChanged): " + woerter(namen));
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // argv[1] is the program and argv[2] the table. The table is read first, so a bad path ends
    // the run with code 2 before anything starts.
    if (argc != 3 || !tabelleLesen(argv[2])) {
        ausgabe(L"usage: uia_test.exe PROGRAMM TABELLE");
        return 2;
    }
    // A multithreaded apartment lets UI Automation call the handlers on its own threads while this
    // thread sleeps and polls; hence the mutex in `Ohr`.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT hr = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                  reinterpret_cast<void **>(&uia));
    if (FAILED(hr)) {
        ausgabe(L"FAIL: no UI Automation client here (CoCreateInstance: " + std::to_wstring(hr) + L")");
        return 1;
    }

    wchar_t voll[MAX_PATH];
    GetFullPathNameW(argv[1], MAX_PATH, voll, nullptr);
    const std::wstring programm = voll;
    // The program runs with its own folder as the working directory; both '\' and '/' count as
    // separators.
    std::wstring ordner = programm.substr(0, programm.find_last_of(L"\\/"));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION prozess{};
    if (!CreateProcessW(programm.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, ordner.c_str(),
                        &start, &prozess)) {
        ausgabe(L"FAIL: cannot start " + programm);
        return 1;
    }
    // Waits up to 60 s for the start, far longer than `Frist`, which applies per key.
    HWND h = fenster(L"Promilleberechnung", 60000);
    if (!h) {
        ausgabe(L"FAIL: no main window within 60 s");
        TerminateProcess(prozess.hProcess, 1);
        return 1;
    }
    // The window is brought to the foreground so the keys sent with SendInput reach it.
    SetForegroundWindow(h);
    Element haupt = elementVon(h);
    // Focus changes are heard everywhere on the desktop. Live-region changes are heard only within
    // the main window's subtree.
    uia->AddFocusChangedEventHandler(nullptr, &ohr);
    uia->AddAutomationEventHandler(UIA_LiveRegionChangedEventId, haupt.Get(), TreeScope_Subtree, nullptr,
                                   &ohr);
    Sleep(1000);

    ausgabe(L"UIA tree of the main window (" + art(haupt.Get()) + L" \""
            + text(haupt.Get(), UIA_NamePropertyId) + L"\"):");
    baumDrucken(haupt.Get(), L"  ");
    steuerelementePruefen(haupt.Get());

    // Tab once round and back with Shift+Tab, each stop heard by its name.
    std::vector<std::wstring> runde;
    for (const Zeile &z : zeilen(L"tab"))
        runde.push_back(z[0]);
    // Filled once, from the tree as it stands here; elements that appear later are not in the map.
    for (const Element &e : finde(haupt.Get(), TreeScope_Descendants))
        namentlich[text(e.Get(), UIA_NamePropertyId)].push_back(e);
    if (!warte([&] { return hatFokus(runde[0]); }))
        pruefe(false, L"at start the focus is not on " + runde[0] + L" but on " + fokussiert(haupt.Get()));
    std::wstring falsch;
    // Runs i from 1 to the number of stops, and i modulo the count makes the last Tab return to
    // the first stop. With stops A, B, C: Tab goes to B, C, A; then Shift+Tab goes from A to C, B,
    // A.
    for (size_t i = 1; i <= runde.size(); ++i) {
        falsch = fokusNach(haupt.Get(), {VK_TAB}, runde[i % runde.size()]);
        pruefe(falsch.empty(), L"Tab: " + falsch);
    }
    for (size_t i = runde.size(); i-- > 0;) {
        falsch = fokusNach(haupt.Get(), {VK_SHIFT, VK_TAB}, runde[i]);
        pruefe(falsch.empty(), L"Shift+Tab: " + falsch);
    }
    ausgabe(L"focus order (Tab, then Shift+Tab back): " + woerter(runde));

    // Enter in the empty form: the message. Then 5 %, 500 ml, 80 kg, Enter,
    // and "w", as in the Orca test.
    meldungDurch({VK_RETURN}, L"leer");
    for (const auto &[wo, was] :
         {std::pair{L"Prozent", L"5"}, {L"Menge", L"500"}, {L"Körpergewicht", L"80"}}) {
        // Before each field, one Tab moves a stop without a check; the second Tab must land on the
        // named field, and then the digits are typed.
        tasten({VK_TAB});
        falsch = fokusNach(haupt.Get(), {VK_TAB}, wo);
        pruefe(falsch.empty(), falsch);
        tippe(was);
    }
    // Enter computes the result ("m" row). Shift+Tab then reaches "männlich", and the Right arrow
    // moves to the next option, which must announce the "w" result.
    ansage({VK_RETURN}, L"m");
    falsch = fokusNach(haupt.Get(), {VK_SHIFT, VK_TAB}, L"männlich");
    pruefe(falsch.empty(), L"Shift+Tab: " + falsch);
    ansage({VK_RIGHT}, L"w");

    meldungDurch({VK_MENU, 'I'}, L"info");
    // Alt+A closes both the adding and the editing window.
    const auto abbrechen = [] { tasten({VK_MENU, 'A'}); };
    fensterDurch({VK_MENU, 'H'}, zeile(L"window", L"Sorte hinzufügen"), abbrechen);
    // Alt+B goes to "Berechnen" first, which has the same mnemonic.
    fokusAuf(L"Bearbeiten");
    fensterDurch({VK_SPACE}, zeile(L"window", L"Sorte bearbeiten"), abbrechen);

    // The prompt comes on a click into the amount field.
    for (const Element &k : finde(haupt.Get(), TreeScope_Children)) {
        if (text(k.Get(), UIA_AutomationIdPropertyId) == L"frmAlkohol.Menge")
            klicke(k.Get());
    }
    const Zeile frage = zeile(L"window", L"Menge?");
    // The prompt is checked and then dismissed with Escape; whether it actually closes is not
    // checked.
    if (HWND f = fenster(frage[0])) {
        fensterPruefen(frage, f);
        tasten({VK_ESCAPE});
    } else {
        pruefe(false, L"no window \"Menge?\" after a click into the amount field");
    }

    // The law window from its button, its text focused.
    fokusAuf(L"Gesetz");
    // The window is closed by moving on with Tab and pressing Space on the control that then has
    // the focus.
    fensterDurch({VK_SPACE}, zeile(L"window", L"Gesetz"), [] {
        tasten({VK_TAB});
        tasten({VK_SPACE});
    });

    // The program is ended by termination rather than by closing it. The exit code is 1 if any
    // check failed and 0 otherwise; usage errors and missing table rows already exited with 2.
    TerminateProcess(prozess.hProcess, 0);
    ausgabe(fehler ? L"uia: " + std::to_wstring(fehler) + L" checks failed" : L"uia: all checks passed");
    return fehler ? 1 : 0;
}
