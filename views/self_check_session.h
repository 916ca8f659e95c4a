// The self-check mode as a session of the lesson: whether it is on, the
// learner's answer to the next click, the verdict on the click just made and
// the tallies of the cycles' first answers. Widget-free: the window and the
// close-up show what it holds.
#pragma once

#include "views/self_check.h"
#include "views/step_report.h"

#include <QString>

class SelfCheckSession
{
public:
    bool isOn() const { return m_on; }
    // Turning it on starts the tallies anew; either way the answer and the
    // verdict go.
    void setOn(bool on);

    // A new history: the tallies, the cycles and the answer start anew.
    void restart();

    // Takes the vertex into the answer, or out of it when it is there.
    void toggle(int vertex);
    const selfcheck::VertexSet &answer() const { return m_answer; }

    // After click number `click` of the history is shown (0 for none), also
    // with the mode off. A judged click (made by "Шаг >>") gets a verdict on
    // the answer, counted when it is the first answer to that click; a click
    // shown again (going back, a jump) gets none. The answer is used up
    // either way. The click on show decides whose tally is shown.
    void afterClick(const StepReport &report, int click, bool judged);

    // The verdict's words for the first line; empty without a verdict.
    const QString &verdictWords() const { return m_verdictWords; }
    // The rings of the verdict on the drawing: the answer judged, and the
    // right answer (what the click wrote). Their common vertices were picked
    // right, the rest of the right answer was missed, the rest of the answer
    // was picked wrong.
    bool hasVerdict() const { return m_hasVerdict; }
    const selfcheck::VertexSet &verdictAnswer() const { return m_judged; }
    const selfcheck::VertexSet &verdictRight() const { return m_right; }

    // "Верно 14 из 16": the tally of the cycle on show, which after the last
    // click of a cycle is the cycle it ended.
    QString tallyWords() const;
    // "Цикл пройден: верно 14 из 16": the same tally in the words of a cycle's end.
    QString cycleTallyWords() const;
    const selfcheck::Tally &tally() const { return m_tally; }

private:
    void clearVerdict();

    bool m_on = false;
    selfcheck::VertexSet m_answer;
    selfcheck::Tally m_tally;
    int m_shownClick = 0;
    QString m_verdictWords;
    bool m_hasVerdict = false;
    selfcheck::VertexSet m_judged;
    selfcheck::VertexSet m_right;
};
