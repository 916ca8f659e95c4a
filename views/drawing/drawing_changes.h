// Where a change of the drawing shows: the places that painting each of its
// pieces can touch (an arc, an arc's label, a vertex, a ring), and from two
// drawings the places painted differently, so that a view repaints only
// those and, within them, only the pieces that reach them.
#pragma once

#include "views/drawing/drawing_types.h"

#include <QRectF>

#include <vector>

namespace drawing {

// What the view paints over its layout: the vertex drawn filled as the first
// of an edge being entered, -1 for none.
struct Painted
{
    const Drawing *drawing = nullptr;
    int chosen = -1;
};

// The places each piece can touch, in the drawing's pixels, widened by
// margin on every side for the edge a smoothed line spreads over. An arc's
// line is covered by a few boxes along its curve rather than one around it.
std::vector<QRectF> arcReach(const Arc &arc, qreal margin);
// A label's plate and its text, which may spill a little beyond the plate.
QRectF labelReach(const Arc &arc, qreal margin);
// A vertex's circle and digit.
QRectF vertexReach(const Drawing &d, int vertex, qreal margin);
QRectF ringReach(const Drawing &d, int vertex, qreal radius, qreal width, qreal margin);

// The places where painting `now` gives other pixels than painting `was`,
// both painted whole in the order the view paints them: the reach of each
// piece that one has and the other has not, or has otherwise. Where the
// pieces both have come in another order, or the drawings differ in size,
// the whole drawing.
std::vector<QRectF> changedPlaces(const Painted &was, const Painted &now, qreal margin);

} // namespace drawing
