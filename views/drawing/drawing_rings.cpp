/*
 * Works outward from each vertex's circle, one radius growing by RingStep per mark ring, so that
 * rings never share a radius and the answer ring lands outside whatever marks are there.
 */
#include "views/drawing/drawing_rings.h"

namespace drawing {

void ringVertices(Drawing &d, const Marks &marks, const Answers &answers)
{
    d.vertexFill.fill(Mark::None);
    for (int v = 0; v < Vertices; ++v) {
        const std::size_t i = std::size_t(v);
        const bool written = marks.writtenVertices.test(i);
        const bool read = v == marks.readVertex;
        qreal radius = VertexRadius;
        if (written) {
            radius += RingStep;
            d.rings.push_back({v, Mark::Written, radius, RingWidth});
        }
        if (read) {
            radius += RingStep;
            d.rings.push_back({v, Mark::Read, radius, RingWidth});
        }
        // Read wins the fill; a vertex also written still shows that by its inner ring.
        d.vertexFill[i] = read ? Mark::Read : written ? Mark::Written : Mark::None;

        const bool picked = answers.picked.test(i);
        const bool right = answers.right.test(i);
        // A vertex both written and read has its answer ring at VertexRadius + 3 * RingStep, an
        // unmarked one at VertexRadius + RingStep.
        if (picked || right || answers.chosen.test(i)) {
            const Answer kind = picked && right ? Answer::Hit
                                : right         ? Answer::Missed
                                : picked        ? Answer::Extra
                                                : Answer::Chosen;
            d.answerRings.push_back({v, kind, radius + RingStep, RingWidth});
        }
    }
}

} // namespace drawing
