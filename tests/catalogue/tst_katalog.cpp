// The catalogue table and its file: reading, writing, odd files, round trips.

#include "catalogue/dateisystem/dateizugang.h"
#include "catalogue/dateisystem/datenordner.h"
#include "catalogue/katalog.h"
#include "catalogue/katalogort.h"
#include "common/katalogzeilen.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <vector>
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// "Local AppData" under User Shell Folders set for one row, then put back as
// it was, type and all: Wine expands its usual value only as REG_EXPAND_SZ.
class LocalAppData
{
public:
    // Opens the User Shell Folders key for reading and writing, keeps the current "Local AppData"
    // value with its type, then writes the given text as REG_SZ. The value is replaced only for
    // this object's lifetime, so one data row's setting does not leak into the next.
    explicit LocalAppData(const QString &wert)
    {
        RegOpenKeyExW(HKEY_CURRENT_USER,
                      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, &m_schluessel);
        // The first query passes no buffer, so it only reports whether the value exists, plus its
        // type and its size in bytes; m_vorhanden remembers the answer for the destructor.
        DWORD groesse = 0;
        m_vorhanden =
            RegQueryValueExW(m_schluessel, Name, nullptr, &m_typ, nullptr, &groesse) == ERROR_SUCCESS;
        // The buffer takes exactly the reported byte count and stays empty when the value is
        // absent; the second query then fills it with the raw bytes, terminator included.
        m_alt.resize(groesse);
        if (m_vorhanden)
            RegQueryValueExW(m_schluessel, Name, nullptr, &m_typ, m_alt.data(), &groesse);
        // The size passed counts the terminating null in bytes: "C:\promille-daten" has 17
        // characters, so (17 + 1) * 2 = 36 bytes are written.
        const std::wstring neu = wert.toStdWString();
        RegSetValueExW(m_schluessel, Name, 0, REG_SZ, reinterpret_cast<const BYTE *>(neu.c_str()),
                       DWORD((neu.size() + 1) * sizeof(wchar_t)));
    }
    // Puts back the saved bytes under their saved type, so a REG_EXPAND_SZ stays expandable, or
    // deletes the value if there was none before, then closes the key.
    ~LocalAppData()
    {
        if (m_vorhanden)
            RegSetValueExW(m_schluessel, Name, 0, m_typ, m_alt.data(), DWORD(m_alt.size()));
        else
            RegDeleteValueW(m_schluessel, Name);
        RegCloseKey(m_schluessel);
    }
    // Copying is deleted so that only one destructor restores the value and closes the key.
    LocalAppData(const LocalAppData &) = delete;
    LocalAppData &operator=(const LocalAppData &) = delete;

private:
    static constexpr const wchar_t *Name = L"Local AppData";
    HKEY m_schluessel = nullptr;
    // Only meaningful when m_vorhanden is true; the query overwrites it with the value's real
    // type.
    DWORD m_typ = REG_SZ;
    bool m_vorhanden = false;
    // The old value's raw bytes exactly as the registry returned them, handed back unchanged in
    // the destructor.
    std::vector<BYTE> m_alt;
};
#endif

// Lists the names of rows 1 to SortenTabelle::Zeilen in row order. A nameless row in the middle
// stays in the list as "", so a test can see a gap where it lies.
QStringList namen(const SortenTabelle &t)
{
    QStringList liste;
    for (int z = 1; z <= SortenTabelle::Zeilen; ++z)
        liste.append(t[z].Name);
    // Only trailing empty names are dropped: rows "A", "", "B" followed by empty rows give {"A",
    // "", "B"}.
    while (!liste.isEmpty() && liste.last().isEmpty())
        liste.removeLast();
    return liste;
}

// A row from "Name" or "Name=Menge" (percent 5%, amount 500 unless given).
Sortenzeile sorte(const QString &text)
{
    // Splitting at '=' gives the amount as the second part, and value() falls back to "500" when
    // there is none: "Bier=330" gives {"Bier", "5%", "330"}, "Bier" gives {"Bier", "5%", "500"}.
    const QStringList teile = text.split(u'=');
    return {teile[0], QStringLiteral("5%"), teile.value(1, QStringLiteral("500"))};
}

// Builds catalogue bytes for anzahl kinds, numbered from ab, one katalogZeilen call per kind:
// kinds(3, 201) gives "Sorte 201", "Sorte 202" and "Sorte 203".
QByteArray kinds(int anzahl, int ab = 1)
{
    QByteArray daten;
    for (int i = ab; i < ab + anzahl; ++i)
        daten += katalogZeilen({{QStringLiteral("Sorte %1").arg(i), "5%", "500"}});
    return daten;
}

} // namespace

// Each *_data slot fills rows that QtTest then feeds, one at a time, to the slot of the same name
// without the suffix.
class TestKatalog : public QObject
{
    Q_OBJECT

private slots:
    void liestInDateireihenfolge();
    void umlauteKommaUndLeerfelder();
    void schreibtGenauDieseBytes();
    void lueckenFallenBeimSchreibenWeg();
    void zweihundertZeilen();
    void ueberhangBleibtErhalten();
    void leereUndFehlendeDatei();
    void seltsameDateien_data();
    void seltsameDateien();
    void erneutesLesenLeertRestzeilen();
    void nichtSpeicherbareZeichen_data();
    void nichtSpeicherbareZeichen();
    void nichtSpeicherbaresZeichenDerTabelle();
    void schreibenErsetztDateiGanz();
    void unlesbareDateiWirdNichtUeberschrieben();
    void welcheDatei_data();
    void welcheDatei();
    void datenordner_data();
    void datenordner();
    void zeilenregeln_data();
    void zeilenregeln();
};

// Rows fill from row 1 in the file's order, the return value counts the kinds read, and the row
// after the last one read stays empty.
void TestKatalog::liestInDateireihenfolge()
{
    SortenTabelle t;
    const int n = katalogAusDaten(
        katalogZeilen({{"Wein", "12%", "200"}, {"Bier", "5%", "500"}, {"Sekt", "11%", "100"}}), t);
    QCOMPARE(n, 3);
    QCOMPARE(namen(t), QStringList({"Wein", "Bier", "Sekt"}));
    QCOMPARE(t[2].Prozent, QStringLiteral("5%"));
    QCOMPARE(t[2].Menge, QStringLiteral("500"));
    QVERIFY(!t[4].gefuellt());
}

void TestKatalog::umlauteKommaUndLeerfelder()
{
    // Windows-1252: one byte per umlaut; a comma inside quotes is part of the field.
    SortenTabelle t;
    // The literal is split after \xdf because a hex escape goes on through every hex digit that
    // follows, so "\xdfb" would be read as one escape that swallows the 'b'.
    katalogAusDaten(QByteArray("\"K\xf6lsch, hell\",\"5%\",\"200\"\r\n"
                               "\"Wei\xdf"
                               "bier\",\"\",\"\"\r\n"
                               "\"\",\"5%\",\"500\"\r\n"
                               "\"Gl\xfchwein \x80\",\"10%\",\"200\"\r\n"),
                    t);
    QCOMPARE(t[1].Name, QStringLiteral("Kölsch, hell"));
    QCOMPARE(t[2].Name, QStringLiteral("Weißbier"));
    QCOMPARE(t[2].Prozent, QString());
    // A row without a name counts as empty even though its other fields were read; the next line
    // shows the amount "500" is still kept.
    QVERIFY(!t[3].gefuellt());
    QCOMPARE(t[3].Menge, QStringLiteral("500"));
    QCOMPARE(t[4].Name, QStringLiteral("Glühwein €"));
}

// The writer puts quotes around every field, blanks and empty fields included, and ends each line
// with CR LF. Reading the result back gives the same three rows.
void TestKatalog::schreibtGenauDieseBytes()
{
    SortenTabelle t;
    t[1] = {QStringLiteral("Kölsch, hell"), QStringLiteral("5%"), QStringLiteral("200")};
    t[2] = {QStringLiteral("Weißbier"), QStringLiteral("5"), QString()};
    t[3] = {QStringLiteral("  "), QString(), QStringLiteral("x")};
    QCOMPARE(katalogDaten(t),
             QByteArray("\"K\xf6lsch, hell\",\"5%\",\"200\"\r\n"
                        "\"Wei\xdf"
                        "bier\",\"5\",\"\"\r\n"
                        "\"  \",\"\",\"x\"\r\n"));

    SortenTabelle zurueck;
    QCOMPARE(katalogAusDaten(katalogDaten(t), zurueck), 3);
    for (int z = 1; z <= 3; ++z)
        QCOMPARE(zurueck[z], t[z]);
}

// Rows without a name are left out when writing, so the rows close up: "Z" from row 200 comes back
// as the fourth row.
void TestKatalog::lueckenFallenBeimSchreibenWeg()
{
    SortenTabelle t;
    t[1] = {"A", "1%", "1"};
    t[2] = {"B", "2%", "2"};
    t[3] = {QString(), "3%", "3"};
    t[4] = {"D", "4%", "4"};
    t[200] = {"Z", "9%", "9"};
    const QByteArray daten = katalogDaten(t);
    QCOMPARE(daten, katalogZeilen({{"A", "1%", "1"}, {"B", "2%", "2"}, {"D", "4%", "4"}, {"Z", "9%", "9"}}));

    SortenTabelle neu;
    QCOMPARE(katalogAusDaten(daten, neu), 4);
    QCOMPARE(namen(neu), QStringList({"A", "B", "D", "Z"}));
}

// Exactly 200 kinds fit, nothing is left over, and writing gives back the very same bytes.
void TestKatalog::zweihundertZeilen()
{
    SortenTabelle t;
    QCOMPARE(katalogAusDaten(kinds(200), t), 200);
    QCOMPARE(t[200].Name, QStringLiteral("Sorte 200"));
    QVERIFY(t.ueberhang.isEmpty());
    QCOMPARE(katalogDaten(t), kinds(200));
}

void TestKatalog::ueberhangBleibtErhalten()
{
    // Kinds past the 200th do not fit the table, but a rewrite keeps them
    // in the file, and once a row is free the next read takes them in.
    const QByteArray datei = kinds(203);
    SortenTabelle t;
    QCOMPARE(katalogAusDaten(datei, t), 200);
    // ueberhang keeps the bytes of the kinds that did not fit, exactly as read, and writing puts
    // them after the table's rows, so the file comes out unchanged.
    QCOMPARE(t.ueberhang, kinds(3, 201));
    QCOMPARE(katalogDaten(t), datei);

    // With row 5 nameless, writing drops it and leaves 199 table rows plus 3 surplus kinds;
    // rereading fills rows 1 to 199 with Sorte 1 to 4 and 6 to 200, row 200 with Sorte 201, and
    // leaves Sorte 202 and 203 as surplus.
    t[5].Name.clear();
    SortenTabelle danach;
    QCOMPARE(katalogAusDaten(katalogDaten(t), danach), 200);
    QCOMPARE(danach[200].Name, QStringLiteral("Sorte 201"));
    QCOMPARE(danach.ueberhang, kinds(2, 202));

    // A surplus without a final line end still ends in one when written back.
    SortenTabelle abgeschnitten;
    // The cut-off surplus line is stored with CR LF added, as the next line expects.
    katalogAusDaten(kinds(200) + "\"Rest\",\"1%\"", abgeschnitten);
    QCOMPARE(abgeschnitten.ueberhang, QByteArray("\"Rest\",\"1%\"\r\n"));
}

void TestKatalog::leereUndFehlendeDatei()
{
    QTemporaryDir dir;
    SortenTabelle t;
    t[1] = {"alt", "1%", "1"};
    // Starts at -1 so the test can see that the reader really sets the count, even when there is
    // no file.
    int n = -1;
    // A missing file is reported as Fehlt, yet the rows are still cleared: row 1 loses its old
    // content.
    QCOMPARE(katalogDateiLesen(dir.filePath("fehlt.txt"), t, &n), Lesestand::Fehlt);
    QCOMPARE(n, 0);
    QVERIFY(!t[1].gefuellt());

    QFile leer(dir.filePath("leer.txt"));
    QVERIFY(leer.open(QIODevice::WriteOnly));
    leer.close();
    t[1] = {"alt", "1%", "1"};
    // An empty file counts as read, clears the table and does not set dateiUnlesbar.
    QCOMPARE(katalogDateiLesen(leer.fileName(), t, &n), Lesestand::Gelesen);
    QCOMPARE(n, 0);
    QVERIFY(!t[1].gefuellt());
    QVERIFY(!t.dateiUnlesbar);
}

void TestKatalog::seltsameDateien_data()
{
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("prozent1");
    QTest::addColumn<QString>("menge1");

    QTest::newRow("nur LF") << QByteArray("\"A\",\"5%\",\"1\"\n\"B\",\"6%\",\"2\"\n") << QStringList{"A", "B"}
                            << "5%"
                            << "1";
    // A lone CR separates lines as well.
    QTest::newRow("nur CR") << QByteArray("\"A\",\"5%\",\"1\"\r\"B\",\"6%\",\"2\"") << QStringList{"A", "B"}
                            << "5%"
                            << "1";
    // Empty lines and lines of blanks take no row, so B ends up in row 2.
    QTest::newRow("Leerzeilen") << QByteArray(
        "\r\n\"A\",\"5%\",\"1\"\r\n\r\n  \r\n\"B\",\"6%\",\"2\"\r\n\r\n")
                                << QStringList{"A", "B"} << "5%"
                                << "1";
    QTest::newRow("letzte Zeile ohne Ende") << QByteArray("\"A\",\"5%\",\"1\"") << QStringList{"A"} << "5%"
                                            << "1";
    // A file that ends inside a quoted field keeps what was read of that field.
    QTest::newRow("abgeschnitten im Feld") << QByteArray("\"A\",\"5%\",\"10") << QStringList{"A"} << "5%"
                                           << "10";
    // Missing fields are read as empty.
    QTest::newRow("nur ein Feld") << QByteArray("\"A\"\r\n") << QStringList{"A"} << ""
                                  << "";
    // Unquoted fields lose the blanks around them.
    QTest::newRow("ohne Anführungszeichen") << QByteArray("Bier , 5% ,500\r\n") << QStringList{"Bier"} << "5%"
                                            << "500";
    // A quote that is never closed takes the commas into the one field, but not the line end.
    QTest::newRow("halb in Anführungszeichen")
        << QByteArray("\"Bier,5%,500\r\n") << QStringList{"Bier,5%,500"} << ""
        << "";
    // A quote inside an unquoted field is dropped, and the commas still split the fields.
    QTest::newRow("Anführungszeichen mitten im Feld")
        << QByteArray("Bi\"er,5%,500\r\n") << QStringList{"Bier"} << "5%"
        << "500";
    // Anything between a closing quote and the next comma or line end is ignored.
    QTest::newRow("Müll nach dem Feld")
        << QByteArray("\"A\"xy,\"5%\"  ,\"1\"zz\r\n") << QStringList{"A"} << "5%"
        << "1";
    QTest::newRow("vier Felder") << QByteArray("\"A\",\"5%\",\"1\",\"mehr\"\r\n") << QStringList{"A"} << "5%"
                                 << "1";
    // The length of 20 is given so that the \0 and everything after it stay in the data. The bytes
    // 0x81 and 0x8D have no Windows-1252 character, and they come back as the code points of the
    // same value.
    QTest::newRow("Nullbytes und Binärmüll")
        << QByteArray("\"A\0B\",\"\x01\x02\",\"\xff\"\r\n\x81\x8d\r\n", 20)
        << QStringList{QString::fromUtf16(u"A\0B", 3), QString::fromUtf16(u"\x81\x8d")}
        << QString::fromUtf16(u"\x01\x02") << QString::fromUtf16(u"ÿ");
}

void TestKatalog::seltsameDateien()
{
    QFETCH(QByteArray, daten);
    QFETCH(QStringList, namen);
    QFETCH(QString, prozent1);
    QFETCH(QString, menge1);

    SortenTabelle t;
    // The count must match the expected names, so blank lines and junk do not count as rows.
    QCOMPARE(katalogAusDaten(daten, t), namen.size());
    // The global scope is needed because the local variable namen from QFETCH hides the helper.
    QCOMPARE(::namen(t), namen);
    QCOMPARE(t[1].Prozent, prozent1);
    QCOMPARE(t[1].Menge, menge1);

    // Whatever was read, writing it and reading it again gives the same table.
    QVERIFY(!nichtSpeicherbaresZeichen(t).has_value());
    SortenTabelle wieder;
    katalogAusDaten(katalogDaten(t), wieder);
    for (int z = 1; z <= SortenTabelle::Zeilen; ++z)
        if (t[z].gefuellt())
            QCOMPARE(wieder[z], t[z]);
}

void TestKatalog::erneutesLesenLeertRestzeilen()
{
    SortenTabelle t;
    katalogAusDaten(katalogZeilen({{"A", "1%", "1"}, {"B", "2%", "2"}, {"C", "3%", "3"}}), t);
    // Reading again into a used table clears the rows the new data does not reach, so row 3 is
    // back to its default.
    katalogAusDaten(katalogZeilen({{"A", "1%", "1"}, {"B", "2%", "2"}}), t);
    QCOMPARE(t[3], Sortenzeile{});
    QCOMPARE(namen(t), QStringList({"A", "B"}));
}

void TestKatalog::nichtSpeicherbareZeichen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("zeichen");

    // Umlauts, the euro sign, commas and percent signs can be stored; quotes, CR, LF and
    // characters outside the code page cannot.
    QTest::newRow("harmlos") << "Kölsch, 5% & mehr €"
                             << "";
    QTest::newRow("Anführungszeichen") << "Bier \"hell\""
                                       << "\"";
    QTest::newRow("Zeilenumbruch") << "A\nB"
                                   << "\n";
    QTest::newRow("Wagenrücklauf") << "A\rB"
                                   << "\r";
    QTest::newRow("kyrillisch") << "Водка"
                                << "В";
    QTest::newRow("nach harmlosen Zeichen") << "Äpfel Ł"
                                            << "Ł";
    // The check works on UTF-16 units, so an emoji is reported by its first surrogate, 0xD83C.
    QTest::newRow("Emoji") << QString::fromUtf8("Bier 🍺") << QString(QChar(0xD83C));
}

void TestKatalog::nichtSpeicherbareZeichen()
{
    QFETCH(QString, text);
    QFETCH(QString, zeichen);
    const auto gefunden = nichtSpeicherbaresZeichen(text);
    QCOMPARE(gefunden ? QString(*gefunden) : QString(), zeichen);
    if (gefunden) {
        // Each refused character comes with a message saying it cannot be saved in the catalogue
        // file.
        const QString meldung = zeichenMeldung(*gefunden);
        QVERIFY(meldung.contains(QStringLiteral("nicht in der Sortendatei gespeichert")));
    }
}

void TestKatalog::nichtSpeicherbaresZeichenDerTabelle()
{
    SortenTabelle t;
    t[1] = {"Kölsch", "5%", "200"};
    t[2] = {QString(), "Ł", "\""}; // no name: never written, so never refused
    t[3] = {"Wodka", "40%", "20 ml"};
    // Rows 1 to 3 hold only storable text, and row 2 with its quote has no name, so nothing is
    // reported.
    QCOMPARE(nichtSpeicherbaresZeichen(t), std::nullopt);
    t[4] = {"Sake", "15%", QString::fromUtf8("180 ml 酒")};
    // Rows are checked in order, so after the quote goes into row 3 it is the one reported, ahead
    // of the character in row 4.
    QCOMPARE(nichtSpeicherbaresZeichen(t), std::optional<QChar>(QChar(0x9152)));
    t[3].Prozent = QStringLiteral("40\"");
    QCOMPARE(nichtSpeicherbaresZeichen(t), std::optional<QChar>(u'"'));

    // The writer refuses such a table itself, before it touches the file.
    QTemporaryDir dir;
    // Writing is refused with a message that names the quote, and the folder stays empty: no file,
    // not even a temporary one.
    const auto fehler = katalogDateiSchreiben(dir.filePath("AlkoholSorten.txt"), t);
    QVERIFY(fehler && fehler->contains(QStringLiteral("Anführungszeichen")));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestKatalog::schreibenErsetztDateiGanz()
{
    QTemporaryDir dir;
    const QString datei = dir.filePath("AlkoholSorten.txt");
    {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A file much longer than the new content shows that writing leaves no old tail behind.
        f.write(QByteArray(5000, 'x'));
    }
    SortenTabelle t;
    t[1] = {"Bier", "5%", "500"};
    // A successful write returns no error message.
    QCOMPARE(katalogDateiSchreiben(datei, t), std::nullopt);
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), katalogZeilen({{"Bier", "5%", "500"}}));
}

void TestKatalog::unlesbareDateiWirdNichtUeberschrieben()
{
    // A file that is there but cannot be read must not be replaced by the
    // few kinds the user adds afterwards.
    SortenTabelle t;
    // Set as the reader would for a file it could not read.
    t.dateiUnlesbar = true;
    t[1] = {"Neu", "5%", "500"};
    QTemporaryDir dir;
    const QString datei = dir.filePath("AlkoholSorten.txt");
    const auto fehler = katalogDateiSchreiben(datei, t);
    QVERIFY(fehler && fehler->contains(QStringLiteral("nicht gelesen")));
    // The refusal happens before anything is created.
    QVERIFY(!QFile::exists(datei));

    // A directory under the catalogue's name cannot be read either.
    QVERIFY(QDir(dir.path()).mkdir("AlkoholSorten.txt"));
    SortenTabelle gelesen;
    // A directory under the file's name is reported as Unlesbar and flags the table too.
    QCOMPARE(katalogDateiLesen(datei, gelesen), Lesestand::Unlesbar);
    QVERIFY(gelesen.dateiUnlesbar);
}

void TestKatalog::welcheDatei_data()
{
    QTest::addColumn<bool>("meinOrdner");
    QTest::addColumn<bool>("beschreibbar");
    QTest::addColumn<bool>("eigeneDatei");
    QTest::addColumn<bool>("unterUsr");
    QTest::addColumn<Katalogort>("lesen");
    QTest::addColumn<Katalogort>("speichern");

    // Reading and saving stay in the program folder unless it is someone else's and not writable;
    // reading moves to the user's folder only when the user already has a file there. Under /usr,
    // saving goes to the user's folder even when the folder is writable as root.
    const auto P = Katalogort::Programmordner, B = Katalogort::Benutzerordner;
    QTest::newRow("eigener Ordner, beschreibbar") << true << true << false << false << P << P;
    QTest::newRow("eigener Ordner, schreibgeschützt") << true << false << true << false << P << P;
    QTest::newRow("fremder Ordner, beschreibbar") << false << true << true << false << P << P;
    QTest::newRow("fremder Ordner, ohne eigene Datei") << false << false << false << false << P << B;
    QTest::newRow("fremder Ordner, mit eigener Datei") << false << false << true << false << B << B;
    QTest::newRow("unter /usr, als root") << true << true << false << true << P << B;
}

void TestKatalog::welcheDatei()
{
    QFETCH(bool, meinOrdner);
    QFETCH(bool, beschreibbar);
    QFETCH(bool, eigeneDatei);
    QFETCH(bool, unterUsr);
    QFETCH(Katalogort, lesen);
    QFETCH(Katalogort, speichern);
    const Katalogwahl wahl = katalogWahl({meinOrdner, beschreibbar, eigeneDatei, unterUsr});
    QCOMPARE(wahl.lesen, lesen);
    QCOMPARE(wahl.speichern, speichern);
}

// Where the user's own catalogue lives, from HOME and XDG_DATA_HOME ("-"
// for unset), or why there is none: relative and empty values count as
// unset, nothing under /usr (but /usr/local) or in the program's folder
// is ever the user's, and a folder whose name is no UTF-8 is the one its
// bytes name, shown with those bytes written out. The values are set as
// Latin-1, so that a row can hold such a byte.
void TestKatalog::datenordner_data()
{
    // XDG_DATA_HOME, HOME, the folder expected, part of the reason there is none.
    QTest::addColumn<QStringList>("fall");
    QTest::newRow("XDG_DATA_HOME") << QStringList{"/tmp/daten", "/tmp/heim", "/tmp/daten/promille", ""};
    QTest::newRow("XDG nicht UTF-8") << QStringList{"/tmp/Pr\u00f6mille", "/tmp/heim",
                                                    "/tmp/Pr\\xF6mille/promille", ""};
    QTest::newRow("XDG relativ") << QStringList{"daten", "/tmp/heim", "/tmp/heim/.local/share/promille", ""};
    QTest::newRow("XDG leer") << QStringList{"", "/tmp/heim", "/tmp/heim/.local/share/promille", ""};
    QTest::newRow("ohne HOME") << QStringList{"-", "-", "", "HOME"};
    QTest::newRow("HOME leer, XDG relativ") << QStringList{"daten", "", "", "HOME"};
    QTest::newRow("HOME ist /") << QStringList{"-", "/", "/.local/share/promille", ""};
    QTest::newRow("unter /usr") << QStringList{"/usr/lib", "/tmp/heim", "", "unter /usr"};
    QTest::newRow("/usr/local") << QStringList{"/usr/local/share", "/tmp/heim", "/usr/local/share/promille",
                                               ""};
    QTest::newRow("im Programmordner")
        << QStringList{"/tmp/promille-programm", "/tmp/heim", "", "des Programms"};
    // Windows: "Local AppData", unused, the folder expected, part of the reason.
    QTest::newRow("Windows: Local AppData")
        << QStringList{"C:\\promille-daten", "", "C:\\promille-daten\\promille", ""};
    QTest::newRow("Windows: Local AppData relativ")
        << QStringList{"AppData\\Local", "", "", "nicht als vollständiger Pfad"};
    QTest::newRow("Windows: Local AppData ohne Laufwerk")
        << QStringList{"\\Daten", "", "", "nicht als vollständiger Pfad"};
}

void TestKatalog::datenordner()
{
    QFETCH(QStringList, fall);
    // The data tag decides which rows belong to Windows, so one table serves both platforms.
    const bool windowsZeile = QByteArray(QTest::currentDataTag()).startsWith("Windows");
#ifdef Q_OS_WIN
    if (!windowsZeile)
        QSKIP("HOME und XDG_DATA_HOME gelten unter Windows nicht; dort ist der Datenordner %LOCALAPPDATA%.");
    // Changes the registry value only until the end of the test function.
    const LocalAppData lokal(fall[0]);
#else
    if (windowsZeile)
        QSKIP("„Local AppData“ gibt es nur unter Windows.");
    const QByteArray altXdg = qgetenv("XDG_DATA_HOME"), altHome = qgetenv("HOME");
    // The guard restores both variables even when a QCOMPARE below fails and returns early.
    const auto zurueck = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", altXdg);
        qputenv("HOME", altHome);
    });
    for (const auto &[name, wert] : {std::pair{"XDG_DATA_HOME", fall[0]}, std::pair{"HOME", fall[1]}}) {
        if (wert == u"-")
            qunsetenv(name);
        else
            qputenv(name, wert.toLatin1());
    }
#endif
    // The expected folders end in "promille", so the application name must be set before the data
    // folder is worked out.
    QCoreApplication::setApplicationName(QStringLiteral("promille"));
    // The program folder given here is the one the "im Programmordner" row points XDG_DATA_HOME
    // at.
    const Datenordner ordner = ::datenordner(QStringLiteral("/tmp/promille-programm/"));
    // anzeigename shows bytes that are not UTF-8 written out, such as \xF6.
    QCOMPARE(anzeigename(ordner.pfad), fall[2]);
    // An expected reason only has to appear somewhere in mangel, and mangel is printed when the
    // check fails.
    QVERIFY2(fall[3].isEmpty() ? ordner.mangel.isEmpty() : ordner.mangel.contains(fall[3]),
             qPrintable(ordner.mangel));
}

// The row rules the windows rely on: which row a kind text names, which is
// the last one, what the list shows, where an add goes, where an edit
// finds the kind it loaded. "*" stands for a full table of 200 kinds.
void TestKatalog::zeilenregeln_data()
{
    QTest::addColumn<QStringList>("tabelle"); // rows 1, 2, ...; "" is a row without a name
    QTest::addColumn<QString>("regel");
    QTest::addColumn<QString>("text"); // name looked for, row added or loaded
    QTest::addColumn<int>("zeile");    // LetzteZeile for an add, the row loaded for an edit
    QTest::addColumn<int>("erwartet");

    // Row 3 has no name, so "Sekt" and the second "Bier" lie past the gap.
    const QStringList luecke{"Bier", "Wein", "", "Sekt", "Bier=330"};
    const QStringList voll{"*"};
    // Wahl stops at the first nameless row and returns the last exact match before it, or 0; case
    // and blanks must match.
    QTest::newRow("Wahl: die letzte gleiche") << QStringList{"Bier", "Wein", "Bier=330"} << "Wahl"
                                              << "Bier" << 0 << 3;
    QTest::newRow("Wahl: endet an der Lücke") << luecke << "Wahl"
                                              << "Sekt" << 0 << 0;
    QTest::newRow("Wahl: vor der Lücke") << luecke << "Wahl"
                                         << "Bier" << 0 << 1;
    QTest::newRow("Wahl: Groß/klein zählt") << luecke << "Wahl"
                                            << "bier" << 0 << 0;
    QTest::newRow("Wahl: Blanks zählen") << luecke << "Wahl"
                                         << "Bier " << 0 << 0;
    QTest::newRow("Wahl: leerer Text") << luecke << "Wahl"
                                       << "" << 0 << 0;
    // Laden searches all rows and returns the last exact match; an empty text finds the last
    // nameless row, or 0 in a full table.
    QTest::newRow("Laden: hinter der Lücke") << luecke << "Laden"
                                             << "Sekt" << 0 << 4;
    QTest::newRow("Laden: die letzte gleiche") << luecke << "Laden"
                                               << "Bier" << 0 << 5;
    QTest::newRow("Laden: Groß/klein zählt") << luecke << "Laden"
                                             << "bier" << 0 << 0;
    QTest::newRow("Laden: leerer Text, letzte leere Zeile") << luecke << "Laden"
                                                            << "" << 0 << 200;
    QTest::newRow("Laden: leerer Text, volle Tabelle") << voll << "Laden"
                                                       << "" << 0 << 0;
    // The last named row counts even when it lies past a gap; an empty table gives 0.
    QTest::newRow("letzte Zeile hinter der Lücke") << luecke << "letzte"
                                                   << "" << 0 << 5;
    QTest::newRow("letzte Zeile: leer") << QStringList{} << "letzte"
                                        << "" << 0 << 0;
    QTest::newRow("letzte Zeile: voll") << voll << "letzte"
                                        << "" << 0 << 200;
    QTest::newRow("Liste ohne Lücke") << luecke << "Liste"
                                      << "Bier,Wein,Sekt,Bier" << 0 << 0;
    // An add goes into the row after LetzteZeile, and into none (0) once that would be past row
    // 200.
    QTest::newRow("anfügen hinter LetzteZeile") << luecke << "anfügen"
                                                << "Met" << 5 << 6;
    QTest::newRow("anfügen in eine leere Tabelle") << QStringList{} << "anfügen"
                                                   << "Met" << 0 << 1;
    QTest::newRow("anfügen in Zeile 200") << voll << "anfügen"
                                          << "Met" << 199 << 200;
    QTest::newRow("anfügen, voll") << voll << "anfügen"
                                   << "Met" << 200 << 0;
    // geladeneZeile looks for the whole loaded row, amount included: at its old row, or where it
    // has moved up to; a changed amount or another kind gives 0.
    QTest::newRow("geladen: noch an ihrer Zeile") << luecke << "geladen"
                                                  << "Bier" << 1 << 1;
    QTest::newRow("geladen: nachgerückt") << QStringList{"Wein", "Bier"} << "geladen"
                                          << "Bier" << 3 << 2;
    QTest::newRow("geladen: die letzte gleiche") << QStringList{"Bier", "Wein", "Bier"} << "geladen"
                                                 << "Bier" << 4 << 3;
    QTest::newRow("geladen: Menge geändert") << luecke << "geladen"
                                             << "Bier=250" << 5 << 0;
    QTest::newRow("geladen: andere Sorte an ihrer Zeile") << QStringList{"Wein", "Met"} << "geladen"
                                                          << "Bier" << 2 << 0;
    QTest::newRow("geladen: leere Zeile belegt") << voll << "geladen"
                                                 << "=" << 200 << 0;
}

void TestKatalog::zeilenregeln()
{
    QFETCH(QStringList, tabelle);
    QFETCH(QString, regel);
    QFETCH(QString, text);
    QFETCH(int, zeile);
    QFETCH(int, erwartet);

    SortenTabelle t;
    // "*" fills all 200 rows from kinds(200); otherwise entry z goes into row z + 1, with "" as an
    // empty row.
    if (tabelle == QStringList{"*"})
        katalogAusDaten(kinds(200), t);
    else
        for (int z = 0; z < tabelle.size(); ++z)
            t[z + 1] = tabelle[z].isEmpty() ? Sortenzeile{} : sorte(tabelle[z]);
    // A copy kept to prove below that the rules only read the table.
    const SortenTabelle vorher = t;

    if (regel == u"Wahl")
        QCOMPARE(sorteFinden(t, text, Suchregel::BisZurLuecke), erwartet);
    else if (regel == u"Laden")
        QCOMPARE(sorteFinden(t, text, Suchregel::GanzeTabelle), erwartet);
    else if (regel == u"letzte")
        QCOMPARE(letzteZeile(t), erwartet);
    else if (regel == u"Liste")
        QCOMPARE(sortenNamen(t), text.split(u','));
    else if (regel == u"geladen")
        QCOMPARE(geladeneZeile(t, zeile, text == u"=" ? Sortenzeile{} : sorte(text)), erwartet);
    else {
        QCOMPARE(sorteAnfuegen(t, zeile, sorte(text)), erwartet);
        if (erwartet) {
            QCOMPARE(t[erwartet], sorte(text));
            // The added row is put back as it was, so the loop below checks that no other row
            // changed.
            t[erwartet] = vorher[erwartet];
        }
    }
    // Only an add changes the table, and only its one row.
    for (int z = 1; z <= SortenTabelle::Zeilen; ++z)
        QCOMPARE(t[z], vorher[z]);
}

QTEST_GUILESS_MAIN(TestKatalog)
#include "tst_katalog.moc"
