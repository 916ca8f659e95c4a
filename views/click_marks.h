// What a click of the step button read and wrote, put on the lists and tables
// as marks, and what the next click will read, as their outline. The window
// shows the models; this decides which cells and items carry what.
#pragma once

#include "views/graph_state.h"
#include "views/step_report.h"

#include <QRect>

namespace clickmarks {

// Replaces all marks by those of this click (none for a default report). What the edit list read shows on
// the edge-list view, which holds the same items; what a stage end emptied
// carries no mark, and the end of a cycle, which re-edits and commits, none at all.
void show(GraphState &state, const StepReport &report);

// The outline round what the next click will read, or none.
void outlineNextRead(GraphState &state, bool show);

// What a view scrolls into view after the click: the cells it wrote there,
// else those it read, else what the next click will read; for the edge-list
// view, items as rows of column 0. Empty for nothing.
QRect inView(View view, const StepReport &report, const GraphState &state);

} // namespace clickmarks
