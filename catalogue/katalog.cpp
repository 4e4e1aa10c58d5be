// The catalogue file is shared: other copies of the program and text editors
// may change it while this one runs, and its name may not be a plain file at
// all. A save therefore takes a lock that every copy respects, reads the file
// again when its bytes differ from those the table was read from, applies the
// one change the user made to what is there now, and replaces the file whole
// through a new file that takes over what the old one carries: on Linux
// owner, group, mode, ACL and user attributes; on Windows the access list,
// attributes and streams, the owner there being whoever saved. The lock is
// the system's advisory lock on an empty file beside the catalogue; it dies
// with its holder, so nothing is ever read from that file, and nothing but a
// regular file at its name is ever opened. On Linux the catalogue beside the
// program is reached through the program's folder, held open since start-up,
// whatever was renamed or made since, and the user's own is walked from "/"
// one held folder at a time; either way the lock, the read and the
// replacement go through the one folder held open for the save. Windows
// reaches the files by their names, in a folder held open so that it can be
// neither renamed nor removed while a save runs. Only regular files are read or
// replaced, read without blocking and up to a bound; anything else leaves an
// empty list and refuses every save, naming why.
#include "catalogue/katalog.h"

#include "catalogue/dateisystem/dateizugang.h"
#include "catalogue/dateisystem/ersatz.h"
#include "catalogue/dateisystem/sperre.h"
#include "catalogue/zeichensatz.h"

#include <QFileInfo>

namespace {

Sortenzeile &zeileVon(std::array<Sortenzeile, SortenTabelle::Zeilen> &zeilen, int zeile)
{
    Q_ASSERT(zeile >= 1 && zeile <= SortenTabelle::Zeilen);
    return zeilen[size_t(zeile - 1)];
}

bool istLeerzeichen(char c)
{
    return c == ' ' || c == '\t';
}

// Splits one line (without its line end) into up to three fields.
std::array<QByteArray, 3> felderDerZeile(const QByteArray &zeile)
{
    std::array<QByteArray, 3> felder;
    const int n = zeile.size();
    int pos = 0;
    for (auto &feld : felder) {
        while (pos < n && istLeerzeichen(zeile[pos]))
            ++pos;
        if (pos >= n)
            break;
        if (zeile[pos] == '"') {
            const int ende = zeile.indexOf('"', pos + 1);
            if (ende < 0) {
                // A field cut short: everything up to the end of the line.
                feld = zeile.mid(pos + 1);
                pos = n;
            } else {
                feld = zeile.mid(pos + 1, ende - pos - 1);
                pos = ende + 1;
                // Whatever stands between the closing quote and the comma is
                // not part of any field.
                const int komma = zeile.indexOf(',', pos);
                pos = komma < 0 ? n : komma + 1;
            }
        } else {
            const int komma = zeile.indexOf(',', pos);
            const int ende = komma < 0 ? n : komma;
            feld = zeile.mid(pos, ende - pos).trimmed();
            // A quote cannot be written back into a field; drop stray ones so
            // that what is read is always what a rewrite reproduces.
            feld.replace('"', QByteArray());
            pos = komma < 0 ? n : komma + 1;
        }
    }
    return felder;
}

bool istLeerzeile(const QByteArray &zeile)
{
    for (char c : zeile)
        if (!istLeerzeichen(c))
            return false;
    return true;
}

} // namespace

Sortenzeile &SortenTabelle::operator[](int zeile)
{
    return zeileVon(m_zeilen, zeile);
}

const Sortenzeile &SortenTabelle::operator[](int zeile) const
{
    return zeileVon(const_cast<std::array<Sortenzeile, Zeilen> &>(m_zeilen), zeile);
}

int katalogAusDaten(const QByteArray &daten, SortenTabelle &tabelle)
{
    int anzahl = 0;
    tabelle.ueberhang.clear();

    const int n = daten.size();
    int pos = 0;
    while (pos < n) {
        int ende = pos;
        while (ende < n && daten[ende] != '\r' && daten[ende] != '\n')
            ++ende;
        const QByteArray zeile = daten.mid(pos, ende - pos);
        const int zeilenAnfang = pos;
        pos = ende;
        if (pos < n && daten[pos] == '\r')
            ++pos;
        if (pos < n && daten[pos] == '\n' && (pos == ende || daten[pos - 1] == '\r'))
            ++pos;

        if (istLeerzeile(zeile))
            continue;
        if (anzahl == SortenTabelle::Zeilen) {
            tabelle.ueberhang = daten.mid(zeilenAnfang);
            if (!tabelle.ueberhang.endsWith('\n') && !tabelle.ueberhang.endsWith('\r'))
                tabelle.ueberhang.append("\r\n");
            break;
        }
        const auto felder = felderDerZeile(zeile);
        Sortenzeile &sorte = tabelle[++anzahl];
        sorte.Name = ausWindows1252(felder[0]);
        sorte.Prozent = ausWindows1252(felder[1]);
        sorte.Menge = ausWindows1252(felder[2]);
    }

    for (int z = anzahl + 1; z <= SortenTabelle::Zeilen; ++z)
        tabelle[z] = Sortenzeile{};
    return anzahl;
}

QByteArray katalogDaten(const SortenTabelle &tabelle)
{
    QByteArray daten;
    for (int z = 1; z <= SortenTabelle::Zeilen; ++z) {
        const Sortenzeile &s = tabelle[z];
        if (!s.gefuellt())
            continue;
        daten += '"';
        daten += inWindows1252(s.Name).value_or(QByteArray());
        daten += "\",\"";
        daten += inWindows1252(s.Prozent).value_or(QByteArray());
        daten += "\",\"";
        daten += inWindows1252(s.Menge).value_or(QByteArray());
        daten += "\"\r\n";
    }
    daten += tabelle.ueberhang;
    return daten;
}

namespace {

// A double quote or a line break would end the field or the record early.
std::optional<QChar> trennzeichen(const QString &text)
{
    for (QChar c : text)
        if (c == u'"' || c == u'\r' || c == u'\n')
            return c;
    return std::nullopt;
}

} // namespace

std::optional<QChar> nichtSpeicherbaresZeichen(const QString &text)
{
    if (const auto c = trennzeichen(text))
        return c;
    if (inWindows1252(text))
        return std::nullopt;
    // Find the culprit one character at a time; only on this rare path.
    for (int i = 0; i < text.size(); ++i) {
        const int laenge = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!inWindows1252(text.mid(i, laenge)))
            return text[i];
        i += laenge - 1;
    }
    return text.isEmpty() ? std::nullopt : std::optional<QChar>(text[0]);
}

std::optional<QChar> nichtSpeicherbaresZeichen(const SortenTabelle &tabelle)
{
    for (int z = 1; z <= SortenTabelle::Zeilen; ++z) {
        const Sortenzeile &s = tabelle[z];
        if (!s.gefuellt())
            continue;
        for (const QString *feld : {&s.Name, &s.Prozent, &s.Menge}) {
            if (const auto c = trennzeichen(*feld))
                return c;
            if (!inWindows1252(*feld))
                return nichtSpeicherbaresZeichen(*feld);
        }
    }
    return std::nullopt;
}

QString zeichenMeldung(QChar zeichen)
{
    if (zeichen == u'"')
        return QStringLiteral("Das Zeichen \" (Anführungszeichen) kann nicht in der Sortendatei "
                              "gespeichert werden. Bitte entfernen Sie es.");
    if (zeichen == u'\r' || zeichen == u'\n')
        return QStringLiteral("Ein Zeilenumbruch kann nicht in der Sortendatei gespeichert "
                              "werden. Bitte entfernen Sie ihn.");
    return QStringLiteral("Das Zeichen „%1“ (U+%2) kann nicht in der Sortendatei gespeichert "
                          "werden. Bitte entfernen oder ersetzen Sie es.")
        .arg(zeichen.isSurrogate() ? QStringLiteral("?") : QString(zeichen))
        .arg(zeichen.unicode(), 4, 16, QLatin1Char('0'));
}

QString nichtGespeichert(const QString &datei, const QString &grund, bool dateiVorhanden)
{
    return QStringLiteral("Die Sortendatei konnte nicht gespeichert werden:\n%1\n\n%2\n\n%3")
        .arg(anzeigename(datei), grund,
             dateiVorhanden ? QStringLiteral("Die bisherige Datei ist unverändert geblieben.")
                            : QStringLiteral("Es wurde keine Datei angelegt."));
}

namespace {

QString nichtGelesen(const QString &datei, const QString &grund)
{
    return QStringLiteral("Die Sortendatei konnte nicht gelesen werden:\n%1\n\n%2\n\n"
                          "Damit keine Sorten verloren gehen, wird sie nicht überschrieben.")
        .arg(anzeigename(datei),
             grund.isEmpty() ? QStringLiteral("Bitte prüfen Sie die Berechtigungen der Datei.") : grund);
}

// A save takes well under a millisecond; a lock held this long belongs to
// a copy of the program that hangs, and the user may try again.
constexpr int SperreWartezeitMs = 3000;

// Writes the table to the file `ziel` names; messages name `datei` and say
// that it is as it was, or, with `neu`, that none was made.
std::optional<QString> schreiben(const Dateiziel &ziel, const QString &datei, const SortenTabelle &tabelle,
                                 bool neu = false)
{
    if (tabelle.dateiUnlesbar)
        return nichtGelesen(datei, tabelle.unlesbarGrund);
    if (const auto c = nichtSpeicherbaresZeichen(tabelle))
        return zeichenMeldung(*c);
    if (ziel.verweigert)
        return nichtGespeichert(datei, *ziel.verweigert);
    // Root may write a file whose owner took away the write permission; the
    // owner's word counts for the program all the same.
    if (ziel.schreibgeschuetzt)
        return nichtGespeichert(datei, grundDateiGeschuetzt());

    const QByteArray daten = katalogDaten(tabelle);
    if (daten.size() > KatalogHoechstgroesse)
        return nichtGespeichert(datei, grundWuerdeZuGross(), !neu);

    dateigrenzeOhneSignal();
    if (const auto grund = dateiErsetzen(ziel, daten))
        return nichtGespeichert(datei, *grund, !neu);
    return std::nullopt;
}

QString dateiname(const QString &pfad)
{
    return QFileInfo(pfad).fileName();
}

// The folder the file `pfad` stands in, as Qt names it.
QString ordnerDerDatei(const QString &pfad)
{
    return QFileInfo(pfad).path();
}

} // namespace

std::optional<QString> katalogDateiSchreiben(const QString &datei, const SortenTabelle &tabelle)
{
    return schreiben(dateiziel(datei), datei, tabelle);
}

Katalogergebnis katalogAendern(const QString &datei, SortenTabelle &tabelle,
                               const Katalogaenderung &aenderung, Dateianspruch anspruch)
{
    if (datei.isEmpty())
        return {0,
                QStringLiteral("Das Verzeichnis des Programms lässt sich nicht bestimmen, und damit auch "
                               "nicht, wo die Sortendatei steht. Es wurde nichts gespeichert.")};

    // The name is resolved once, and its folder held open for the whole
    // save: the lock, the read and the replacement all reach the one file
    // found here, whatever links are swapped or folders renamed meanwhile.
    // The lock stands beside the file that is really written, so that copies
    // reaching it through different links still meet there. The user's own
    // catalogue is looked at again through its folder, which names no link.
    // A refusal says the old file stayed as it was only where there was one:
    // the user's own may not be there yet, while a shared one that vanished
    // with its folder was the old one.
    Dateiziel gefunden = dateiziel(datei, anspruch);
    const auto warDa = [&] { return anspruch != Dateianspruch::Eigen || gefunden.vorhanden; };
    if (gefunden.verweigert)
        return {0, nichtGespeichert(datei, *gefunden.verweigert, warDa())};
    const Ordnergriff ordner(ordnerDerDatei(gefunden.pfad), anspruch);
    if (ordner.mangel())
        return {0, nichtGespeichert(datei, *ordner.mangel(), warDa())};
    const QString fest = ordner.pfad(dateiname(gefunden.pfad));
    if (anspruch == Dateianspruch::Eigen)
        gefunden = dateiziel(fest, anspruch);
    if (gefunden.verweigert)
        return {0, nichtGespeichert(datei, *gefunden.verweigert, warDa())};
    const Dateianspruch darin = anspruch == Dateianspruch::Eigen ? anspruch : Dateianspruch::Fest;
    const bool neu = !warDa();

    Katalogsperre sperre(anspruch == Dateianspruch::Eigen);
    if (const auto grund = sperre.nehmen(fest + QStringLiteral(".lock"), SperreWartezeitMs))
        return {0, nichtGespeichert(datei, *grund, !neu)};

    const Dateiinhalt jetzt = dateiLesen(fest, darin);
    if (jetzt.fehler)
        return {0, nichtGelesen(datei, *jetzt.fehler)};
    const bool neuGelesen = tabelle.dateiUnlesbar || jetzt.daten != tabelle.gelesen;
    if (neuGelesen) {
        katalogAusDaten(jetzt.daten, tabelle);
        tabelle.gelesen = jetzt.daten;
        tabelle.dateiUnlesbar = false;
        tabelle.unlesbarGrund.clear();
    }
    const Katalogergebnis ergebnis = aenderung(tabelle, neuGelesen);
    if (ergebnis.fehler)
        return ergebnis;
    if (const auto fehler = schreiben(dateiziel(fest, darin), datei, tabelle, neu))
        return {0, fehler};
    tabelle.gelesen = katalogDaten(tabelle);
    return ergebnis;
}

Lesestand katalogDateiLesen(const QString &datei, SortenTabelle &tabelle, int *anzahl, Dateianspruch anspruch)
{
    Dateiinhalt inhalt;
    if (datei.isEmpty()) {
        inhalt = {true, QByteArray(),
                  QStringLiteral("Das Verzeichnis des Programms lässt sich nicht bestimmen.")};
    } else if (anspruch == Dateianspruch::Eigen) {
        // Read through the folder the file really stands in, as a save does.
        const Dateiziel ziel = dateiziel(datei, anspruch);
        const Ordnergriff ordner(ordnerDerDatei(ziel.pfad), anspruch);
        if (ziel.verweigert || ordner.mangel())
            inhalt = {true, QByteArray(), ziel.verweigert ? ziel.verweigert : ordner.mangel()};
        else
            inhalt = dateiLesen(ordner.pfad(dateiname(ziel.pfad)), anspruch);
    } else {
        inhalt = dateiLesen(datei, anspruch);
    }
    const Lesestand stand = inhalt.fehler ? Lesestand::Unlesbar
        : inhalt.vorhanden                ? Lesestand::Gelesen
                                          : Lesestand::Fehlt;
    const int n = katalogAusDaten(inhalt.daten, tabelle);
    tabelle.gelesen = inhalt.daten;
    tabelle.dateiUnlesbar = stand == Lesestand::Unlesbar;
    tabelle.unlesbarGrund = inhalt.fehler.value_or(QString());
    if (anzahl)
        *anzahl = n;
    return stand;
}

int sorteFinden(const SortenTabelle &tabelle, const QString &name, Suchregel regel)
{
    int gefunden = 0;
    for (int z = 1; z <= SortenTabelle::Zeilen; ++z) {
        if (regel == Suchregel::BisZurLuecke && !tabelle[z].gefuellt())
            break;
        if (tabelle[z].Name == name)
            gefunden = z;
    }
    return gefunden;
}

int letzteZeile(const SortenTabelle &tabelle)
{
    for (int z = SortenTabelle::Zeilen; z >= 1; --z)
        if (tabelle[z].gefuellt())
            return z;
    return 0;
}

QStringList sortenNamen(const SortenTabelle &tabelle)
{
    QStringList namen;
    for (int z = 1; z <= SortenTabelle::Zeilen; ++z)
        if (tabelle[z].gefuellt())
            namen.append(tabelle[z].Name);
    return namen;
}

int sorteAnfuegen(SortenTabelle &tabelle, int letzte, const Sortenzeile &neu)
{
    if (letzte < 0 || letzte >= SortenTabelle::Zeilen)
        return 0;
    tabelle[letzte + 1] = neu;
    return letzte + 1;
}

int geladeneZeile(const SortenTabelle &tabelle, int zeile, const Sortenzeile &geladen)
{
    if (zeile >= 1 && zeile <= SortenTabelle::Zeilen && tabelle[zeile] == geladen)
        return zeile;
    int gefunden = 0;
    for (int z = 1; z <= SortenTabelle::Zeilen; ++z)
        if (tabelle[z] == geladen)
            gefunden = z;
    return gefunden;
}
