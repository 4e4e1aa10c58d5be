#pragma once

#include "catalogue/katalog.h"

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QWidget;

// Which catalogue this user reads and saves: the one in the program's
// directory, or, for a copy installed into a folder the user may not write,
// the user's own once it exists (never a file in the working or the root
// directory when the program's directory could not be told). The format
// is katalogAusDaten and katalogDaten, the file katalogDateiLesen and
// katalogAendern (catalogue/katalog.h).

// What a read of this user's catalogue gives.
struct Benutzerkatalog
{
    SortenTabelle tabelle;
    // A user's own catalogue that is not the user's alone (reached through
    // another user's link, someone else's, writable by others, in such a
    // folder) is not read as the user's kinds: the installed catalogue is
    // read instead, and this is what the user is to be told about it, why
    // and what mends it. Set once a run only: not again, and not after a
    // refused save has said the same.
    std::optional<QString> hinweis;
};

// Reads the catalogue this user reads when the program lives in
// `programmordner` (Alk::Pfad); it shows nothing.
Benutzerkatalog benutzerkatalogLesen(const QString &programmordner);

// Refills the kind list with the names in alphabetical order, keeping the
// text in its edit field and raising no change handler.
void fuelleSortenliste(QComboBox *liste, const QStringList &namen);

// Saves one change to the catalogue of the program in `programmordner`:
// `aenderung` is applied to `tabelle` (Alk::Sorten) as the file holds it now
// (read again first when another window or program has changed it, which
// `aenderung` is told) and may refuse with a message.
// A first save into the user's own file starts from the installed catalogue
// as it is now. Returns the row the change wrote; on failure tells the user
// why in a message box over `eltern` and returns nothing, the old file then
// unchanged.
std::optional<int> benutzerkatalogSpeichern(QWidget *eltern, const QString &programmordner,
                                            SortenTabelle &tabelle, const Katalogaenderung &aenderung = {});
