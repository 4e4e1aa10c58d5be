#pragma once

#include "catalogue/dateisystem/dateizugang.h"

// The file layer's internal header: what dateizugang.cpp shares with the
// file of its platform (dateizugang_posix.cpp or dateizugang_windows.cpp),
// which defines the functions of dateizugang.h that only that platform can
// answer. Nothing outside those files includes it, but for
// eigenerkatalog_posix.h, which the Linux half shares with the walk that
// finds the user's own catalogue.

// The folder with a directory separator at its end; empty stays empty.
QString mitTrenner(QString ordner);

// Reads the file that dateiziel accepted at `pfad` into `inhalt`, at most
// one byte past KatalogHoechstgroesse; a file gone meanwhile clears
// `inhalt.vorhanden`.
void zielLesen(const QString &pfad, Dateiinhalt &inhalt);
