/*
 * Finds what lies under a point of the drawing, a vertex's square target or an arc, and leads from
 * an arc back to its item in the edge list. Lines are measured as chains of short segments, while
 * labels and vertices are tested as rectangles. Misses give -1.
 */
#include "views/drawing/drawing_hits.h"

#include "views/drawing/drawing_geometry.h"

#include <cmath>

namespace drawing {

namespace {

// Pieces of this many straight steps are close enough to the curves and
// loops for a few pixels of slack.
constexpr int Steps = 48;

qreal distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const qreal squared = QPointF::dotProduct(ab, ab);
    const qreal t = squared > 0 ? std::clamp<qreal>(QPointF::dotProduct(p - a, ab) / squared, 0, 1) : 0;
    return distance(p, a + t * ab);
}

// Loops are walked as the ellipse within loopRect, where the last step returns to the starting
// angle and closes it. The first pass only sets the starting point.
qreal distanceToArc(const Arc &arc, QPointF p)
{
    qreal nearest = Infinity;
    QPointF last;
    for (int i = 0; i <= Steps; ++i) {
        QPointF next;
        if (arc.loop) {
            const qreal angle = 2 * M_PI * i / Steps;
            const QPointF centre = arc.loopRect.center();
            next = centre + QPointF(arc.loopRect.width() / 2 * std::cos(angle),
                                    arc.loopRect.height() / 2 * std::sin(angle));
        } else {
            next = curveAt(arc, qreal(i) / Steps);
        }
        if (i > 0)
            nearest = std::min(nearest, distanceToSegment(p, last, next));
        last = next;
    }
    return nearest;
}

} // namespace

QRectF vertexTarget(const Drawing &d, int vertex)
{
    if (!isVertex(vertex))
        return QRectF();
    const QPointF at = d.vertices[std::size_t(vertex)];
    return QRectF(at.x() - TargetSize / 2, at.y() - TargetSize / 2, TargetSize, TargetSize);
}

// Where targets overlap, the nearest centre wins, and the lower number at equal distance.
int vertexTargetAt(const Drawing &d, QPointF at)
{
    int nearest = -1;
    qreal nearestDistance = Infinity;
    for (int v = 0; v < Vertices; ++v) {
        if (!vertexTarget(d, v).contains(at))
            continue;
        const qreal dist = squaredDistance(at, d.vertices[std::size_t(v)]);
        if (dist < nearestDistance) {
            nearest = v;
            nearestDistance = dist;
        }
    }
    return nearest;
}

int arcAt(const Drawing &d, QPointF at)
{
    // Labels are painted over the lines: the one on top, painted last, first.
    for (int i = int(d.arcs.size()) - 1; i >= 0; --i) {
        if (d.arcs[std::size_t(i)].labelRect.contains(at))
            return i;
    }
    int nearest = -1;
    // Starting from LineSlack makes it the farthest hit accepted. As the comparison below includes
    // equality, the later arc wins a tie.
    qreal nearestDistance = LineSlack;
    for (std::size_t i = 0; i < d.arcs.size(); ++i) {
        const qreal dist = distanceToArc(d.arcs[i], at);
        if (dist <= nearestDistance) {
            nearest = int(i);
            nearestDistance = dist;
        }
    }
    return nearest;
}

// An arc that is not counted stands for the item at its index among those of the same pair; a
// counted one gives the first. For pair 2, 5 and index 1, the items 2-5, 0-1, 5-2 give 2.
int itemOfArc(const ItemList &items, const Arc &arc)
{
    const int wanted = arc.counted ? 0 : arc.index;
    int seen = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        int a = 0;
        int b = 0;
        // Either direction matches, which needs arc.a to be the smaller vertex. Items that cannot
        // be read are passed over without being counted.
        if (!items.read(i, a, b) || std::min(a, b) != arc.a || std::max(a, b) != arc.b)
            continue;
        if (seen++ == wanted)
            return int(i);
    }
    return -1;
}

} // namespace drawing
