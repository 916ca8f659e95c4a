/*
 * Keeps one Click record per click: the log's size and the four counters as they stood before it.
 * Taking back rolls the log to that size and restores the counters. A failed click leaves
 * m_pending set, which holds its record open for the retry.
 */
#include "views/history.h"

#include <algorithm>

History::History(GraphState &state)
    : m_state(state), m_log(state.lb, state.lbE, state.gridmi, state.gridms, state.gridls)
{
}

void History::clear()
{
    m_log.setRecording(false);
    m_log.clear();
    m_clicks.clear();
    m_clicks.shrink_to_fit();
    m_pending = false;
}

void History::beginClick()
{
    // After a failure the old record stays, so undoing the retry also undoes the failed attempt.
    if (!m_pending)
        m_clicks.push_back({m_log.mark(), m_state.StepStage, m_state.StepLine, m_state.StepCol, m_state.CountE});
    m_pending = true;
    m_log.setRecording(true);
}

void History::endClick()
{
    m_log.setRecording(false);
    m_pending = false;
}

void History::abandonClick()
{
    m_log.setRecording(false);
}

void History::takeBack(int n)
{
    m_log.setRecording(false);
    if (m_pending) {
        // The failed click's record is the last one: taken back on its own.
        const Click &open = m_clicks.back();
        m_log.undoTo(open.mark);
        m_state.StepStage = open.stepStage;
        m_state.StepLine = open.stepLine;
        m_state.StepCol = open.stepCol;
        m_state.CountE = open.countE;
        m_clicks.pop_back();
        m_pending = false;
    }
    n = std::min(n, count());
    if (n <= 0)
        return;
    // The oldest of the n holds the state to return to: with 5 clicks and n = 2 that is index 3,
    // and 3 records remain.
    const Click &first = m_clicks[m_clicks.size() - std::size_t(n)];
    m_log.undoTo(first.mark);
    m_state.StepStage = first.stepStage;
    m_state.StepLine = first.stepLine;
    m_state.StepCol = first.stepCol;
    m_state.CountE = first.countE;
    m_clicks.resize(m_clicks.size() - std::size_t(n));
}
