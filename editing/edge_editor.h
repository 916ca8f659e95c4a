// The editor's rules: the checks on a new edge, and what the commit and the
// re-edit do to the graph's lists, tables and counters. The window adds the
// panel, the buttons and the indicator.
#pragma once

#include "views/graph_state.h"

namespace editor {

// The message refusing the edge a-b typed into the two vertex boxes, or an
// empty text when it may be added. The first failing test decides.
QString checkNewEdge(const QString &a, const QString &b, const ListBox &lb);

// True when the two lists hold the same graph: the same vertex pairs, each
// as often, whichever vertex comes first and in whatever order. Items that
// are not edges compare as texts.
bool sameGraph(const ItemList &a, const ItemList &b);

// True when every vertex pair of items is in list already, whichever vertex
// comes first: a paste that would only add edges again.
bool allListed(const ItemList &items, const ItemList &list);

// "Не имеет смысла создавать пустой граф!" when there is nothing to commit.
QString emptyGraphMessage();

// "E1".."E<count>" into row 0 of the incidence matrix, in one update.
void writeEdgeHeaders(StringGrid &gridmi, int count);

// The commit's work on the views: "E1".."E<CountE>" into row 0 of gridmi,
// CountE + 1 columns, and lbE a copy of lb. Counters stay as they are.
void commitViews(GraphState &state);

// The re-edit's work on the views: the three tables cleared, the stage and
// line back to 0. The lists, CountE and StepCol stay as they are.
void resetViews(GraphState &state);

} // namespace editor
