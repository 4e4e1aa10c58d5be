// The law text as data: the seventeen pieces with their runs of blanks, the
// caption of 1644 characters made of them, and the display form with its lines.
#include "info/gesetztext.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The statute's table: each piece's words and the run of blanks after it.
const struct
{
    // UTF-8 bytes, so the umlauts and § are decoded with QString::fromUtf8 before they are
    // compared with the program's pieces.
    const char *text;
    // Blanks that follow the piece. Only the last piece has 0, so the joined text ends on its
    // final word.
    int leerzeichen;
} Tabelle[] = {
    {"JuSchG § 9 Alkoholische Getränke", 72},
    {"(1) In Gaststätten, Verkaufsstellen oder sonst in der Öffentlichkeit dürfen", 148},
    {"1.", 2},
    {"Branntwein, branntweinhaltige Getränke oder Lebensmittel, die Branntwein", 4},
    {"in nicht nur geringfügiger Menge enthalten, an Kinder und Jugendliche,", 21},
    {"2.", 2},
    {"andere alkoholische Getränke an Kinder und Jugendliche unter 16 Jahrenweder "
     "abgegeben noch darf ihnen der Verzehr gestattet werden.",
     169},
    {"(2) Absatz 1 Nr. 2 gilt nicht, wenn Jugendliche von einer "
     "personensorgeberechtigten Person begleitet werden.",
     45},
    {"(3) In der Öffentlichkeit dürfen alkoholische Getränke nicht in Automaten "
     "angeboten werden. Dies gilt nicht, wenn ein Automat",
     46},
    {"1.", 2},
    {"an einem für Kinder und Jugendliche unzugänglichen Ort aufgestellt ist", 4},
    {"oder", 5},
    {"2.", 2},
    {"in einem gewerblich genutzten Raum aufgestellt und durch technische", 4},
    {"Vorrichtungen oder durch ständige Aufsicht sichergestellt ist, dass Kinder", 4},
    {"und Jugendliche alkoholische Getränke nicht entnehmen können.", 165},
    {"§ 20 Nr. 1 des Gaststättengesetzes bleibt unberührt.", 0},
};

// The program's pieces with their runs of blanks as one text.
QString gesetzText()
{
    QString text;
    // Pieces are appended in order with nothing between them but their run of blanks. The runs add
    // up to 695, so the seventeen texts must come to 949 characters to reach the 1644 checked in
    // laenge.
    for (const GesetzStueck &stueck : gesetzStuecke())
        text += stueck.text + QString(stueck.leerzeichen, u' ');
    return text;
}

QStringList woerter(const QString &text)
{
    // Any run of whitespace, newlines included, separates words, and empty entries are dropped. So
    // "  a  b\nc " gives a, b, c, however the spacing was produced.
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

class TestGesetztext : public QObject
{
    Q_OBJECT

private slots:
    void laenge();
    void stuecke();
    void zeilen_data();
    void zeilen();
    void zeilenOhneRaender();
    void gleicheWoerter();
};

void TestGesetztext::laenge()
{
    // QString::size counts UTF-16 units, in which ä, ö, ü, ß and § each count as one.
    QCOMPARE(gesetzText().size(), 1644);
}

void TestGesetztext::stuecke()
{
    const QList<GesetzStueck> &stuecke = gesetzStuecke();
    // Counts are compared first, so the loop below indexes Tabelle only within its bounds.
    QCOMPARE(stuecke.size(), qsizetype(std::size(Tabelle)));
    for (qsizetype i = 0; i < stuecke.size(); ++i) {
        QCOMPARE(stuecke[i].text, QString::fromUtf8(Tabelle[i].text));
        QCOMPARE(stuecke[i].leerzeichen, Tabelle[i].leerzeichen);
    }
}

void TestGesetztext::zeilen_data()
{
    // A zero-based index into the nine display lines, with the text that line must start with and
    // end with.
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("anfang");
    QTest::addColumn<QString>("ende");

    QTest::newRow("Überschrift") << 0 << "JuSchG § 9"
                                 << "Alkoholische Getränke";
    QTest::newRow("Absatz 1") << 1 << "(1) In Gaststätten"
                              << "Öffentlichkeit dürfen";
    QTest::newRow("Absatz 1 Nr. 1") << 2 << "1. Branntwein,"
                                    << "an Kinder und Jugendliche,";
    QTest::newRow("Absatz 1 Nr. 2") << 3 << "2. andere alkoholische"
                                    << "gestattet werden.";
    QTest::newRow("Absatz 2") << 4 << "(2) Absatz 1 Nr. 2"
                              << "Person begleitet werden.";
    QTest::newRow("Absatz 3") << 5 << "(3) In der Öffentlichkeit"
                              << "wenn ein Automat";
    // This line ends with "oder", the separate piece that follows it in the table. So an item's
    // text and a short piece after it can share one display line.
    QTest::newRow("Absatz 3 Nr. 1") << 6 << "1. an einem"
                                    << "aufgestellt ist oder";
    QTest::newRow("Absatz 3 Nr. 2") << 7 << "2. in einem"
                                    << "nicht entnehmen können.";
    QTest::newRow("Schlusssatz") << 8 << "§ 20 Nr. 1"
                                 << "bleibt unberührt.";
}

void TestGesetztext::zeilen()
{
    QFETCH(int, zeile);
    QFETCH(QString, anfang);
    QFETCH(QString, ende);

    // A trailing newline would add an empty tenth entry and fail both the count here and the
    // non-empty check in zeilenOhneRaender.
    const QStringList zeilen = gesetzZeilen().split(u'\n');
    QCOMPARE(zeilen.size(), 9);
    // The line itself is the failure message, so a mismatch shows what the display actually holds.
    QVERIFY2(zeilen[zeile].startsWith(anfang), qPrintable(zeilen[zeile]));
    QVERIFY2(zeilen[zeile].endsWith(ende), qPrintable(zeilen[zeile]));
}

void TestGesetztext::zeilenOhneRaender()
{
    // Inside a line only single blanks; the runs are gone, not moved.
    for (const QString &zeile : gesetzZeilen().split(u'\n')) {
        QVERIFY(!zeile.isEmpty());
        QVERIFY2(zeile.trimmed() == zeile, qPrintable(zeile));
        // With the trimmed check above, no double blank means each run became a single blank or a
        // line break.
        QVERIFY2(!zeile.contains(QStringLiteral("  ")), qPrintable(zeile));
    }
}

void TestGesetztext::gleicheWoerter()
{
    // Same words, same order: only the blanks between them differ.
    QCOMPARE(woerter(gesetzZeilen()), woerter(gesetzText()));
}

QTEST_APPLESS_MAIN(TestGesetztext)
#include "tst_info_gesetztext.moc"
