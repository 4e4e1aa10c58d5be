#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

// A catalogue file's bytes as the program must write them, from records
// given as name/percent/amount: each field in double quotes, separated by
// commas, CR LF after each record, in Windows-1252. Encoded here by hand,
// apart from the program's own converter, for the letters the tests use:
// Latin-1 and the euro sign.
inline QByteArray katalogZeilen(std::initializer_list<std::initializer_list<QString>> saetze)
{
    QByteArray daten;
    for (const auto &satz : saetze) {
        const char *trenner = "\"";
        for (const QString &feld : satz) {
            daten += trenner;
            for (QChar c : feld)
                daten += c == u'€' ? '\x80' : c.unicode() <= 0xFF ? char(c.unicode()) : '?';
            trenner = "\",\"";
        }
        daten += "\"\r\n";
    }
    return daten;
}
