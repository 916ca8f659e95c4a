// Nested loops on one vertex: how large each is, which directions keep them
// clear of the other vertices and inside the area, and where among the
// vertex's fan of edges they point.
#pragma once

#include "views/drawing/drawing_fan.h"
#include "views/drawing/drawing_types.h"

#include <QPointF>
#include <QSizeF>

#include <array>
#include <utility>

namespace drawing {

// The radius of a vertex's index-th loop from the inside, and how far its
// centre stands from the vertex's.
qreal loopRadius(int index);
qreal loopDistance(int index);

// Half the angle, seen from the vertex's centre, that the outermost of these
// loops takes: between the lines from the centre that touch it.
qreal loopHalfAngle(int drawn, qreal width);

// Of the directions, from v's normal and not too far from the middle of the
// area, in which drawn nested loops on v keep clear of the other vertices and
// inside the area, the run of them nearest that middle; an empty range (low
// above high) for none.
std::pair<qreal, qreal> clearLoopDirections(int v, int drawn, QSizeF area, const std::array<QPointF, Vertices> &places,
                                            QPointF normal);

// Where a vertex's loops stand in its fan.
struct LoopPlace
{
    qsizetype split; // edges, in the order of the fan, on the lower side of the loops
    qreal axis;      // where the loops point, from the vertex's normal
    qreal half;      // half the angle they take in the fan
};

// Where the loops of a vertex point, and how many of its edges, in the order
// of its fan, lie on either side of them. The loops keep within the clear
// directions, those that hold them clear of the other vertices and inside
// the area; there they take the widest room between the directions of the
// vertex's edges that leaves the edges room for their fan on either side,
// and point into the middle of it. They take a few degrees more than the
// touching angle, between the lines that touch them, where there is room
// for it, as the edges next to them would otherwise run close along them
// where those lines touch them.
LoopPlace placeLoops(const Fan &edges, std::pair<qreal, qreal> clear, qreal touching);

} // namespace drawing
