#pragma once

#include <QIcon>
#include <QPixmap>

class QWidget;

// The program's icon, a bottle, in all its sizes (window, task bar, HiDPI).
QIcon programmSymbol();

// The question-mark picture beside the Info button, sized for `widget`'s
// screen so that it stays sharp at any scale.
QPixmap fragezeichenBild(const QWidget *widget);
