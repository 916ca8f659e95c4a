// Where the ten vertices stand in an area of a given size, evenly round an
// ellipse whatever the graph, and which way is inwards at each of them.
#pragma once

#include "views/drawing/drawing_types.h"

#include <QPointF>
#include <QSizeF>

#include <array>

namespace drawing {

// Room from a vertex's centre to the area's edge for three rings (a written
// and a read mark, an answer) and the view's one-pixel frame.
constexpr qreal VertexInset = VertexRadius + 3 * RingStep + RingWidth / 2 + 1;

// Ten places around an ellipse at equal distances along it, clockwise from
// the upper left, vertex 0 and 1 side by side on top: the ends of a wide
// ellipse are as roomy as its flat top and bottom.
std::array<QPointF, Vertices> vertexPlaces(QSizeF size);

// At each of these places, the unit normal of the ellipse, pointing into it.
std::array<QPointF, Vertices> vertexNormals(QSizeF size, const std::array<QPointF, Vertices> &places);

} // namespace drawing
