/*
 * Turns a click's marks and a learner's answer into each vertex's fill and concentric rings.
 */
#include "views/drawing_rings.h"

namespace drawing {

// Fills are reset but rings are appended, so a second call on the same drawing would duplicate
// them.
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
        // A vertex both read and written gets both rings but one fill, where read wins.
        d.vertexFill[i] = read ? Mark::Read : written ? Mark::Written : Mark::None;

        const bool chosen = answers.chosen.test(i);
        const bool right = answers.right.test(i);
        const bool wrong = answers.wrong.test(i);
        if (right || wrong || chosen) {
            const Answer kind = right ? Answer::Right : wrong ? Answer::Wrong : Answer::Chosen;
            // The radius already counts the mark rings: with both, this one lies at VertexRadius +
            // 3 * RingStep.
            d.answerRings.push_back({v, kind, radius + RingStep, RingWidth});
        }
    }
}

} // namespace drawing
