#pragma once

#include <QByteArray>

// Which of Qt's platform plugins the program asks for, from the environment
// it was started in: QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (each
// empty when unset). The answer goes into QT_QPA_PLATFORM before the
// application object exists; an empty answer leaves Qt's own choice.
//
// On Linux (plattform_posix.cpp): a Wayland client cannot place its windows:
// the main window and the dialogs would not open in the middle of the
// screen, nor the law window on the main window, and GNOME draws no title
// bars for Wayland clients. Where the session offers XWayland as well, the
// program therefore runs through it, with Wayland as the fall-back should
// XWayland not answer. Without XWayland it runs natively on Wayland, its
// other windows kept with the main window as its transient children. A
// plugin the user chose always wins.
//
// On Windows (plattform_windows.cpp) the answer is always empty: Qt for
// Windows has only its "windows" plugin, and DISPLAY and WAYLAND_DISPLAY
// there are only what Wine passes on from the Linux session around it.
QByteArray plattformWahl(const QByteArray &qpaPlattform, const QByteArray &display,
                         const QByteArray &waylandDisplay);
