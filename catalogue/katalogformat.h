#pragma once

#include <QtGlobal>

// Rules of the catalogue's file format that the file layer needs as well as
// the table, kept here so that catalogue/dateisystem/ knows nothing of the
// table.

// The catalogue is read up to this size and never written larger: far above
// 200 kinds and the lines kept past them, far below what a mistaken file
// (a device, a log someone pointed the name at) could make the program hold.
constexpr qint64 KatalogHoechstgroesse = 4 * 1024 * 1024;
