#pragma once

#include <QString>

class QWidget;

// The program's message box: the text, one OK button, no icon, title "Kavorin".
// Modal; returns when the user closes it.
void meldung(QWidget *eltern, const QString &text);

// The name every message box and prompt carries as its title.
inline constexpr char16_t Programmtitel[] = u"Kavorin";
