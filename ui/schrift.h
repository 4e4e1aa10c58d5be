#pragma once

#include <QFont>
#include <QRectF>

class QWidget;

// The layout's typeface, the cross drawn in a symbol font, and the fitting
// of a caption that would not fit its control.

// The face the layout was drawn for, "MS Sans Serif", at the given point
// size: fields, lists and buttons use it regular at 8.25 pt. Where it is
// missing, a face of nearly its widths stands in ("Microsoft Sans Serif",
// then the metric twins of Arial, "Liberation Sans" and "Arimo"), and only
// then the system's sans.
QFont layoutSchrift(qreal punkte = 8.25);

// The same face, bold: the captions of the labels.
QFont fettSchrift(qreal punkte = 8.25);

// A guard for systems without the layout's face or its stand-ins: there a
// caption may be wider than its control. With the face present every caption
// fits, and the check costs one measurement in the font the control draws
// with anyway. The rectangles stay as they are; the caption's letters are narrowed a
// little (down to 88 % of their width), and if that is not enough the font
// is made smaller, a quarter point at a time, until the caption fits or
// `kleinstePunkte` is reached. Works on labels and buttons; other widgets
// are left alone.
void schriftEinpassen(QWidget *steuerelement, qreal kleinstePunkte = 6.0);

// schriftEinpassen for every label and button with a caption in the window.
// Run it once the controls have their captions and rectangles.
void beschriftungenEinpassen(QWidget *fenster);

// Where the caption of a label or button is drawn, in the control's own
// coordinates, with the font it has now; an empty rectangle for a control
// without a caption.
QRectF beschriftungsRechteck(const QWidget *steuerelement);

// Whether the caption lies wholly inside the part of the control that shows
// it (for a button: inside its frame, with a little room on either side).
bool beschriftungPasst(const QWidget *steuerelement);

// The layout's multiplication cross on a label or button: "r" in the symbol
// font "Marlett" (weight 500), which draws a cross, where that font is, as on
// every Windows; elsewhere the sign "×" in the control's own face, since
// without the font the "r" would read as a letter.
void kreuzSetzen(QWidget *steuerelement);
