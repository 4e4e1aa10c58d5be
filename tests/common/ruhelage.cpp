/*
 * Works out where a percentage field comes to rest under the program's rule. A simulated field
 * reruns prozentRegel from inside each setText that changes its text, as a real field's change
 * handling would, so nested runs play out until nothing changes. prozentSoll states the expected
 * end result directly, for comparison.
 */
#include "common/ruhelage.h"

#include "calc/prozentregel.h"

#include <QRegularExpression>

namespace {

class SimuliertesFeld : public Prozentfeld
{
public:
    SimuliertesFeld(const QString &text, const QString &rueckfall) : m_text(text), m_rueckfall(rueckfall) {}
    QString text() const override { return m_text; }
    void setText(const QString &neu) override
    {
        // An unchanged text ends the nesting; without this check the rule would recurse without
        // end.
        if (neu == m_text)
            return;
        m_text = neu;
        prozentRegel(*this, m_rueckfall);
    }

private:
    QString m_text;
    QString m_rueckfall;
};

} // namespace

QString prozentRuhelage(const QString &text, const QString &rueckfall)
{
    SimuliertesFeld feld(text, rueckfall);
    // The first run stands for the user's edit; any nested runs follow through setText.
    prozentRegel(feld, rueckfall);
    return feld.text();
}

QString prozentSoll(const QString &text, const QString &rueckfall)
{
    // \A..\z: "$" would also match before a final line break.
    static const QRegularExpression zahl(
        QRegularExpression::anchoredPattern(QStringLiteral("0|[1-9][0-9]?|100")));
    // For example, "50%" stays, "50" becomes "50%", and "05", "101" or "5%%" give rueckfall.
    if (text.endsWith(u'%') && zahl.match(text.chopped(1)).hasMatch())
        return text;
    if (zahl.match(text).hasMatch())
        return text + u'%';
    return rueckfall;
}
