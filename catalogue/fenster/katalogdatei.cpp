#include "catalogue/fenster/katalogdatei.h"

#include "catalogue/dateisystem/dateizugang.h"
#include "catalogue/dateisystem/datenordner.h"
#include "catalogue/dateisystem/ordnerrechte.h"
#include "catalogue/katalogort.h"
#include "ui/meldung.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Which files this user reads and saves, and as what claim.
struct Benutzerdateien
{
    QString lesen;
    QString speichern;
    Dateianspruch lesenAnspruch = Dateianspruch::Geteilt;
    Dateianspruch speichernAnspruch = Dateianspruch::Geteilt;
    // Why there is no user's own catalogue, when a save would need one.
    QString ohneEigene;
    // The one beside the program, which stands in for a user's own that
    // must not be read.
    QString beiDemProgramm;
};

// Something stands at the user's own catalogue's name (a link that leads
// nowhere too): what the user made there is read, or its fault named.
bool eigeneVorhanden(const QString &eigene)
{
    const Dateiziel ziel = dateiziel(eigene, Dateianspruch::Eigen);
    return ziel.vorhanden || ziel.verweigert;
}

// Looked at anew for every read and save: another copy of the program may
// have made the user's file meanwhile.
Benutzerdateien benutzerdateien(const QString &programmordner)
{
    if (programmordner.isEmpty())
        return {};
    const QString beiDemProgramm = programmordner + QStringLiteral("AlkoholSorten.txt");
    const Datenordner daten = datenordner(programmordner);
    const QString eigene = eigenerKatalog(daten.pfad);
    Katalogumstaende umstaende;
    umstaende.ordnerBeschreibbar = ordnerBeschreibbar(programmordner);
    umstaende.ordnerGehoertMir = ordnerGehoertMir(programmordner);
    umstaende.eigeneDateiVorhanden = !eigene.isEmpty() && eigeneVorhanden(eigene);
    umstaende.systemordner = systemordner(programmordner);
    const Katalogwahl wahl = katalogWahl(umstaende);
    const auto datei = [&](Katalogort ort) {
        return ort == Katalogort::Benutzerordner ? eigene : beiDemProgramm;
    };
    const auto anspruch = [](Katalogort ort) {
        return ort == Katalogort::Benutzerordner ? Dateianspruch::Eigen : Dateianspruch::Geteilt;
    };
    return {datei(wahl.lesen),        datei(wahl.speichern), anspruch(wahl.lesen),
            anspruch(wahl.speichern), daten.mangel,          beiDemProgramm};
}

// What this run has told the user about their own catalogue, shared by the
// read's notice and the save that was refused for the same reason, so that
// neither repeats the other.
bool unsicherGemeldet = false;

} // namespace

Benutzerkatalog benutzerkatalogLesen(const QString &programmordner)
{
    Benutzerkatalog gelesen;
    const Benutzerdateien dateien = benutzerdateien(programmordner);
    if (dateien.lesenAnspruch != Dateianspruch::Eigen) {
        katalogDateiLesen(dateien.lesen, gelesen.tabelle);
        return gelesen;
    }
    if (katalogDateiLesen(dateien.lesen, gelesen.tabelle, nullptr, Dateianspruch::Eigen)
        != Lesestand::Unlesbar)
        return gelesen;
    // Kinds someone else could have changed are not the user's: the
    // calculation goes on with the installed ones, and the user hears why,
    // once, however often the list is filled again.
    if (!unsicherGemeldet) {
        unsicherGemeldet = true;
        gelesen.hinweis =
            QStringLiteral("Ihre eigene Sortendatei wird nicht verwendet:\n%1\n\n%2\n\nBis das behoben ist, "
                           "zeigt das Programm den installierten Sortenkatalog und speichert keine "
                           "eigenen Sorten.")
                .arg(anzeigename(dateien.lesen), gelesen.tabelle.unlesbarGrund);
    }
    katalogDateiLesen(dateien.beiDemProgramm, gelesen.tabelle);
    return gelesen;
}

void fuelleSortenliste(QComboBox *liste, const QStringList &namen)
{
    QStringList sortiert = namen;
    QCollator vergleich;
    vergleich.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [&](const QString &a, const QString &b) { return vergleich.compare(a, b) < 0; });

    // A combo box puts its first entry into the edit field when it is filled;
    // the kind text the user sees must not change behind their back.
    const QSignalBlocker still(liste);
    const QString text = liste->currentText();
    liste->clear();
    liste->addItems(sortiert);
    liste->setCurrentIndex(-1);
    liste->setEditText(text);
}

std::optional<int> benutzerkatalogSpeichern(QWidget *eltern, const QString &programmordner,
                                            SortenTabelle &tabelle, const Katalogaenderung &aenderung)
{
    const Benutzerdateien dateien = benutzerdateien(programmordner);
    if (dateien.speichern.isEmpty() && !dateien.ohneEigene.isEmpty()) {
        meldung(eltern,
                QStringLiteral("Die Sortendatei konnte nicht gespeichert werden.\n\n%1\n\n"
                               "Die installierte Sortendatei bleibt, wie sie ist.")
                    .arg(dateien.ohneEigene));
        return std::nullopt;
    }
    // An installed copy's first save makes the user's own file: its folder
    // may not be there yet, and what it starts from is the installed catalogue.
    const bool ersteEigene = dateien.speichern != dateien.lesen;
    if (ersteEigene) {
        if (const auto grund = eigenenOrdnerAnlegen(QFileInfo(dateien.speichern).absolutePath())) {
            meldung(eltern, nichtGespeichert(dateien.speichern, *grund, false));
            return std::nullopt;
        }
    }
    const QByteArray zuletztGelesen = tabelle.gelesen;
    const auto aendern = [&](SortenTabelle &aktuell, bool neuGelesen) -> Katalogergebnis {
        // Asked under the lock: when another copy has made the file since,
        // it has just been read, and it is what the change goes into.
        if (ersteEigene && !eigeneVorhanden(dateien.speichern)) {
            if (katalogDateiLesen(dateien.lesen, aktuell) == Lesestand::Unlesbar)
                return {0,
                        QStringLiteral("Die Sortendatei konnte nicht gelesen werden:\n%1\n\n%2\n\n"
                                       "Damit keine Sorten verloren gehen, wurde nichts gespeichert.")
                            .arg(anzeigename(dateien.lesen), aktuell.unlesbarGrund)};
            neuGelesen = aktuell.gelesen != zuletztGelesen;
        }
        return aenderung ? aenderung(aktuell, neuGelesen) : Katalogergebnis{};
    };
    const Katalogergebnis ergebnis =
        katalogAendern(dateien.speichern, tabelle, aendern, dateien.speichernAnspruch);
    if (ergebnis.fehler) {
        meldung(eltern, *ergebnis.fehler);
        // The list is read again after a failed save; what it would say of
        // the user's own file has just been said.
        if (dateien.speichernAnspruch == Dateianspruch::Eigen) {
            const Dateiziel eigene = dateiziel(dateien.speichern, Dateianspruch::Eigen);
            unsicherGemeldet |= eigene.verweigert && ergebnis.fehler->contains(*eigene.verweigert);
        }
        return std::nullopt;
    }
    return ergebnis.zeile;
}
