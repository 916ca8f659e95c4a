#include "views/self_check_session.h"

void SelfCheckSession::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (on)
        m_tally.forgetAnswers();
    m_answer.reset();
    clearVerdict();
}

void SelfCheckSession::restart()
{
    m_tally.reset();
    m_shownClick = 0;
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
    m_judged.reset();
    m_right.reset();
}

void SelfCheckSession::afterClick(const StepReport &report, int click, bool judged)
{
    clearVerdict();
    // Where the cycles end is known with the mode off too, so that a cycle
    // gone back to shows its own tally once the mode is on. A click made
    // again is the same click, so an end stays known after going back.
    m_shownClick = click;
    if (report.cycleEnded)
        m_tally.endCycleAt(click);
    if (!m_on)
        return;
    if (judged && report.stage >= 0) {
        // Only the first answer to a click counts; an answer after going
        // back gets its verdict, and says that it does not count. A click
        // that asks nothing (a row beyond the last) counts for nothing.
        const bool counted = m_tally.counts(click);
        const selfcheck::Verdict verdict = selfcheck::judge(m_answer, report, counted);
        if (selfcheck::asks(report))
            m_tally.record(click, verdict.right);
        m_right = selfcheck::expected(report);
        m_judged = m_answer;
        m_hasVerdict = true;
        m_verdictWords = verdict.words;
    }
    m_answer.reset();
}

QString SelfCheckSession::tallyWords() const
{
    return selfcheck::tallyWords(m_tally.rightInCycleOf(m_shownClick), m_tally.answeredInCycleOf(m_shownClick));
}

QString SelfCheckSession::cycleTallyWords() const
{
    return selfcheck::cycleTallyWords(m_tally.rightInCycleOf(m_shownClick), m_tally.answeredInCycleOf(m_shownClick));
}
