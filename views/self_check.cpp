#include "views/self_check.h"

namespace selfcheck {

QString question(const GraphState &)
{
    return QString();
}

VertexSet expected(const StepReport &)
{
    return {};
}

Verdict judge(const VertexSet &, const StepReport &)
{
    return {};
}

QString answerWords(const VertexSet &)
{
    return QString();
}

QString tallyWords(int right, int answered)
{
    return QStringLiteral("Верно %1 из %2").arg(right).arg(answered);
}

void Tally::reset()
{
    m_answers.clear();
    m_right = 0;
}

bool Tally::record(int click, bool right)
{
    if (m_answers.contains(click))
        return false;
    m_answers.insert(click, right);
    if (right)
        ++m_right;
    return true;
}

} // namespace selfcheck
