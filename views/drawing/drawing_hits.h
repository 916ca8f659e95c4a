// What a point of the drawing hits, for entering edges by clicks: a vertex's
// target, a square around its centre larger than its circle, or the line,
// loop or label of an arc; and the item of the edit list an arc stands for.
#pragma once

#include "views/drawing/drawing_types.h"

#include <QPointF>
#include <QRectF>
#include "views/item_list.h"

#include <QStringList>

namespace drawing {

// A vertex's target is a square of this side around its centre. Wherever the
// layout puts the vertices (an area of 205 × 105 or larger), no two targets
// overlap, so each one is whole.
constexpr qreal TargetSize = 24;
// A point this close to an arc's line or loop hits it.
constexpr qreal LineSlack = 4;

QRectF vertexTarget(const Drawing &d, int vertex);

// The vertex whose target holds the point, the nearest one where two meet;
// -1 for none.
int vertexTargetAt(const Drawing &d, QPointF at);

// The arc of d.arcs (its index there) whose label holds the point or whose
// line or loop passes within LineSlack of it, the nearest line where several
// do, a label before any line; -1 for none. Vertices are not looked at: a
// caller that gives them the first say asks vertexTargetAt first.
int arcAt(const Drawing &d, QPointF at);

// The place in items of the edge an arc is drawn for: the item of the arc's
// pair that the arc's index counts to, in list order, and the pair's first
// item for a counted line; -1 when the list holds no such item.
int itemOfArc(const ItemList &items, const Arc &arc);

} // namespace drawing
