/*
 * Converts file-system names between bytes and program strings, and reads a catalogue file once
 * dateiziel accepts its name. nameAlsText keeps valid UTF-8 runs and maps each other byte to
 * U+DC80–U+DCFF; nameAlsBytes maps those back. dateiLesen asks dateiziel, reads through the
 * platform's zielLesen, then applies the size limit.
 */
#include "catalogue/dateisystem/dateizugang.h"

#include "catalogue/dateisystem/dateizugang_intern.h"

QString mitTrenner(QString ordner)
{
    if (!ordner.isEmpty() && !ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner;
}

namespace {

// The code points that stand for the bytes 0x80 to 0xFF of a name.
constexpr char16_t ErsterByte = 0xDC80, LetzterByte = 0xDCFF;

// The length of the UTF-8 sequence at `p`, or 0 when it is none.
int utf8Laenge(const uchar *p, qsizetype rest)
{
    // A byte below 0x80 is ASCII and stands alone.
    if (p[0] < 0x80)
        return 1;
    int n = 0;
    char32_t zeichen = 0, mindestens = 0;
    if ((p[0] & 0xE0) == 0xC0)
        n = 2, zeichen = p[0] & 0x1F, mindestens = 0x80;
    else if ((p[0] & 0xF0) == 0xE0)
        n = 3, zeichen = p[0] & 0x0F, mindestens = 0x800;
    else if ((p[0] & 0xF8) == 0xF0)
        n = 4, zeichen = p[0] & 0x07, mindestens = 0x10000;
    // n stays 0 for a continuation byte or a lead byte of 0xF8 and above; rest below n means a
    // sequence cut off at the end.
    if (n == 0 || rest < n)
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        zeichen = zeichen << 6 | (p[i] & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0, below the minimum 0x80), values past U+10FFFF and
    // encoded surrogates.
    if (zeichen < mindestens || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF))
        return 0;
    return n;
}

bool stehtFuerByte(QChar c)
{
    return c.unicode() >= ErsterByte && c.unicode() <= LetzterByte;
}

} // namespace

QString nameAlsText(const QByteArray &name)
{
    QString text;
    const auto *p = reinterpret_cast<const uchar *>(name.constData());
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < name.size();) {
        const int n = utf8Laenge(p + i, name.size() - i);
        if (n > 0) {
            i += n;
            continue;
        }
        text += QString::fromUtf8(name.constData() + anfang, i - anfang);
        // p[i] is at least 0x80 here, so byte 0xF6 becomes U+DCF6.
        text += QChar(char16_t(0xDC00 + p[i]));
        anfang = ++i;
    }
    return text + QString::fromUtf8(name.constData() + anfang, name.size() - anfang);
}

QByteArray nameAlsBytes(const QString &pfad)
{
    QByteArray name;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < pfad.size(); ++i) {
        if (!stehtFuerByte(pfad[i]))
            continue;
        name += QStringView(pfad).mid(anfang, i - anfang).toUtf8();
        name += char(pfad[i].unicode() - 0xDC00);
        anfang = i + 1;
    }
    return name + QStringView(pfad).mid(anfang).toUtf8();
}

Dateiinhalt dateiLesen(const QString &pfad, Dateianspruch anspruch)
{
    Dateiinhalt inhalt;
    const Dateiziel ziel = dateiziel(pfad, anspruch);
    // A refused name counts as present, so the caller reports the reason instead of treating the
    // file as absent.
    if (ziel.verweigert) {
        inhalt.vorhanden = true;
        inhalt.fehler = ziel.verweigert;
        return inhalt;
    }
    if (!ziel.vorhanden)
        return inhalt;
    inhalt.vorhanden = true;
    zielLesen(ziel.pfad, inhalt);
    // zielLesen stops one byte past the limit, so a larger size means the file is too big or grew.
    if (!inhalt.fehler && inhalt.daten.size() > KatalogHoechstgroesse)
        inhalt.fehler = grundZuGross();
    if (inhalt.fehler)
        inhalt.daten.clear();
    return inhalt;
}
