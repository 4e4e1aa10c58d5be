#pragma once

#include <QRect>

// Positions and sizes of the layout, given in twips.

// Twips (1/1440 inch) to device-independent pixels through the screen's
// logical DPI, so the layout keeps its proportions on any screen.
int twips(int t);
QRect twipsRect(int links, int oben, int breite, int hoehe);
