// The drawing of the graph as data, built in one call from the counted pairs,
// a click's marks and a learner's answer: where the ten vertices stand, how
// each vertex pair is drawn and labelled, which rings the vertices carry.
// The window's view paints exactly this; nothing here knows about colours,
// fonts or widgets, only sizes in the drawing's own pixels (the view's pixels
// at scale 1). The pieces its callers use (the types, the pair counts, the
// words) come with it.
#pragma once

#include "views/drawing/drawing_pair_counts.h"
#include "views/drawing/drawing_types.h"
#include "views/drawing/drawing_words.h"
#include "views/step_report.h"

#include <QPointF>
#include <QSizeF>
#include <QStringList>

namespace drawing {

// The marks of a report of one click on this list, whose pairs are counted
// in counts. A default report, an item that cannot be read, a vertex row of
// 10 or more mark nothing. Bounded by what the click touched, not the list.
Marks marksOf(const StepReport &report, const ItemList &items, const PairCounts &counts);

// Lays the graph out in an area of this size, 205 × 105 or larger; the
// vertices stand where they stand for any graph, marks and answers in an area
// of that size. Bounded by the vertex pairs, never by the items: at most
// MaxArcs arcs for each of the 55 pairs.
Drawing layout(const PairCounts &counts, const Marks &marks, QSizeF size, const Answers &answers = {});

// The whole drawing of a list and a report, for one-off use.
Drawing draw(const ItemList &items, const StepReport &report, QSizeF size);

// The vertex whose circle, widened by HitSlack, holds this point, the nearest
// one where two widened circles meet; -1 for none.
int vertexAt(const Drawing &d, QPointF at);

} // namespace drawing
