/*
 * Tests one edge's curve against the vertices it does not join and against the loops. The vertex
 * test goes from cheap to exact: the distance from the chord picks candidates, points along the
 * curve and the segments between them rule out more, and a search on the curve itself decides the
 * rest. The sampled stages allow for their own error before they drop a vertex. The loop test
 * relies on its sample points alone. Both stop at the first obstacle they accept and leave the arc
 * unchanged.
 */
#include "views/drawing/drawing_clearance.h"

#include "views/drawing/drawing_geometry.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

// Edges keep this far from the loops, away from their own vertices, where
// they can.
constexpr qreal LoopGap = 2;

} // namespace

int vertexTooClose(const Arc &arc, const std::array<QPointF, Vertices> &places)
{
    const auto place = [&](int v) { return places[std::size_t(v)]; };
    const qreal needed = VertexRadius + VertexClearance + arc.width / 2 + Margin;
    // The curve keeps within the hull of its points and controls, so
    // within this far of its chord.
    const QPointF chord = arc.to - arc.from;
    const qreal chordLength = length(chord);
    qreal off = 0;
    // The cross product over the chord's length is a point's distance from the chord's line, so a
    // straight edge gives 0 and is tested with needed alone.
    for (const QPointF &c : {arc.control1, arc.control2, arc.middle, arc.control3, arc.control4})
        off = std::max(off, std::abs(cross(chord, c - arc.from)) / chordLength);
    std::array<bool, Vertices> maybe {};
    bool any = false;
    for (int v = 0; v < Vertices; ++v) {
        if (v == arc.a || v == arc.b)
            continue;
        const QPointF to = place(v) - arc.from;
        // Clamped so that a vertex beyond either end is measured to that end, not to the chord's
        // endless line.
        const qreal along = std::clamp<qreal>(QPointF::dotProduct(to, chord) / (chordLength * chordLength), 0, 1);
        maybe[std::size_t(v)] = length(to - along * chord) < needed + off;
        any = any || maybe[std::size_t(v)];
    }
    if (!any)
        return -1;

    constexpr int PerPiece = 16;
    constexpr int Samples = 2 * PerPiece;
    // Both pieces share one array: the first fills 0 to 16, the second 16 to 32, both writing
    // arc.middle at 16. Index i is therefore the curve's point at t = i / 32 in curveAt, which the
    // search below depends on.
    std::array<qreal, Samples + 1> xs {};
    std::array<qreal, Samples + 1> ys {};
    const Piece pieces[2] = {{arc.from, arc.control1, arc.control2, arc.middle},
                             {arc.middle, arc.control3, arc.control4, arc.to}};
    for (int k = 0; k < 2; ++k) {
        // The piece as a polynomial in t, evaluated by Horner's rule.
        const Piece &c = pieces[k];
        const QPointF p3 = c[3] - c[0] + 3 * (c[1] - c[2]);
        const QPointF p2 = 3 * (c[0] - 2 * c[1] + c[2]);
        const QPointF p1 = 3 * (c[1] - c[0]);
        for (int i = 0; i <= PerPiece; ++i) {
            const qreal t = qreal(i) / PerPiece;
            const QPointF at = ((p3 * t + p2) * t + p1) * t + c[0];
            xs[std::size_t(k * PerPiece + i)] = at.x();
            ys[std::size_t(k * PerPiece + i)] = at.y();
        }
    }
    qreal longest = 0;
    for (std::size_t i = 1; i <= Samples; ++i)
        longest = std::max(longest, (xs[i] - xs[i - 1]) * (xs[i] - xs[i - 1]) + (ys[i] - ys[i - 1]) * (ys[i] - ys[i - 1]));
    const qreal step = std::sqrt(longest);
    // Every point of the curve lies within about half a step of a point,
    // and within bend of the line through the points.
    const qreal unsure = needed + 0.55 * step;
    qreal bend = 0;
    for (const Piece &c : pieces)
        bend = std::max({bend, length(c[0] - 2 * c[1] + c[2]), length(c[1] - 2 * c[2] + c[3])});
    // A cubic's second derivative is at most 6 times the larger second difference of its controls,
    // and a chord over a parameter step h strays at most h * h / 8 times that. With h = 1/16, a
    // difference of 100 pixels gives 100 * 6 / 2048, about 0.29 pixels.
    bend *= 6.0 / (8 * PerPiece * PerPiece);
    const auto squaredToLine = [&](int i, QPointF p) {
        const QPointF a(xs[std::size_t(i)], ys[std::size_t(i)]);
        const QPointF ab = QPointF(xs[std::size_t(i + 1)], ys[std::size_t(i + 1)]) - a;
        const qreal span = QPointF::dotProduct(ab, ab);
        // Two neighbouring points may coincide; the segment then counts as its first point instead
        // of dividing by zero.
        const qreal t = span > 0 ? std::clamp<qreal>(QPointF::dotProduct(p - a, ab) / span, 0, 1) : 0;
        return squaredDistance(p, a + t * ab);
    };
    for (int v = 0; v < Vertices; ++v) {
        if (!maybe[std::size_t(v)])
            continue;
        const qreal vx = place(v).x();
        const qreal vy = place(v).y();
        qreal nearest = Infinity;
        for (std::size_t i = 0; i <= Samples; ++i)
            nearest = std::min(nearest, (xs[i] - vx) * (xs[i] - vx) + (ys[i] - vy) * (ys[i] - vy));
        if (nearest >= unsure * unsure)
            continue;
        // The nearest point of the curve lies next to a point at most
        // about half a step further than the nearest point: search there.
        const qreal near = std::sqrt(nearest) + 0.55 * step;
        for (int i = 0; i <= Samples; ++i) {
            const std::size_t k = std::size_t(i);
            if ((xs[k] - vx) * (xs[k] - vx) + (ys[k] - vy) * (ys[k] - vy) > near * near)
                continue;
            // Point 0 has no segment before it and the last point none after it; Infinity leaves
            // the other segment to decide.
            const qreal line = std::min(i > 0 ? squaredToLine(i - 1, place(v)) : Infinity,
                                        i < Samples ? squaredToLine(i, place(v)) : Infinity);
            // Even bulging towards the vertex by bend, the curve stays clear here, which saves the
            // costlier search.
            if (std::sqrt(line) - bend >= needed)
                continue;
            qreal lo = qreal(std::max(0, i - 1)) / Samples;
            qreal hi = qreal(std::min(Samples, i + 1)) / Samples;
            // Each round drops the third beside the farther probe. Ten rounds leave (2/3)^10,
            // under 2 percent, of a range at most two samples wide.
            for (int n = 0; n < 10; ++n) {
                const qreal m1 = lo + (hi - lo) / 3;
                const qreal m2 = hi - (hi - lo) / 3;
                if (squaredDistance(curveAt(arc, m1), place(v)) < squaredDistance(curveAt(arc, m2), place(v)))
                    hi = m2;
                else
                    lo = m1;
            }
            // Vertices are tried by number, so the result is the lowest one found too close, not
            // necessarily the closest.
            if (squaredDistance(curveAt(arc, (lo + hi) / 2), place(v)) < needed * needed)
                return v;
        }
    }
    return -1;
}

// Returns the first loop in the order of arcs that is too close, as a pointer into that vector.
// passes is also written while loops that turn out clear are measured, so it has a meaning only
// when a loop is returned.
const Arc *loopTooClose(const Arc &arc, const std::vector<Arc> &arcs, QPointF &passes)
{
    constexpr int Samples = 32;
    for (const Arc &loop : arcs) {
        if (!loop.loop)
            continue;
        const QPointF centre = loop.loopRect.center();
        const qreal radius = loop.loopRect.width() / 2;
        const qreal needed = LoopGap + (arc.width + loop.width) / 2;
        qreal nearest = Infinity;
        for (int i = 0; i <= Samples; ++i) {
            const QPointF at = curveAt(arc, qreal(i) / Samples);
            // Near its own vertices the edge may touch a loop. If this skips all points, nearest
            // stays Infinity and the loop counts as clear.
            if (distance(at, arc.from) < VertexRadius + LoopGap || distance(at, arc.to) < VertexRadius + LoopGap)
                continue;
            // Measured to the loop's line from inside or outside: with radius 20, a point 17 from
            // the centre has a gap of 3, too close when both strokes are 2 wide and needed is 4.
            const qreal gap = std::abs(distance(at, centre) - radius);
            if (gap < nearest) {
                nearest = gap;
                passes = at;
            }
        }
        if (nearest < needed)
            return &loop;
    }
    return nullptr;
}

} // namespace drawing
