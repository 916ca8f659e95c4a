// The routing of the drawing's edges and loops: how many arcs each vertex
// pair is drawn with, how they fan out at their vertices, bow clear of the
// other vertices and the loops, and where each vertex's loops point.
#pragma once

#include "views/drawing/drawing_pair_counts.h"
#include "views/drawing/drawing_types.h"

#include <QPointF>

#include <array>
#include <vector>

namespace drawing {

// Which way the label of each routed arc may move off it.
struct ArcSides
{
    // For each arc, in the order of the drawing's arcs: across an edge's
    // chord towards the middle of the drawing (null for a loop).
    std::vector<QPointF> inward;
    // For each vertex with loops: the direction they point in, and how far
    // from the vertex's centre the circle of the outermost one reaches.
    std::array<QPointF, Vertices> loopAxis {};
    std::array<qreal, Vertices> loopReach {};
};

// Adds to d, whose size and vertices are set, the arcs of the counted pairs,
// each with its mark, its width and the text of its label (placed later), in
// the order of the vertex pairs, lower vertex first. Bounded by the vertex
// pairs: at most MaxArcs arcs for each of the 55 pairs.
ArcSides routeArcs(Drawing &d, const PairCounts &counts, const Marks &marks);

} // namespace drawing
