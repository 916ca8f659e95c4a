#include "editing/lesson.h"

#include "editing/edge_editor.h"
#include "views/click_marks.h"
#include "views/step_summary.h"
#include "views/stepper.h"

#include <algorithm>

Lesson::Lesson(QObject *parent) : QObject(parent)
{
    // The cycle's length follows the edit list.
    const auto forget = [this] { m_cycleLength = -1; };
    connect(&m_state.lb, &QAbstractItemModel::modelReset, this, forget);
    connect(&m_state.lb, &QAbstractItemModel::rowsInserted, this, forget);
    connect(&m_state.lb, &QAbstractItemModel::rowsRemoved, this, forget);
}

void Lesson::newHistory()
{
    m_history.clear();
    m_check.restart();
    m_jumpTarget = -1;
}

void Lesson::commit()
{
    m_editing = false;
    editor::commitViews(m_state);
    newHistory();
    show(StepReport(), Shown::None, false);
    emit changed(Mode | ClickShown | Answer);
}

void Lesson::reedit()
{
    m_check.setOn(false);
    m_editing = true;
    editor::resetViews(m_state);
    newHistory();
    show(StepReport(), Shown::None, false);
    emit changed(Mode | ClickShown | Answer);
}

void Lesson::restart()
{
    // What «Редактировать граф» and «Готово» do one after the other, as one
    // change: the self-check ends, the views are emptied and built anew.
    m_check.setOn(false);
    editor::resetViews(m_state);
    m_editing = false;
    editor::commitViews(m_state);
    newHistory();
    show(StepReport(), Shown::None, false);
    emit changed(Mode | ClickShown | Answer);
}

StepReport Lesson::makeClick()
{
    const int length = cycleLength();
    m_history.beginClick();
    StepReport report;
    try {
        report = stepper::stepClick(m_state);
    } catch (...) {
        m_history.abandonClick();
        throw;
    }
    // The rebuilt list is committed anew within the same click: the tables
    // cleared, the stage back to the first, the views filled from the list.
    if (report.cycleEnded) {
        editor::resetViews(m_state);
        editor::commitViews(m_state);
        m_endedCycleLength = length;
    }
    m_history.endClick();
    return report;
}

void Lesson::show(const StepReport &report, Shown by, bool judged)
{
    m_shown = report;
    m_shownBy = by;
    clickmarks::show(m_state, report);
    clickmarks::outlineNextRead(m_state, !m_editing);
    if (!m_editing)
        m_check.afterClick(report, m_history.count(), judged);
}

StepReport Lesson::step()
{
    if (m_editing)
        return StepReport();
    m_jumpTarget = -1;
    StepReport report;
    try {
        report = makeClick();
    } catch (...) {
        // A click that fails leaves no marks of the click before it.
        m_shown = StepReport();
        m_shownBy = Shown::None;
        clickmarks::show(m_state, StepReport());
        emit changed(ClickFailed);
        throw;
    }
    show(report, Shown::Step, true);
    emit changed(ClickShown | Answer);
    return report;
}

void Lesson::showHistoryAt(int index)
{
    const int back = m_history.count() - index;
    if (back < 0)
        return;
    // The lesson after click `index` is the state before it, and the click
    // made once more: its marks and words come with it.
    StepReport report;
    if (index == 0) {
        m_history.takeBack(back);
    } else {
        m_history.takeBack(back + 1);
        report = makeClick();
    }
    show(report, Shown::Back, false);
    emit changed(ClickShown | Answer);
}

void Lesson::stepBack()
{
    if (!canStepBack() || isJumping())
        return;
    showHistoryAt(std::max(0, m_history.count() - 1));
}

int Lesson::cycleLength() const
{
    if (m_cycleLength < 0)
        m_cycleLength = stepper::clicksPerCycle(m_state.CountE, stepper::rebuiltEdges(m_state.lb.itemList()));
    return m_cycleLength;
}

int Lesson::position() const
{
    return stepper::clicksMade(m_state);
}

int Lesson::shownPosition() const
{
    return m_shown.cycleEnded ? m_endedCycleLength : position();
}

int Lesson::shownLength() const
{
    return m_shown.cycleEnded ? m_endedCycleLength : cycleLength();
}

QList<int> Lesson::stageEnds() const
{
    const int edges = m_state.CountE;
    return {edges, 2 * edges, 2 * edges + stepper::stageTwoEnd(edges), cycleLength()};
}

int Lesson::nextStageEnd() const
{
    if (m_shown.cycleEnded)
        return -1;
    const int at = position();
    for (int end : stageEnds()) {
        if (end > at)
            return end;
    }
    return -1;
}

void Lesson::toPreviousStageEnd()
{
    if (m_editing || isJumping())
        return;
    const QList<int> ends = stageEnds();
    // After the last click of a cycle, the ended cycle's stage ends: its
    // edges, and so its first three stage ends, are those of the new one.
    const int at = m_shown.cycleEnded ? m_endedCycleLength : position();
    int before = 0;
    for (int end : ends) {
        if (end < at)
            before = end;
    }
    if (at > 0)
        jumpTo(before);
}

void Lesson::jumpTo(int position)
{
    if (m_editing || isJumping())
        return;
    // After the last click of a cycle the places are those of the cycle it
    // ended, whose last click is on show: only back from there.
    if (m_shown.cycleEnded) {
        position = std::clamp(position, 0, m_endedCycleLength);
        if (position < m_endedCycleLength)
            showHistoryAt(std::max(0, m_history.count() - (m_endedCycleLength - position)));
        return;
    }
    const int made = this->position();
    position = std::clamp(position, 0, cycleLength());
    if (position == made && !m_shown.cycleEnded)
        return;
    if (position < made) {
        showHistoryAt(std::max(0, m_history.count() - (made - position)));
        return;
    }
    m_jumpTarget = position;
    m_jumpMadeClick = false;
    // Nothing of the click on show stays while the jump runs.
    clickmarks::show(m_state, StepReport());
}

bool Lesson::continueJump(int maxClicks)
{
    if (!isJumping())
        return true;
    StepReport report;
    try {
        for (int n = 0; n < maxClicks && position() < m_jumpTarget; ++n) {
            report = makeClick();
            m_jumpMadeClick = true;
            // The restart brings the place back to 0: the jump ends there.
            if (report.cycleEnded)
                break;
        }
    } catch (...) {
        m_jumpTarget = -1;
        m_shown = StepReport();
        clickmarks::show(m_state, StepReport());
        emit changed(ClickFailed);
        throw;
    }
    if (!report.cycleEnded && position() < m_jumpTarget)
        return false;
    m_jumpTarget = -1;
    show(report, Shown::Jump, false);
    emit changed(ClickShown | Answer);
    return true;
}

void Lesson::stopJump()
{
    if (!isJumping())
        return;
    // The click just made is shown again as it was made: taken back and made once more.
    m_jumpTarget = -1;
    showHistoryAt(m_history.count());
}

void Lesson::setSelfCheck(bool on)
{
    if (on && m_editing)
        on = false;
    if (on == m_check.isOn())
        return;
    m_check.setOn(on);
    emit changed(Answer);
}

void Lesson::toggleAnswer(int vertex)
{
    if (m_editing || !m_check.isOn() || vertex < 0 || vertex >= Vertices)
        return;
    m_check.toggle(vertex);
    emit changed(Answer);
}

QString Lesson::Words::full() const
{
    QString first = lastFull;
    if (!verdict.isEmpty())
        first = first.isEmpty() ? verdict : verdict + QStringLiteral(". ") + first;
    return first.isEmpty() ? nextFull : first + QLatin1Char('\n') + nextFull;
}

Lesson::Words Lesson::words() const
{
    Words words;
    if (m_editing)
        return words;
    words.verdict = m_check.verdictWords();
    words.last = summary::lastClick(m_shown, summary::Detail::Screen);
    words.lastFull = summary::lastClick(m_shown, summary::Detail::Full);
    if (m_check.isOn()) {
        words.next = selfcheck::question(m_state) + QLatin1Char(' ') + selfcheck::answerWords(m_check.answer());
        words.nextFull = words.next;
    } else {
        words.next = summary::nextClick(m_state, summary::Detail::Screen);
        words.nextFull = summary::nextClick(m_state, summary::Detail::Full);
    }
    return words;
}
