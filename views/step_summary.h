// The words that put the graph's changes into Russian: the two lines under the
// views (what the last click of "Шаг >>" read, wrote and why, and what the next
// click will read) and what the editing panel's operations did.
#pragma once

#include "views/graph_state.h"
#include "views/step_report.h"

#include <QString>

namespace summary {

// How much a text says. Screen fits one line of the strip under the views
// (683 px in the window font of 13 px) for any click, and is the short form
// wherever room is short, such as the close-up's words; Full says
// everything, for the tooltip and the screen reader. Most texts are the same
// in both.
enum class Detail { Screen, Full };

// What the click of this report did, for the state it left. Empty for a
// report of no click.
QString lastClick(const StepReport &report, Detail detail = Detail::Full);

// "Далее: " and what the next click will read in this state.
QString nextClick(const GraphState &state, Detail detail = Detail::Full);

// "ребро", "ребра" or "рёбер", as a count of n asks.
QString edgesWord(int n);

// The result of an edit, for the screen reader: "Добавлено ребро 2;7",
// "Удалено ребро 0;6" (a loop "3;3" is called a loop), "Граф задан: 8 рёбер".
QString edgeAdded(const QString &item);
QString edgeDeleted(const QString &item);
QString graphCommitted(int edges);
// "Случайный граф: 7 рёбер", "Вставлено 3 ребра".
QString graphFilled(int edges);
QString edgesPasted(int edges);

} // namespace summary
