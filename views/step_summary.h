// The two lines under the views that put a click into words: what the last
// click of "Шаг >>" read, wrote and why, and what the next click will read.
#pragma once

#include "views/graph_state.h"
#include "views/step_report.h"

#include <QString>

namespace summary {

// What the click of this report did, for the state it left. Empty for a
// report of no click.
QString lastClick(const StepReport &report);

// "Далее: " and what the next click will read in this state.
QString nextClick(const GraphState &state);

// "ребро", "ребра" or "рёбер", as a count of n asks.
QString edgesWord(int n);

} // namespace summary
