/*
 * Turns an edge list and a step report into a finished drawing, and finds the vertex under a
 * point. Items are first counted per vertex pair, since both the marks and the routing draw on
 * those counts. One Drawing is then filled in stages: vertex places, arcs, labels, rings, and last
 * the painting order of the arcs. Routing needs the size and the vertices already set.
 */
#include "views/drawing/graph_drawing.h"

#include "views/drawing/drawing_geometry.h"
#include "views/drawing/drawing_labels.h"
#include "views/drawing/drawing_rings.h"
#include "views/drawing/drawing_routing.h"
#include "views/drawing/drawing_vertices.h"

#include <algorithm>

namespace drawing {

Marks marksOf(const StepReport &report, const ItemList &items, const PairCounts &counts)
{
    Marks marks;
    switch (report.stage) {
    case 0:
    case 1: {
        const int line = report.line;
        int a = 0;
        int b = 0;
        // A line outside the list or an unreadable item leaves the marks at their defaults, with
        // -1 for the edge's vertices.
        if (line < 0 || line >= items.size() || !items.read(line, a, b))
            break;
        marks.edgeA = std::min(a, b);
        marks.edgeB = std::max(a, b);
        marks.edgeNumber = line + 1;
        marks.edgeArc = counts.arcOf(line, a, b);
        break;
    }
    case 2:
        if (!isVertex(report.line))
            break;
        marks.readVertex = report.line;
        for (int v : report.neighbours) {
            if (isVertex(v))
                marks.writtenVertices.set(std::size_t(v));
        }
        break;
    case 3:
        // Both ends are checked before either is stored, so writtenA and writtenB are set together
        // or both stay -1.
        if (isVertex(report.a) && isVertex(report.b)) {
            marks.writtenA = std::min(report.a, report.b);
            marks.writtenB = std::max(report.a, report.b);
        }
        for (const PassedEntry &entry : report.passed) {
            if (isVertex(entry.vertex) && isVertex(entry.row))
                marks.passed.set(std::size_t(pairIndex(entry.vertex, entry.row)));
        }
        break;
    default:
        break;
    }
    return marks;
}

Drawing layout(const PairCounts &counts, const Marks &marks, QSizeF size, const Answers &answers)
{
    Drawing d;
    d.size = size;
    d.vertexRadius = VertexRadius;
    d.vertices = vertexPlaces(size);
    // The labels are placed on the arcs in the order they were routed in,
    // the order the sides of the arcs are given in; only then are the marked
    // arcs moved to lie on top.
    const ArcSides sides = routeArcs(d, counts, marks);
    placeLabels(d, sides);
    ringVertices(d, marks, answers);
    // Stable, so that arcs with equal marks keep their routed order.
    std::stable_sort(d.arcs.begin(), d.arcs.end(), [](const Arc &x, const Arc &y) { return x.mark < y.mark; });
    return d;
}

Drawing draw(const ItemList &items, const StepReport &report, QSizeF size)
{
    const PairCounts counts = countPairs(items);
    return layout(counts, marksOf(report, items, counts), size);
}

int vertexAt(const Drawing &d, QPointF at)
{
    int nearest = -1;
    // Starts at 9 + 3 = 12 pixels from a centre and shrinks with each hit, so the nearest vertex
    // wins, the higher-numbered one at equal distances.
    qreal nearestDistance = d.vertexRadius + HitSlack;
    for (int v = 0; v < Vertices; ++v) {
        const qreal dist = distance(at, d.vertices[std::size_t(v)]);
        if (dist <= nearestDistance) {
            nearest = v;
            nearestDistance = dist;
        }
    }
    return nearest;
}

} // namespace drawing
