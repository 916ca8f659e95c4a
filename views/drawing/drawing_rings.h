// The rings round the vertices: the marks of a click (a vertex row read, its
// neighbours written) and, outside them, the rings of a learner's answer.
#pragma once

#include "views/drawing/drawing_types.h"

namespace drawing {

// Sets d's vertex fills and adds its mark rings and answer rings, vertex by
// vertex: mark rings from the inside out, written before read, an answer
// ring outside them, a verdict's (hit, missed or extra) before chosen.
void ringVertices(Drawing &d, const Marks &marks, const Answers &answers);

} // namespace drawing
