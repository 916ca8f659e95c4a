// Where the labels of the drawing's arcs go: the click's edge number and the
// counts of counted lines, each on a free place off the vertices, the other
// labels and, where it can, the other curves.
#pragma once

#include "views/drawing/drawing_routing.h"
#include "views/drawing/drawing_types.h"

namespace drawing {

// Sets the labelRect of each arc of d that has a label, the click's label
// first, then the counts from the largest; a label that finds no free place
// keeps a null rectangle. sides are those routeArcs gave for these arcs.
void placeLabels(Drawing &d, const ArcSides &sides);

} // namespace drawing
