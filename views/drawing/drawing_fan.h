// The fan of edge ends leaving one vertex: their order round the vertex and
// how they are spread to keep a least angle apart while staying as near as
// they can to the directions their curves ask for.
#pragma once

#include "views/drawing/drawing_types.h"

#include <QVarLengthArray>

#include <cstddef>

namespace drawing {

// Edges may leave a vertex up to this far outwards past the ellipse's
// tangent, in degrees, when many share the vertex.
constexpr qreal OutwardSlack = 10;

// One edge end in the fan of edges leaving a vertex. Angles are in radians
// from the vertex's inward normal.
struct FanItem
{
    int arc = 0;
    bool atB = false;
    qreal natural = 0; // the straight chord's direction
    qreal desired = 0;
    qreal angle = 0;
};

// At most this many edge ends share one vertex: MaxArcs to each other vertex.
constexpr std::size_t MostFanItems = MaxArcs * (Vertices - 1);
using Fan = QVarLengthArray<FanItem, MostFanItems>;

// In the order of the vertices the edges lead to, parallel ones by how far they bow.
void sortFan(Fan &items);

// Places the items from first to last in their order between low and high,
// each at least gap from the next, as near to their desired angles as that
// allows (a least-squares fit by pooling adjacent violators). Where even that
// does not fit, they stand evenly from low to high.
void spread(FanItem *first, FanItem *last, qreal low, qreal high, qreal gap);

} // namespace drawing
