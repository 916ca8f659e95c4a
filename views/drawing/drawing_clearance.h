// Whether an edge's curve keeps clear of what it must not touch: the
// vertices it does not join and the loops, away from its own ends. The
// layout bends a curve until these find nothing.
#pragma once

#include "views/drawing/drawing_types.h"

#include <QPointF>

#include <array>
#include <vector>

namespace drawing {

// Kept beyond what the rules ask, so that rounding never breaks them.
constexpr qreal Margin = 0.5;

// A vertex the edge does not join that its stroke comes closer to than
// VertexClearance (with the margin), -1 for none. Points along the curve
// rule out the vertices that cannot be that close; for the others the
// curve near the nearest points decides.
int vertexTooClose(const Arc &arc, const std::array<QPointF, Vertices> &places);

// A loop among arcs that the edge's stroke comes within a small gap of, away
// from the vertices it joins, with where the curve passes nearest to it;
// none for none.
const Arc *loopTooClose(const Arc &arc, const std::vector<Arc> &arcs, QPointF &passes);

} // namespace drawing
