#include "common/ruhelage.h"

#include "calc/prozentregel.h"

namespace {

class SimuliertesFeld : public Prozentfeld
{
public:
    SimuliertesFeld(const QString &text, const QString &rueckfall) : m_text(text), m_rueckfall(rueckfall) {}
    QString text() const override { return m_text; }
    void setText(const QString &neu) override
    {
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
    prozentRegel(feld, rueckfall);
    return feld.text();
}
