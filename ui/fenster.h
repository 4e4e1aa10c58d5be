#pragma once

class QWidget;

// What makes a widget one of the program's windows: its set-up at the end of
// its constructor, its role for screen readers, and its place on the screen.
// The parts a window is built from are in masse.h (twips), schrift.h (the
// typeface and caption fitting), farben.h, steuerelemente.h, symbole.h and
// meldung.h (the message box).

// Readies one of the program's own windows, whose controls stand at fixed
// rectangles, for its first appearance: as it is polished and at its first
// show the style check (passendenStilWaehlen), then the caption fitting in
// the style it ends up with; and its empty fields announce their focus to a
// screen reader (fokusVorSchreibmarkeMelden). Windows laid out by Qt
// (message boxes, prompts) size themselves and are never asked. Call at the
// end of the window's constructor, once it has all its controls.
void fensterEinrichten(QWidget *fenster);

// Screen readers treat a top-level window by its role: a plain widget shown
// as a window would be announced as a "filler", not as a window with a
// title, and its activation would go unannounced. Makes every window built
// directly on QWidget a window for the accessibility interface. Once per
// program, before the first window is shown; further calls do nothing.
void fensterRolleAnmelden();

// Moves a top-level window so that its outer frame stands in the middle of
// its screen. Where the frame is not known yet (the first window, before the
// window manager has framed it), the window is centred again once it is.
void zentrieren(QWidget *fenster);
