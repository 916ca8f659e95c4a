// The step-by-step conversion around edge list -> incidence matrix ->
// adjacency matrix -> adjacency lists -> edge list, one step per click.
// All its state is in GraphState; each click returns what it did, and the
// window moves the indicator, restarts and focuses from that report.
#pragma once

#include "views/graph_state.h"
#include "views/step_report.h"

namespace stepper {

// One click of the step button. At the end of a cycle it replaces lb by the
// rebuilt list and reports cycleEnded; the re-edit and the commit are the
// caller's. Throws ListIndexError or ConvertError where an item of the edit
// list cannot be read; cells written before stay written.
StepReport stepClick(GraphState &state);

// What the next click will read first: the item of lb at stage 0, the column
// of gridmi at stage 1, the row of gridms at stage 2 (beyond the table from
// vertex row 10 on), the cell of gridls at stage 3. Empty when there is no
// such item.
std::vector<Spot> nextRead(const GraphState &state);

// True when lbE holds an item equal to text.
bool ItemInLbE(const GraphState &state, const QString &text);

// The row after which stage 2 ends: every vertex row is visited, and with
// CountE of 10 or more one click per edge beyond them.
int stageTwoEnd(int countE);

// The edges stage 3 rebuilds from these items: their distinct vertex pairs,
// each counted once whichever vertex comes first; unreadable items none.
int rebuiltEdges(const ItemList &items);

// The clicks a whole cycle takes, from the graph alone: one per edge in
// stages 0 and 1, stageTwoEnd(countE) in stage 2, one per rebuilt edge and
// the last scan, which restarts, in stage 3.
int clicksPerCycle(int countE, int rebuilt);

// The clicks made so far in the cycle under way, from the counters and the
// edge-list view that stage 3 fills.
int clicksMade(const GraphState &state);

} // namespace stepper
