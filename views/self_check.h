// The self-check mode's logic: the question about the next click, the set of
// vertices that answers it, the verdict on a learner's answer once the click
// has run, and the tally of first answers. Every answer is a set of vertices.
#pragma once

#include "views/graph_state.h"
#include "views/step_report.h"

#include <QHash>
#include <QString>

#include <bitset>

namespace selfcheck {

using VertexSet = std::bitset<Vertices>;

// The question about the next click in this state, for the second line of
// the words while the mode is on: question, a space and answerWords fit the
// strip under the views on screen, whatever the answer.
QString question(const GraphState &state);

// What the click of this report wrote, as a set of vertices: stage 0 the rows
// that got " 1", stage 1 the two ends of the " X" pair, stage 2 the vertices
// listed, stage 3 the two ends of the edge appended. Empty when it wrote nothing.
VertexSet expected(const StepReport &report);

struct Verdict
{
    bool right = false;
    VertexSet extra;   // chosen, but not written
    VertexSet missing; // written, but not chosen
    QString words;     // "Верно" or "Неверно: лишняя V5; не хватает V2", for the first line
};

Verdict judge(const VertexSet &answer, const StepReport &report);

// The answer as it stands, for the words: "Ответ: V2, V5", or for no vertex
// "Ответ: ничего (пустое множество)", which says that nothing will be written.
QString answerWords(const VertexSet &answer);

// "Верно 14 из 16".
QString tallyWords(int right, int answered);

// The first answers of the clicks of one cycle: a click, known by its place in
// the history, counts once, however often it is answered again.
class Tally
{
public:
    void reset();
    // Counts the answer to this click if it is the click's first; false when
    // the click was answered before and nothing changed.
    bool record(int click, bool right);
    int right() const { return m_right; }
    int answered() const { return int(m_answers.size()); }

private:
    QHash<int, bool> m_answers;
    int m_right = 0;
};

} // namespace selfcheck
