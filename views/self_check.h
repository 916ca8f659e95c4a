// The self-check mode's logic: the question about the next click, the set of
// vertices that answers it, the verdict on a learner's answer once the click
// has run, and the tally of first answers. Every answer is a set of vertices.
#pragma once

#include "views/graph_state.h"
#include "views/step_report.h"

#include <QMap>
#include <QString>

#include <bitset>
#include <set>
#include <utility>

namespace selfcheck {

using VertexSet = std::bitset<Vertices>;

// The question about the next click in this state, for the second line of
// the words while the mode is on: question, a space and answerWords fit the
// strip under the views on screen, whatever the answer. Each question ends
// with how to answer: "Цифры или щелчки."; at stage 3, that an edge is two
// digits and a self-loop one; past V9, that the answer stays empty.
QString question(const GraphState &state);

// False where the next click leaves nothing to think about: the rows beyond
// V9 that stage 2 visits with ten edges or more, which hold nothing, so the
// click writes nothing. Its question says so; the window may leave such a
// click out of the tally. The same for the click of this report, once made.
bool asks(const GraphState &state);
bool asks(const StepReport &report);

// What the click of this report wrote, as a set of vertices: stage 0 the rows
// that got " 1", stage 1 the two ends of the " X" pair, stage 2 the vertices
// listed, stage 3 the two ends of the edge appended. A self-loop's ends are its
// one vertex. Empty when it wrote nothing.
VertexSet expected(const StepReport &report);

// What an answer got right and wrong, vertex by vertex (for the rings of the
// drawing), and in words.
struct Verdict
{
    bool right = false;
    bool counted = true; // the first answer to its click, which the tally takes
    VertexSet hit;       // chosen and written
    VertexSet extra;     // chosen, but not written
    VertexSet missing;   // written, but not chosen
    QString words;       // "Верно" or "Неверно: лишняя V5; не хватает V2", for the first line
};

// The verdict on an answer to the click of this report. An answer that does
// not count (the click was answered before) says so: "Верно (повторный ответ
// не засчитывается)".
Verdict judge(const VertexSet &answer, const StepReport &report, bool counted = true);

// The answer as it stands, for the words: "Ответ: V2, V5", or for no vertex
// "Ответ: ничего (пустое множество)", which says that nothing will be written.
QString answerWords(const VertexSet &answer);

// "Верно 14 из 16".
QString tallyWords(int right, int answered);

// What is said when a cycle ends: "Цикл пройден: верно 14 из 16", or
// "Цикл пройден: ответов не было".
QString cycleTallyWords(int right, int answered);

// The first answers to the clicks of one history: a click, known by its place
// in the history (counted from 1), counts once, however often it is answered
// again. The clicks that end a cycle split the history into cycles, each with
// a tally of its own; a click that ends a cycle belongs to the cycle it ends,
// and the start of the history (click 0) to the first cycle.
class Tally
{
public:
    // Forgets the answers and the ends of the cycles: a new history.
    void reset();
    // Forgets the answers only.
    void forgetAnswers();
    // Counts the answer to this click if it is the click's first; false when
    // the click was answered before and nothing changed.
    bool record(int click, bool right);
    // True when an answer to this click would count: it has none yet.
    bool counts(int click) const { return !m_answers.contains(click); }
    // This click ended a cycle.
    void endCycleAt(int click);

    // The first answers of the whole history.
    int right() const { return m_right; }
    int answered() const { return int(m_answers.size()); }
    // The first answers of the cycle that holds this click.
    int rightInCycleOf(int click) const;
    int answeredInCycleOf(int click) const;

private:
    // The clicks of the cycle that holds this click: from first to last, the
    // last INT_MAX for a cycle whose end is not known.
    std::pair<int, int> cycleOf(int click) const;

    QMap<int, bool> m_answers; // by click
    std::set<int> m_cycleEnds;
    int m_right = 0;
};

} // namespace selfcheck
