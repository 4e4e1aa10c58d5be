// Windows' own code-page conversion: code page 1252 whatever the system's
// code page is, since the catalogue file has that one everywhere.
#include "catalogue/zeichensatz.h"

#include <windows.h>

namespace {

constexpr UINT Codepage = 1252;

} // namespace

QString ausWindows1252(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const int laenge = MultiByteToWideChar(Codepage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString text(laenge, Qt::Uninitialized);
    MultiByteToWideChar(Codepage, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(text.data()), laenge);
    return text;
}

std::optional<QByteArray> inWindows1252(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const auto *zeichen = reinterpret_cast<const wchar_t *>(text.utf16());
    // Without WC_NO_BEST_FIT_CHARS Windows writes a look-alike ("a" for "ā")
    // and reports nothing; with it, such a character takes the default
    // character, and that is reported.
    BOOL ersetzt = FALSE;
    const int laenge = WideCharToMultiByte(Codepage, WC_NO_BEST_FIT_CHARS, zeichen, int(text.size()), nullptr,
                                           0, nullptr, &ersetzt);
    if (laenge <= 0 || ersetzt)
        return std::nullopt;
    QByteArray bytes(laenge, Qt::Uninitialized);
    WideCharToMultiByte(Codepage, WC_NO_BEST_FIT_CHARS, zeichen, int(text.size()), bytes.data(), laenge,
                        nullptr, nullptr);
    return bytes;
}
