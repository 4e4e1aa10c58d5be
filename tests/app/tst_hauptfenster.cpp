// The main window driven like a user drives it: keys, clicks, message boxes.

#include "app/alk.h"
#include "app/frmalkohol.h"
#include "common/gui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#ifndef Q_OS_WIN
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

// Ten kinds, chosen so the window's special cases each have one: an empty amount, a percentage
// without "%", a decimal percentage, a name listed twice and names starting with an umlaut. The
// tests below rely on there being ten of them, on their order once sorted, and on "Bier" being 5%
// and 500.
const QByteArray Standardkatalog = katalogZeilen({
    {"Wein", "12%", "200"},
    {"Bier", "5%", "500"},
    {"Sekt", "11%", "100"},
    {"Ohne Menge", "40%", ""},
    {"Ohne Zeichen", "5", "330"},
    {"Dezimal", "4,5%", "330"},
    {"Doppelt", "1%", "1"},
    {"Doppelt", "2%", "2"},
    {"Küstennebel", "22%", "20"},
    {"äpfel", "6%", "250"},
});

// Chooses an entry of a combo box's list with the mouse, as a user would:
// open the list, click the entry.
void waehleMitMaus(QComboBox *liste, const QString &eintrag)
{
    // The entry is looked up before the popup opens, so a name missing from the list fails here
    // with the name as the message, not later as a click on nothing.
    const int index = liste->findText(eintrag, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(eintrag));
    liste->showPopup();
    QAbstractItemView *ansicht = liste->view();
    // The popup appears asynchronously, so QTRY_VERIFY polls until it is shown; a click sent
    // earlier would land on no row.
    QTRY_VERIFY(ansicht->isVisible());
    // visualRect is in the viewport's coordinates, which is why the click below goes to viewport()
    // and not to the view itself.
    const QRect feld = ansicht->visualRect(ansicht->model()->index(index, 0));
    QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, feld.center());
    // Waiting for the popup to close means the caller's next check already sees the fields the
    // choice filled in.
    QTRY_VERIFY(!ansicht->isVisible());
}

} // namespace

// Each slot below builds its own Programm and window, so no slot depends on what an earlier one
// typed or chose; only the locale set in initTestCase is shared.
class TestHauptfenster : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every slot. The German locale is what makes "0,33" a number and "0,99" the
    // product in anzahlMalEinzelmenge, and "72,5" a valid weight in gewichtBleibtZahl.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void startzustand();
    void pfadEndetMitEinemTrenner();
    void namenUndReihenfolge();
    void sortenlisteAlphabetischUndEinmal();
    void unsichereEigeneSortendatei();

    void meldungen_data();
    void meldungen();
    void enterDrueckenBerechnet();
    void typischeBenutzung();

    void sorteWaehlen_data();
    void sorteWaehlen();
    void sorteMitTastaturWaehlen();
    void luekeBeendetDieSuche();
    void tippenInSorteLeertProzent();
    void mengeFragen();
    void tabOeffnetKeineFrage();

    void anzahlMalEinzelmenge();
    void anzahlOhneZahl();
    void gewichtBleibtZahl_data();
    void gewichtBleibtZahl();
    void geschlechtRechnetNeu();
    void geschlechtMitTastatur();
    void geschlechtOhneGewicht();

    void prozentfeldBeimTippen();
    void prozentAendertErgebnisNicht();
};

void TestHauptfenster::startzustand()
{
    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();
    QCOMPARE(f->windowTitle(), QStringLiteral("Promilleberechnung"));
    // The factor starts at 0.7 to match Option1 being checked; geschlechtRechnetNeu shows that
    // Option2 gives 0.6.
    QCOMPARE(Alk::Faktor, 0.7);
    QCOMPARE(f->Prozent->text(), QStringLiteral("%"));
    QCOMPARE(f->Anz->currentText(), QStringLiteral("0"));
    // Only the count, the last text and the first item's data are pinned here, not every entry in
    // between.
    QCOMPARE(f->Anz->count(), 20);
    QCOMPARE(f->Anz->itemText(19), QStringLiteral("20"));
    QCOMPARE(f->Anz->itemData(0).toInt(), 0);
    QVERIFY(f->Label1->text().isEmpty());
    QVERIFY(f->Menge->text().isEmpty());
    QVERIFY(f->Masse->text().isEmpty());
    QVERIFY(f->Sorte->currentText().isEmpty());
    QVERIFY(f->Option1->isChecked());
    QVERIFY(!f->Option2->isChecked());
    QVERIFY(f->Einzelmenge.isEmpty());
    // Ten, the same as the number of kinds in Standardkatalog.
    QCOMPARE(Alk::LetzteZeile, 10);
    QCOMPARE(f->palette().color(QPalette::Window), QColor(192, 255, 255));
    // The expected text depends on whether the Marlett family is installed, so the check holds on
    // machines with and without it.
    QCOMPARE(f->Label10->text(),
             QString::fromUtf8(QFontDatabase::hasFamily(QStringLiteral("Marlett")) ? "r" : "×"));
    QVERIFY(!f->Picture1->pixmap().isNull());
    QVERIFY(!f->windowIcon().isNull());
}

// Every frmAlkohol constructor writes the shared Alk::Pfad, so each check below has to come
// straight after the window it is about.
void TestHauptfenster::pfadEndetMitEinemTrenner()
{
    Programm p;
    const QString sep = QDir::separator();
    QVERIFY(Alk::Pfad.endsWith(sep));
    // Exactly one trailing separator: it ends in one and not in two.
    QVERIFY(!Alk::Pfad.endsWith(sep + sep));

    // Started from a directory whose path already ends in the separator.
    frmAlkohol zweites(p.verzeichnis() + sep);
    // A directory that already ends in a separator gets native separators and no second separator.
    QCOMPARE(Alk::Pfad, QDir::toNativeSeparators(p.verzeichnis()) + sep);
    frmAlkohol wurzel(QDir::rootPath()); // "C:/" on Windows
    // The root path already ends in its separator; nothing is added to it.
    QCOMPARE(Alk::Pfad, QDir::toNativeSeparators(QDir::rootPath()));
    // No directory to be had: no path at all, never the root's separator.
    frmAlkohol ohne{QString()};
    // An empty directory gives an empty path.
    QCOMPARE(Alk::Pfad, QString());
}

void TestHauptfenster::namenUndReihenfolge()
{
    Programm p;
    frmAlkohol *f = p.fenster();

    const QStringList namen = {"Sorte",  "cmdHinzu", "Prozent",  "Label1",   "cmdBerechnen", "Label2",
                               "Label3", "Label4",   "Menge",    "Label5",   "Option2",      "Label6",
                               "Label7", "Label8",   "Masse",    "Label9",   "Option1",      "Label10",
                               "Anz",    "Command1", "Command2", "Picture1", "Command3"};
    // findChild searches by objectName; QVERIFY2 prints the name that was not found.
    for (const QString &name : namen)
        QVERIFY2(f->findChild<QWidget *>(name), qPrintable(name));

    // Every control a screen reader lands on says what it is, in German.
    const QList<QPair<QWidget *, QString>> zugaenglich = {
        {f->Sorte, "Sorte"},         {f->Prozent, "Prozent"},      {f->Menge, "Menge"},
        {f->Masse, "Körpergewicht"}, {f->Anz, "Anzahl"},           {f->Option1, "männlich"},
        {f->Option2, "weiblich"},    {f->Picture1, "Info-Symbol"}, {f->cmdBerechnen, "Berechnen"},
        {f->cmdHinzu, "Hinzufügen"}, {f->Command1, "Bearbeiten"},  {f->Command2, "Info"},
        {f->Command3, "Gesetz"}};
    for (const auto &[widget, name] : zugaenglich)
        QCOMPARE(widget->accessibleName(), name);
    // Label1 shows the result, so it carries a description ("Promille") but no name.
    QVERIFY(f->Label1->accessibleName().isEmpty());
    QCOMPARE(f->Label1->accessibleDescription(), QStringLiteral("Promille"));
    QCOMPARE(f->Sorte->accessibleDescription(), QStringLiteral("Sorte"));
    QCOMPARE(f->Anz->accessibleDescription(), QStringLiteral("Anzahl"));
    // With Sorte as its buddy, Label2's mnemonic moves the focus to the kind list.
    QCOMPARE(f->Label2->buddy(), f->Sorte);

    // Tab walks the controls in the window's order.
    // The sex options are one stop, the selected option first in the chain:
    // Qt's Tab visits only the first of an exclusive group.
    const auto pruefeReihenfolge = [f](const QList<QWidget *> &reihenfolge) {
        // The walk starts at Sorte, so the first element of reihenfolge is taken as given and only
        // elements from index 1 on are compared.
        QWidget *w = f->Sorte;
        for (int i = 1; i < reihenfolge.size(); ++i) {
            // Widgets without Tab focus, widgets of other windows and widgets nested inside a
            // control, such as a combo box's own line edit, are skipped, so only the window's
            // direct controls count as stops.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || w->window() != f || w->parentWidget() != f);
            QCOMPARE(w->objectName(), reihenfolge[i]->objectName());
        }
    };
    // With Option1 checked, Option1 stands right after Menge and Option2 after Masse; checking
    // Option2 below swaps the two in the chain.
    pruefeReihenfolge({f->Sorte, f->cmdHinzu, f->Prozent, f->cmdBerechnen, f->Menge, f->Option1, f->Masse,
                       f->Option2, f->Anz, f->Command1, f->Command2, f->Command3});
    f->Option2->setChecked(true);
    pruefeReihenfolge({f->Sorte, f->cmdHinzu, f->Prozent, f->cmdBerechnen, f->Menge, f->Option2, f->Masse,
                       f->Option1, f->Anz, f->Command1, f->Command2, f->Command3});
}

void TestHauptfenster::sortenlisteAlphabetischUndEinmal()
{
    Programm p(Standardkatalog);
    QComboBox *sorte = p.fenster()->Sorte;
    const QStringList erwartet = {"äpfel",       "Bier",       "Dezimal",      "Doppelt", "Doppelt",
                                  "Küstennebel", "Ohne Menge", "Ohne Zeichen", "Sekt",    "Wein"};
    // Reads the entries afresh on each call, so the comparison after the refill sees the list as
    // it is then.
    auto eintraege = [sorte] {
        QStringList l;
        for (int i = 0; i < sorte->count(); ++i)
            l.append(sorte->itemText(i));
        return l;
    };
    QCOMPARE(eintraege(), erwartet);

    // A refill keeps what the user typed and lists every kind once.
    tippe(sorte, QStringLiteral("Bi"));
    // Read twice: if a refill appended rather than replaced, the list would hold twenty or thirty
    // entries instead of the ten expected, with "Doppelt" twice only because the catalogue has it
    // twice.
    Alk::SortenEinlesen();
    Alk::SortenEinlesen();
    QCOMPARE(eintraege(), erwartet);
    QCOMPARE(sorte->currentText(), QStringLiteral("Bi"));
}

// An installed copy whose user's own catalogue others may write: the list
// shows the installed kinds, and the user hears why, once.
void TestHauptfenster::unsichereEigeneSortendatei()
{
#ifdef Q_OS_WIN
    QSKIP("Die Rolle eines anderen Benutzers annehmen lässt sich nur unter POSIX.");
#else
    const passwd *nobody = getpwnam("nobody");
    // Taking on another user's effective uid needs root, and the user "nobody" has to exist.
    if (geteuid() != 0 || !nobody)
        QSKIP("Nur root kann als 'nobody' lesen, dem das Programmverzeichnis nicht gehört.");
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    Programm p(Standardkatalog);
    // Owner may read, write and enter; others may only read and enter, so "nobody" can read the
    // installed catalogue but not change it.
    QVERIFY(QFile::setPermissions(p.verzeichnis(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                      | QFile::ExeOther));
    QTemporaryDir daten;
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    // Pointing XDG_DATA_HOME at the temporary folder puts AppLocalDataLocation inside it; the
    // guard puts the old value back.
    qputenv("XDG_DATA_HOME", QFile::encodeName(daten.path()));
    // getgroups with a size of 0 only returns how many supplementary groups there are; the second
    // call fills them in for the guard to restore.
    std::vector<gid_t> gruppen(size_t(getgroups(0, nullptr)));
    QCOMPARE(getgroups(int(gruppen.size()), gruppen.data()), int(gruppen.size()));
    // seteuid(0) has to come first: while the effective uid is still nobody's, setegid and
    // setgroups would fail.
    const auto zurueck = qScopeGuard([&] {
        (void)!seteuid(0);
        (void)!setegid(0);
        (void)!setgroups(gruppen.size(), gruppen.data());
        qputenv("XDG_DATA_HOME", xdg);
    });
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QVERIFY(QDir().mkpath(ordner));
    QFile eigene(ordner + QStringLiteral("/AlkoholSorten.txt"));
    QVERIFY(eigene.open(QIODevice::WriteOnly));
    eigene.write(katalogZeilen({{"Met", "9%", "330"}}));
    eigene.close();
    // Read and write for owner and others: the user's own catalogue may be changed by anyone.
    QVERIFY(QFile::setPermissions(
        eigene.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    // Walks up from the file through its folders and changes the owner of each to nobody, stopping
    // once the path leaves the temporary folder; the temporary folder itself is the last one
    // changed.
    for (QString pfad = eigene.fileName(); pfad.startsWith(daten.path()); pfad = QFileInfo(pfad).path())
        QCOMPARE(chown(QFile::encodeName(pfad).constData(), uid, gid), 0);

    // Groups and group go first, while the effective uid is still root; after seteuid(uid) these
    // calls would no longer be allowed.
    QCOMPARE(setgroups(0, nullptr), 0);
    QCOMPARE(setegid(gid), 0);
    QCOMPARE(seteuid(uid), 0);
    // Changing the effective uid clears the dumpable flag on Linux, which leaves the process's
    // /proc entries owned by root.
    prctl(PR_SET_DUMPABLE, 1); // its own /proc/self for the held folders
    const QString text = naechsteMeldung([] { Alk::SortenEinlesen(); });
    // The message has to say both that the file is not used and that it is writable for all.
    QVERIFY2(text.contains(QStringLiteral("wird nicht verwendet"))
                 && text.contains(QStringLiteral("für alle")),
             qPrintable(text));
    // The list falls back to the ten installed kinds, without "Met".
    QCOMPARE(p.fenster()->Sorte->count(), 10);
    QCOMPARE(p.fenster()->Sorte->findText(QStringLiteral("Met")), -1);
    // A second read brings no message, so the user hears the reason only once.
    QVERIFY(naechsteMeldung([] { Alk::SortenEinlesen(); }).isNull());
#endif
}

void TestHauptfenster::meldungen_data()
{
    QTest::addColumn<QString>("prozent");
    QTest::addColumn<QString>("menge");
    QTest::addColumn<QString>("masse");
    QTest::addColumn<QString>("meldung");

    // Which message for which fields is the engine's (tst_rechnen); these
    // rows tell the three fields apart on their way to it.
    QTest::newRow("Menge fehlt") << "5%"
                                 << ""
                                 << ""
                                 << "Bitte füllen Sie die Box für die Menge korrekt aus";
    QTest::newRow("Gewicht fehlt") << "5%"
                                   << "500"
                                   << ""
                                   << "Bitte füllen Sie die Box für das Körpergewicht korrekt aus";
}

// Each row fills the three fields as given, clicks Berechnen and expects that row's message.
void TestHauptfenster::meldungen()
{
    QFETCH(QString, prozent);
    QFETCH(QString, menge);
    QFETCH(QString, masse);
    QFETCH(QString, meldung);

    Programm p;
    frmAlkohol *f = p.fenster();
    f->Prozent->setText(prozent);
    f->Menge->setText(menge);
    f->Masse->setText(masse);
    QCOMPARE(naechsteMeldung([&] { QTest::mouseClick(f->cmdBerechnen, Qt::LeftButton); }), meldung);
    // The message changes nothing in the window.
    QCOMPARE(f->Prozent->text(), prozent);
    QCOMPARE(f->Menge->text(), menge);
    QCOMPARE(f->Masse->text(), masse);
    QVERIFY(f->Label1->text().isEmpty());
}

void TestHauptfenster::enterDrueckenBerechnet()
{
    Programm p;
    frmAlkohol *f = p.fenster();
    // Return calculates from any of these controls, the combo boxes and the radio button included;
    // with every field empty the answer is always the general message.
    for (QWidget *feld : QList<QWidget *>{f->Prozent, f->Menge, f->Masse, f->Sorte, f->Anz, f->Option1}) {
        feld->setFocus();
        QCOMPARE(naechsteMeldung([&] { QTest::keyClick(feld, Qt::Key_Return); }),
                 QStringLiteral("Bitte füllen Sie die Boxen korrekt aus"));
    }
    // The keypad's Enter counts the same as Return.
    QCOMPARE(naechsteMeldung([&] { QTest::keyClick(f->Masse, Qt::Key_Enter, Qt::KeypadModifier); }),
             QStringLiteral("Bitte füllen Sie die Boxen korrekt aus"));

    // The box's title, icon and buttons are the program's.
    QString titel;
    // The message box runs modally inside keyClick below, so a timer started first is what reads
    // the open box and accepts it, which lets keyClick return. If no box opens within the 50 ms,
    // titel stays empty and the comparison fails.
    QTimer::singleShot(50, [&titel] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            titel = box->windowTitle() + u'|' + QString::number(box->icon()) + u'|'
                + QString::number(box->buttons().size());
            box->accept();
        }
    });
    QTest::keyClick(f->Masse, Qt::Key_Return);
    // Icon 0 is QMessageBox::NoIcon, and the box has a single button.
    QCOMPARE(titel, QStringLiteral("Kavorin|0|1"));
}

void TestHauptfenster::typischeBenutzung()
{
    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();

    waehleMitMaus(f->Sorte, QStringLiteral("Bier"));
    // Choosing a kind fills the percentage and the amount, and remembers the amount as the amount
    // per serving.
    QCOMPARE(f->Prozent->text(), QStringLiteral("5%"));
    QCOMPARE(f->Menge->text(), QStringLiteral("500"));
    QCOMPARE(f->Einzelmenge, QStringLiteral("500"));

    waehleMitMaus(f->Anz, QStringLiteral("2"));
    // Two servings of 500 give 1000, and choosing a count does not calculate.
    QCOMPARE(f->Menge->text(), QStringLiteral("1000"));
    QVERIFY(f->Label1->text().isEmpty());

    tippe(f->Masse, QStringLiteral("80"));
    QTest::keyClick(f->Masse, Qt::Key_Return);
    // The result is shown with a leading blank and a decimal point, not the German comma, despite
    // the German default locale.
    QCOMPARE(f->Label1->text(), QStringLiteral(" 0.7"));
    QCOMPARE(Alk::Anteil, 0.05);
    QCOMPARE(Alk::Gramm, 39.0);
}

void TestHauptfenster::sorteWaehlen_data()
{
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<QString>("prozent");
    QTest::addColumn<QString>("menge");
    QTest::addColumn<QString>("einzelmenge");

    QTest::newRow("Bier") << "Bier"
                          << "5%"
                          << "500"
                          << "500";
    QTest::newRow("Umlaut") << "Küstennebel"
                            << "22%"
                            << "20"
                            << "20";
    // A kind with no amount gives "0" in Menge but leaves the per-serving amount empty.
    QTest::newRow("ohne Menge") << "Ohne Menge"
                                << "40%"
                                << "0"
                                << "";
    // The stored "5" is shown as "5%": the sign is added.
    QTest::newRow("ohne Prozentzeichen") << "Ohne Zeichen"
                                         << "5%"
                                         << "330"
                                         << "330";
    // "4,5%" does not come out as a percentage: the field stays empty while the amount is still
    // taken.
    QTest::newRow("Dezimalprozent") << "Dezimal"
                                    << ""
                                    << "330"
                                    << "330";
}

void TestHauptfenster::sorteWaehlen()
{
    QFETCH(QString, sorte);
    QFETCH(QString, prozent);
    QFETCH(QString, menge);
    QFETCH(QString, einzelmenge);

    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();
    // Count and weight are set before the choice, so the amount seen afterwards shows that the
    // choice does not multiply by the count (500, not 1500) and does not calculate.
    f->Anz->setEditText(QStringLiteral("3"));
    f->Masse->setText(QStringLiteral("80"));
    waehleMitMaus(f->Sorte, sorte);
    QCOMPARE(f->Sorte->currentText(), sorte);
    QCOMPARE(f->Prozent->text(), prozent);
    QCOMPARE(f->Menge->text(), menge);
    QCOMPARE(f->Einzelmenge, einzelmenge);
    // Choosing a kind touches nothing else and calculates nothing.
    QCOMPARE(f->Anz->currentText(), QStringLiteral("3"));
    QCOMPARE(f->Masse->text(), QStringLiteral("80"));
    QVERIFY(f->Label1->text().isEmpty());
}

void TestHauptfenster::sorteMitTastaturWaehlen()
{
    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();
    f->Sorte->setFocus();
    // The list is alphabetical: "äpfel", then "Bier".
    QTest::keyClick(f->Sorte, Qt::Key_Down);
    QCOMPARE(f->Sorte->currentText(), QStringLiteral("äpfel"));
    QCOMPARE(f->Prozent->text(), QStringLiteral("6%"));
    QTest::keyClick(f->Sorte, Qt::Key_Down);
    QCOMPARE(f->Sorte->currentText(), QStringLiteral("Bier"));
    QCOMPARE(f->Prozent->text(), QStringLiteral("5%"));
    QCOMPARE(f->Menge->text(), QStringLiteral("500"));

    // Through the opened list with the keyboard.
    QTest::keyClick(f->Sorte, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(f->Sorte->view()->isVisible());
    QTest::keyClick(f->Sorte->view(), Qt::Key_Down);
    QTest::keyClick(f->Sorte->view(), Qt::Key_Return);
    QTRY_VERIFY(!f->Sorte->view()->isVisible());
    QCOMPARE(f->Sorte->currentText(), QStringLiteral("Dezimal"));
    QCOMPARE(f->Prozent->text(), QString());
    QCOMPARE(f->Menge->text(), QStringLiteral("330"));
}

void TestHauptfenster::luekeBeendetDieSuche()
{
    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();
    waehleMitMaus(f->Sorte, QStringLiteral("Bier"));
    // After this the second choice brings no kind: the percentage empties while amount and
    // per-serving amount keep Bier's 500.
    Alk::Sorten[3].Name.clear(); // row of "Sekt": kinds behind it are no longer found
    waehleMitMaus(f->Sorte, QStringLiteral("Küstennebel"));
    QCOMPARE(f->Prozent->text(), QString());
    QCOMPARE(f->Menge->text(), QStringLiteral("500"));
    QCOMPARE(f->Einzelmenge, QStringLiteral("500"));
}

void TestHauptfenster::tippenInSorteLeertProzent()
{
    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();
    waehleMitMaus(f->Sorte, QStringLiteral("Bier"));
    f->Sorte->lineEdit()->end(false);
    // Any typed change means no kind is chosen any more: the percentage empties, but the amount
    // from the earlier choice stays.
    tippe(f->Sorte, QStringLiteral("x"));
    QCOMPARE(f->Sorte->currentText(), QStringLiteral("Bierx"));
    QCOMPARE(f->Prozent->text(), QString());
    QCOMPARE(f->Menge->text(), QStringLiteral("500"));
    QCOMPARE(f->Einzelmenge, QStringLiteral("500"));
    // Leaving the field after typing a kind's full name is no choice either.
    f->Sorte->lineEdit()->selectAll();
    QTest::keyClicks(f->Sorte, QStringLiteral("Sekt"));
    // Typing a full name and leaving with Tab does not look the kind up.
    QTest::keyClick(f->Sorte, Qt::Key_Tab);
    QVERIFY(!f->Sorte->hasFocus());
    QCOMPARE(f->Sorte->currentText(), QStringLiteral("Sekt"));
    QCOMPARE(f->Prozent->text(), QString());
    QCOMPARE(f->Menge->text(), QStringLiteral("500"));
    QCOMPARE(f->Einzelmenge, QStringLiteral("500"));
    f->Sorte->setFocus();
    f->Sorte->lineEdit()->selectAll();
    QTest::keyClicks(f->Sorte, QStringLiteral("Bierx"));

    // Typed text never becomes a list entry, and is not completed.
    QCOMPARE(f->Sorte->count(), 10);
    // Backspace turns "Bierx" back into "Bier", a listed name, and still no kind is looked up.
    QTest::keyClick(f->Sorte, Qt::Key_Backspace);
    QCOMPARE(f->Sorte->currentText(), QStringLiteral("Bier"));
    QCOMPARE(f->Prozent->text(), QString());
}

void TestHauptfenster::mengeFragen()
{
    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();
    waehleMitMaus(f->Sorte, QStringLiteral("Bier"));

    // A mouse click on Menge asks for the amount in a dialog titled "Menge?"; the answer sets both
    // the amount and the per-serving amount.
    const QString titel =
        beantworteFrage([&] { QTest::mouseClick(f->Menge, Qt::LeftButton); }, QStringLiteral("330"));
    QCOMPARE(titel, QStringLiteral("Menge?"));
    QCOMPARE(f->Menge->text(), QStringLiteral("330"));
    QCOMPARE(f->Einzelmenge, QStringLiteral("330"));

    // With an empty answer and true, the amount stays 330 but the per-serving amount empties.
    beantworteFrage([&] { QTest::mouseClick(f->Menge, Qt::LeftButton); }, QString(), true);
    QCOMPARE(f->Menge->text(), QStringLiteral("330"));
    QVERIFY(f->Einzelmenge.isEmpty());

    // Any answer is taken as it stands; the count then cannot multiply it.
    beantworteFrage([&] { QTest::mouseClick(f->Menge, Qt::LeftButton); }, QStringLiteral("ein Glas"));
    QCOMPARE(f->Menge->text(), QStringLiteral("ein Glas"));
    // A count of 2 leaves a non-numeric amount untouched.
    waehleMitMaus(f->Anz, QStringLiteral("2"));
    QCOMPARE(f->Menge->text(), QStringLiteral("ein Glas"));
}

void TestHauptfenster::tabOeffnetKeineFrage()
{
    Programm p;
    frmAlkohol *f = p.fenster();
    f->Prozent->setFocus();
    // Two Tabs go from Prozent over Berechnen to Menge, in the order checked in
    // namenUndReihenfolge; reaching Menge by keyboard opens no dialog, only the click in
    // mengeFragen does.
    QTest::keyClick(f->Prozent, Qt::Key_Tab); // to "&Berechnen"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->Menge);
    QVERIFY(!QApplication::activeModalWidget());
    QTest::keyClicks(f->Menge, QStringLiteral("250"));
    QCOMPARE(f->Menge->text(), QStringLiteral("250"));
}

void TestHauptfenster::anzahlMalEinzelmenge()
{
    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();

    // Before any kind: the per-serving amount counts as 0.
    waehleMitMaus(f->Anz, QStringLiteral("2"));
    // 0 × 2 gives "0": the amount is written even with no kind chosen.
    QCOMPARE(f->Menge->text(), QStringLiteral("0"));

    waehleMitMaus(f->Sorte, QStringLiteral("Bier"));
    waehleMitMaus(f->Anz, QStringLiteral("3"));
    // Bier's 500 × 3 = 1500.
    QCOMPARE(f->Menge->text(), QStringLiteral("1500"));

    f->Anz->lineEdit()->selectAll();
    f->Anz->setFocus();
    QTest::keyClick(f->Anz, Qt::Key_1);
    // Each keystroke in the count recalculates: "1" gives 500 × 1, then "10" gives 500 × 10 =
    // 5000.
    QCOMPARE(f->Menge->text(), QStringLiteral("500"));
    QTest::keyClick(f->Anz, Qt::Key_0);
    QCOMPARE(f->Menge->text(), QStringLiteral("5000"));
    QVERIFY(f->Label1->text().isEmpty());
    QCOMPARE(f->Anz->currentText(), QStringLiteral("10"));

    // Leaving the count does not count again: the amount typed meanwhile stays.
    f->Menge->setText(QStringLiteral("750"));
    // The amount set while the count had the focus stays when the count loses it.
    QTest::keyClick(f->Anz, Qt::Key_Tab);
    QVERIFY(!f->Anz->hasFocus());
    QCOMPARE(f->Menge->text(), QStringLiteral("750"));

    // Regional format: German 0,33 × 3.
    beantworteFrage([&] { QTest::mouseClick(f->Menge, Qt::LeftButton); }, QStringLiteral("0,33"));
    waehleMitMaus(f->Anz, QStringLiteral("3"));
    QCOMPARE(f->Menge->text(), QStringLiteral("0,99"));
}

void TestHauptfenster::anzahlOhneZahl()
{
    Programm p(Standardkatalog);
    frmAlkohol *f = p.fenster();
    waehleMitMaus(f->Sorte, QStringLiteral("Bier"));
    f->Anz->setFocus();
    f->Anz->lineEdit()->selectAll();
    // An empty count and a count of "x" both leave the amount at Bier's 500.
    QTest::keyClick(f->Anz, Qt::Key_Delete);
    QCOMPARE(f->Menge->text(), QStringLiteral("500"));
    QTest::keyClicks(f->Anz, QStringLiteral("x"));
    QCOMPARE(f->Menge->text(), QStringLiteral("500"));
}

void TestHauptfenster::gewichtBleibtZahl_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("bleibt");

    QTest::newRow("Zahl") << "80"
                          << "80";
    QTest::newRow("Komma") << "72,5"
                           << "72,5";
    // A letter empties the whole field, not only the letter.
    QTest::newRow("Buchstabe") << "72a"
                               << "";
    QTest::newRow("Ziffer und Buchstabe") << "7a"
                                          << "";
    QTest::newRow("zehn Ziffern") << "1234567890"
                                  << "1234567890";
    // Ten digits are kept, eleven empty the field.
    QTest::newRow("elf Ziffern") << "12345678901"
                                 << "";
    // The typed "-" is not kept, while the "5" after it is.
    QTest::newRow("Minus allein ist noch keine Zahl") << "-5"
                                                      << "5";
    QTest::newRow("Blank") << " "
                           << "";
}

void TestHauptfenster::gewichtBleibtZahl()
{
    QFETCH(QString, getippt);
    QFETCH(QString, bleibt);
    Programm p;
    frmAlkohol *f = p.fenster();
    tippe(f->Masse, getippt);
    QCOMPARE(f->Masse->text(), bleibt);
    // Typing a weight never calculates.
    QVERIFY(f->Label1->text().isEmpty());
}

void TestHauptfenster::geschlechtRechnetNeu()
{
    Programm p;
    frmAlkohol *f = p.fenster();
    f->Prozent->setText(QStringLiteral("5%"));
    f->Menge->setText(QStringLiteral("500"));
    f->Masse->setText(QStringLiteral("80"));

    // Clicking a sex option stores its factor and calculates again when the fields are filled: "
    // 0.41" with 0.6, " 0.35" with 0.7.
    QTest::mouseClick(f->Option2, Qt::LeftButton);
    QCOMPARE(Alk::Faktor, 0.6);
    QCOMPARE(f->Label1->text(), QStringLiteral(" 0.41"));
    QTest::mouseClick(f->Option1, Qt::LeftButton);
    QCOMPARE(Alk::Faktor, 0.7);
    QCOMPARE(f->Label1->text(), QStringLiteral(" 0.35"));

    // "%" alone is no percentage: the factor is stored, nothing calculated.
    f->Label1->clear();
    f->Prozent->setText(QStringLiteral("%"));
    QTest::mouseClick(f->Option2, Qt::LeftButton);
    QCOMPARE(Alk::Faktor, 0.6);
    QVERIFY(f->Label1->text().isEmpty());
}

void TestHauptfenster::geschlechtMitTastatur()
{
    Programm p;
    frmAlkohol *f = p.fenster();
    f->Prozent->setText(QStringLiteral("5%"));
    f->Menge->setText(QStringLiteral("500"));
    f->Masse->setText(QStringLiteral("80"));
    f->Option1->setFocus();
    // The arrow keys move the check inside the group and calculate just as the clicks do.
    QTest::keyClick(f->Option1, Qt::Key_Right);
    QVERIFY(f->Option2->isChecked());
    QCOMPARE(f->Label1->text(), QStringLiteral(" 0.41"));
    QTest::keyClick(f->Option2, Qt::Key_Left);
    QVERIFY(f->Option1->isChecked());
    QCOMPARE(f->Label1->text(), QStringLiteral(" 0.35"));
}

void TestHauptfenster::geschlechtOhneGewicht()
{
    Programm p;
    frmAlkohol *f = p.fenster();
    f->Prozent->setText(QStringLiteral("5%"));
    f->Menge->setText(QStringLiteral("500"));
    // Without a weight the click shows no message and no result, but the factor it stores is used
    // once a weight is given: the click on Berechnen shows the 0.6 result.
    QCOMPARE(naechsteMeldung([&] { QTest::mouseClick(f->Option2, Qt::LeftButton); }), QString());
    QVERIFY(f->Label1->text().isEmpty());
    tippe(f->Masse, QStringLiteral("80"));
    QTest::mouseClick(f->cmdBerechnen, Qt::LeftButton);
    QCOMPARE(f->Label1->text(), QStringLiteral(" 0.41"));
}

void TestHauptfenster::prozentfeldBeimTippen()
{
    Programm p;
    frmAlkohol *f = p.fenster();
    QLineEdit *prozent = f->Prozent;
    prozent->setFocus();

    // Digits typed before the "%" are left alone, caret and all.
    prozent->setCursorPosition(0);
    // With the caret at 0, digits go in front of the "%" and the caret moves along with them to
    // position 2.
    QTest::keyClick(prozent, Qt::Key_4);
    QCOMPARE(prozent->text(), QStringLiteral("4%"));
    QTest::keyClick(prozent, Qt::Key_5);
    QCOMPARE(prozent->text(), QStringLiteral("45%"));
    QCOMPARE(prozent->cursorPosition(), 2);

    // Behind the "%" the text is no percentage: the field empties.
    prozent->setText(QStringLiteral("%"));
    QCOMPARE(prozent->text(), QString());
    QTest::keyClick(prozent, Qt::Key_7);
    QCOMPARE(prozent->text(), QStringLiteral("7%"));
    prozent->end(false);
    // A digit after the "%" empties the field.
    QTest::keyClick(prozent, Qt::Key_5);
    QCOMPARE(prozent->text(), QString());

    // 10% with a 0 typed before the "%" is 100%; another digit is too much.
    prozent->setText(QStringLiteral("10%"));
    prozent->setCursorPosition(2);
    QTest::keyClick(prozent, Qt::Key_0);
    // "100%" is still allowed; a fourth digit ("1000%") empties the field.
    QCOMPARE(prozent->text(), QStringLiteral("100%"));
    prozent->setCursorPosition(3);
    QTest::keyClick(prozent, Qt::Key_0);
    QCOMPARE(prozent->text(), QString());

    // Deleting the digits of "5%" leaves "%" alone, which empties the field.
    prozent->setText(QStringLiteral("5%"));
    prozent->setCursorPosition(1);
    // Removing the "5" leaves "%", which is emptied just as when it is set.
    QTest::keyClick(prozent, Qt::Key_Backspace);
    QCOMPARE(prozent->text(), QString());
}

void TestHauptfenster::prozentAendertErgebnisNicht()
{
    Programm p;
    frmAlkohol *f = p.fenster();
    f->Prozent->setText(QStringLiteral("5%"));
    f->Menge->setText(QStringLiteral("500"));
    f->Masse->setText(QStringLiteral("80"));
    QTest::mouseClick(f->cmdBerechnen, Qt::LeftButton);
    QCOMPARE(f->Label1->text(), QStringLiteral(" 0.35"));
    f->Prozent->setCursorPosition(0);
    // Editing the percentage after a calculation does not recalculate: "15%" stands beside the old
    // " 0.35".
    tippe(f->Prozent, QStringLiteral("1"));
    QCOMPARE(f->Prozent->text(), QStringLiteral("15%"));
    QCOMPARE(f->Label1->text(), QStringLiteral(" 0.35"));
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
