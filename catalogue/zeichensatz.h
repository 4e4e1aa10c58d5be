#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The catalogue file is in Windows-1252, the 8-bit code page of a German
// Windows. Each platform converts with what it has: Windows with its own
// code-page conversion (Qt built for Windows has no ICU, whose converter Qt
// would otherwise use), Linux with Qt's. Both give the same bytes and texts.

// The text of bytes in Windows-1252; every byte has a character.
QString ausWindows1252(const QByteArray &bytes);

// The bytes of a text in Windows-1252, or nothing when a character of it has
// no byte there (never a look-alike in its place).
std::optional<QByteArray> inWindows1252(const QString &text);
