#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the program's windows, each at its rectangle and under the
// name the program's code and outside tools know it by.

// A bold caption at the given point size. Without an accessible name of its
// own, so that a screen reader reads the caption itself.
QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, const QRect &lage,
                     qreal punkte = 8.25);
// A button; a screen reader calls it by its caption without the "&".
QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, const QRect &lage);
QLineEdit *eingabefeld(QWidget *eltern, const char *name, const QString &text, const QRect &lage,
                       const QString &zugaenglich);
