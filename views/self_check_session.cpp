#include "views/self_check_session.h"

void SelfCheckSession::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (on)
        m_tally.reset();
    m_tallyCyclePending = false;
    m_answer.reset();
    clearVerdict();
}

void SelfCheckSession::restart()
{
    m_tally.reset();
    m_tallyCyclePending = false;
    m_answer.reset();
    clearVerdict();
}

void SelfCheckSession::toggle(int vertex)
{
    if (!m_on || vertex < 0 || vertex >= Vertices)
        return;
    m_answer.flip(std::size_t(vertex));
    clearVerdict();
}

void SelfCheckSession::clearVerdict()
{
    m_verdictWords.clear();
    m_hasVerdict = false;
    m_right.reset();
    m_wrong.reset();
}

void SelfCheckSession::afterClick(const StepReport &report, int click, bool judged)
{
    clearVerdict();
    if (!m_on)
        return;
    if (judged && report.stage >= 0) {
        const selfcheck::Verdict verdict = selfcheck::judge(m_answer, report);
        // The tally belongs to the cycle: the first answer after a restart starts it anew.
        if (m_tallyCyclePending) {
            m_tally.reset();
            m_tallyCyclePending = false;
        }
        // Only the first answer to a click counts; an answer after going back shows its verdict alone.
        m_tally.record(click, verdict.right);
        m_tallyCyclePending = report.cycleEnded;
        m_right = selfcheck::expected(report);
        m_wrong = m_answer & ~m_right;
        m_hasVerdict = true;
        m_verdictWords = verdict.words;
    }
    m_answer.reset();
}

QString SelfCheckSession::tallyWords() const
{
    return selfcheck::tallyWords(m_tally.right(), m_tally.answered());
}
