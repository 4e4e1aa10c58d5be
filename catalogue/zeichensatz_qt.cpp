#include "catalogue/zeichensatz.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char Kodierung[] = "windows-1252";

// Windows-1252 is Latin-1 but for 0x80 to 0x9F. Qt converts Latin-1 itself
// and Windows-1252 through ICU, whose converter costs about 1 MB of memory at
// start-up; text without those bytes or characters is the same either way.
bool wieLatin1(const QByteArray &bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 0x80 && uchar(c) <= 0x9f)
            return false;
    return true;
}

bool wieLatin1(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0xff || (c.unicode() >= 0x80 && c.unicode() <= 0x9f))
            return false;
    return true;
}

} // namespace

QString ausWindows1252(const QByteArray &bytes)
{
    if (wieLatin1(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder dekoder(Kodierung);
    return dekoder.decode(bytes);
}

std::optional<QByteArray> inWindows1252(const QString &text)
{
    if (wieLatin1(text))
        return text.toLatin1();
    // A new encoder each time: once it has met a character it cannot convert,
    // its error stays set.
    QStringEncoder enkoder(Kodierung);
    QByteArray bytes = enkoder.encode(text);
    if (enkoder.hasError())
        return std::nullopt;
    return bytes;
}
