#include "views/drawing/drawing_loops.h"

#include "views/drawing/drawing_clearance.h"
#include "views/drawing/drawing_geometry.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

// Nested loops grow by this much; each reaches this far into its vertex's
// circle, so that it visibly leaves it.
constexpr qreal LoopGrowth = 3;
constexpr qreal LoopOverlap = 3;
// Loops point at most this many degrees away from the middle of the area,
// tried in steps of LoopStep degrees.
constexpr qreal LoopReach = 70;
constexpr qreal LoopStep = 2;
// The edges beside a loop in the fan of its vertex keep this many degrees
// more from it where there is room.
constexpr qreal LoopFanExtra = 8;

// Whether loops on v, this many nested, pointing this far from its normal,
// keep clear of the other vertices and inside the area.
bool loopsClear(int v, int drawn, qreal axis, QSizeF area, const std::array<QPointF, Vertices> &places, QPointF normal)
{
    const auto place = [&](int u) { return places[std::size_t(u)]; };
    const int outer = drawn - 1;
    const qreal radius = loopRadius(outer) + MarkedWidth / 2;
    const QPointF centre = place(v) + rotated(normal, axis) * loopDistance(outer);
    const QRectF inside = QRectF(QPointF(), area).adjusted(radius, radius, -radius, -radius);
    if (!inside.contains(centre))
        return false;
    for (int u = 0; u < Vertices; ++u) {
        if (u != v && std::abs(distance(centre, place(u)) - loopRadius(outer)) - MarkedWidth / 2 - VertexRadius
                < VertexClearance + Margin)
            return false;
    }
    return true;
}

} // namespace

qreal loopRadius(int index)
{
    return VertexRadius + LoopGrowth * index;
}

qreal loopDistance(int index)
{
    return VertexRadius + loopRadius(index) - LoopOverlap;
}

qreal loopHalfAngle(int drawn, qreal width)
{
    const int outer = drawn - 1;
    return std::asin(std::min<qreal>(1, (loopRadius(outer) + width / 2) / loopDistance(outer)));
}

std::pair<qreal, qreal> clearLoopDirections(int v, int drawn, QSizeF area, const std::array<QPointF, Vertices> &places,
                                            QPointF normal)
{
    const QPointF centre(area.width() / 2, area.height() / 2);
    const qreal middle = angleFrom(normal, centre - places[std::size_t(v)]);
    const int steps = int(LoopReach / LoopStep);
    std::pair<qreal, qreal> best {1, 0};
    qreal bestMiss = Infinity;
    qreal runStart = 0;
    bool inRun = false;
    for (int i = -steps; i <= steps + 1; ++i) {
        const qreal axis = middle + radians(i * LoopStep);
        const bool clear = i <= steps && loopsClear(v, drawn, axis, area, places, normal);
        if (clear && !inRun) {
            runStart = axis;
            inRun = true;
        } else if (!clear && inRun) {
            inRun = false;
            const qreal runEnd = axis - radians(LoopStep);
            const qreal miss = middle < runStart ? runStart - middle : middle > runEnd ? middle - runEnd : 0;
            if (miss < bestMiss) {
                bestMiss = miss;
                best = {runStart, runEnd};
            }
        }
    }
    return best;
}

LoopPlace placeLoops(const Fan &edges, std::pair<qreal, qreal> clear, qreal touching)
{
    const qreal limit = radians(90 + OutwardSlack);
    const qreal gap = radians(MinFanAngle);
    const auto [clearLow, clearHigh] = clear;
    const qsizetype n = edges.size();
    for (const qreal half : {touching + radians(LoopFanExtra), touching}) {
        qsizetype bestSplit = -1;
        qreal bestAxis = 0;
        qreal bestRoom = -Infinity;
        for (qsizetype k = 0; k <= n; ++k) {
            // Where the loops may point with k edges below them.
            const qreal low = std::max(clearLow, -limit + k * gap + half);
            const qreal high = std::min(clearHigh, limit - (n - k) * gap - half);
            if (low > high)
                continue;
            const qreal below = k > 0 ? edges[k - 1].natural : -limit;
            const qreal above = k < n ? edges[k].natural : limit;
            const qreal from = std::max(low, below);
            const qreal to = std::min(high, above);
            const qreal room = to - from;
            if (room > bestRoom) {
                bestRoom = room;
                bestSplit = k;
                bestAxis = room >= 0 ? (from + to) / 2 : std::clamp((below + above) / 2, low, high);
            }
        }
        if (bestSplit >= 0)
            return {bestSplit, bestAxis, half};
    }
    // No room anywhere: between the clear directions, whatever the fan.
    const qreal axis = (clearLow + clearHigh) / 2;
    const qsizetype split = std::count_if(edges.begin(), edges.end(), [&](const FanItem &e) { return e.natural < axis; });
    return {split, axis, touching};
}

} // namespace drawing
