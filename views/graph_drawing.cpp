#include "views/graph_drawing.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

constexpr qreal VertexRadius = 9;
// Room around a vertex at the area's edge for two rings.
constexpr qreal RingRoom = 7;
// How far an edge bends towards the middle: on the flat top and bottom of the
// ellipse a straight line from a vertex to the next but one would graze the
// vertex between them.
constexpr qreal Bend = 0.35;
// Distance between the middles of two neighbouring parallel arcs.
constexpr qreal ArcSpacing = 8;
constexpr qreal LoopRadius = 6;
constexpr qreal LoopGrowth = 3;
// How far a loop reaches into its vertex's circle, so that it visibly leaves it.
constexpr qreal LoopOverlap = 4;
// From a label's centre to the arc or loop it names: clear of a short arc.
constexpr qreal LabelGap = 16;
constexpr qreal InnerRing = VertexRadius + 3;
constexpr qreal OuterRing = VertexRadius + 6;

bool isVertex(int v)
{
    return v >= 0 && v < Vertices;
}

int pairIndex(int a, int b)
{
    return std::min(a, b) * Vertices + std::max(a, b);
}

QPointF unit(QPointF p)
{
    const qreal length = std::hypot(p.x(), p.y());
    return length > 0 ? p / length : QPointF(0, 1);
}

QString edgeLabel(int number)
{
    return QLatin1Char('E') + QString::number(number);
}

QString countLabel(int count)
{
    return QChar(0x00D7) + QString::number(count);
}

} // namespace

int PairCounts::count(int a, int b) const
{
    return m_count[pairIndex(a, b)];
}

void PairCounts::add(const QString &item, int delta)
{
    int a = 0;
    int b = 0;
    if (!edgeitem::read(item, a, b)) {
        m_unreadable += delta;
        return;
    }
    m_count[pairIndex(a, b)] += delta;
    m_readable += delta;
}

void PairCounts::append(const QString &item, int place)
{
    int a = 0;
    int b = 0;
    if (edgeitem::read(item, a, b)) {
        const int pair = pairIndex(a, b);
        if (m_count[pair] < MaxArcs)
            m_places[pair][m_count[pair]] = place;
    }
    add(item);
}

int PairCounts::arcOf(int place, int a, int b) const
{
    const int pair = pairIndex(a, b);
    const int drawn = std::min(m_count[pair], MaxArcs);
    if (m_count[pair] > MaxArcs)
        return 0;
    for (int arc = 0; arc < drawn; ++arc) {
        if (m_places[pair][arc] == place)
            return arc;
    }
    return 0;
}

PairCounts countPairs(const QStringList &items)
{
    PairCounts counts;
    for (int place = 0; place < items.size(); ++place)
        counts.append(items.at(place), place);
    return counts;
}

Marks marksOf(const StepReport &report, const QStringList &items, const PairCounts &counts)
{
    Marks marks;
    switch (report.stage) {
    case 0:
    case 1: {
        const int line = report.line;
        int a = 0;
        int b = 0;
        if (line < 0 || line >= items.size() || !edgeitem::read(items.at(line), a, b))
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

Drawing layout(const PairCounts &counts, const Marks &marks, QSizeF size)
{
    Drawing d;
    d.size = size;
    d.vertexRadius = VertexRadius;

    // Ten places around an ellipse, clockwise from the upper left, vertex 0
    // and 1 side by side on top: no vertex sits on the flattest point.
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal rx = std::max<qreal>(0, size.width() / 2 - VertexRadius - RingRoom);
    const qreal ry = std::max<qreal>(0, size.height() / 2 - VertexRadius - RingRoom);
    for (int v = 0; v < Vertices; ++v) {
        const qreal angle = qDegreesToRadians(-108.0 + 36.0 * v);
        d.vertices[std::size_t(v)] = centre + QPointF(rx * std::cos(angle), ry * std::sin(angle));
    }

    const auto markOfPair = [&](int a, int b) {
        if (a == marks.writtenA && b == marks.writtenB)
            return Mark::Written;
        if (marks.passed.test(std::size_t(pairIndex(a, b))))
            return Mark::Passed;
        return Mark::None;
    };

    for (int a = 0; a < Vertices; ++a) {
        for (int b = a; b < Vertices; ++b) {
            const int multiplicity = counts.count(a, b);
            if (multiplicity <= 0)
                continue;
            const bool counted = multiplicity > MaxArcs;
            const int drawn = counted ? 1 : multiplicity;
            const QPointF pa = d.vertices[std::size_t(a)];
            const QPointF pb = d.vertices[std::size_t(b)];
            const Mark pairMark = markOfPair(a, b);
            const bool clickEdge = a == marks.edgeA && b == marks.edgeB;
            for (int i = 0; i < drawn; ++i) {
                Arc arc;
                arc.a = a;
                arc.b = b;
                arc.index = i;
                arc.multiplicity = multiplicity;
                arc.counted = counted;
                arc.loop = a == b;
                arc.mark = pairMark;
                if (clickEdge && (counted || i == marks.edgeArc)) {
                    arc.mark = std::max(arc.mark, Mark::Read);
                    arc.label = edgeLabel(marks.edgeNumber);
                }
                if (counted)
                    arc.label = arc.label.isEmpty() ? countLabel(multiplicity)
                                                    : arc.label + QLatin1Char(' ') + countLabel(multiplicity);
                if (arc.loop) {
                    // Loops point to the middle, where there is room; parallel
                    // loops are nested, growing outwards from the vertex.
                    const QPointF inward = unit(centre - pa);
                    const qreal radius = LoopRadius + LoopGrowth * i;
                    const QPointF middle = pa + inward * (VertexRadius + radius - LoopOverlap);
                    arc.loopRect = QRectF(middle - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
                    arc.from = arc.to = arc.control = pa;
                    const qreal outermost = LoopRadius + LoopGrowth * (drawn - 1);
                    arc.labelAt = pa + inward * (VertexRadius + 2 * outermost - LoopOverlap + LabelGap);
                } else {
                    const QPointF middle = (pa + pb) / 2;
                    // Parallel arcs lie side by side towards the middle, where
                    // no vertex stands, the first on the bent line of a single edge.
                    QPointF normal = unit(QPointF(-(pb - pa).y(), (pb - pa).x()));
                    if (QPointF::dotProduct(normal, centre - middle) < 0)
                        normal = -normal;
                    const qreal offset = i * ArcSpacing;
                    arc.from = pa;
                    arc.to = pb;
                    // The curve passes halfway between its chord's middle and
                    // the control point, so the control lies twice as far out.
                    arc.control = middle + Bend * (centre - middle) + normal * (2 * offset);
                    const QPointF halfway = 0.25 * pa + 0.5 * arc.control + 0.25 * pb;
                    // A count is written on its line; the click's number beside
                    // its arc, towards the middle, so that a short arc stays visible.
                    arc.labelAt = counted || arc.label.isEmpty() ? halfway : halfway + unit(centre - halfway) * LabelGap;
                }
                d.arcs.push_back(arc);
            }
        }
    }
    std::stable_sort(d.arcs.begin(), d.arcs.end(), [](const Arc &x, const Arc &y) { return x.mark < y.mark; });

    d.vertexFill.fill(Mark::None);
    for (int v = 0; v < Vertices; ++v) {
        const bool written = marks.writtenVertices.test(std::size_t(v));
        const bool read = v == marks.readVertex;
        if (written)
            d.rings.push_back({v, Mark::Written, InnerRing});
        if (read)
            d.rings.push_back({v, Mark::Read, written ? OuterRing : InnerRing});
        d.vertexFill[std::size_t(v)] = read ? Mark::Read : written ? Mark::Written : Mark::None;
    }
    return d;
}

Drawing draw(const QStringList &items, const StepReport &report, QSizeF size)
{
    const PairCounts counts = countPairs(items);
    return layout(counts, marksOf(report, items, counts), size);
}

QString describe(const QStringList &items, int readable)
{
    if (readable <= 0)
        return QStringLiteral("Рёбер нет");
    QString text = QStringLiteral("Рёбра: ");
    int listed = 0;
    for (const QString &item : items) {
        if (listed == DescribedEdges)
            break;
        int a = 0;
        int b = 0;
        if (!edgeitem::read(item, a, b))
            continue;
        if (listed > 0)
            text += QStringLiteral(", ");
        text += QString::number(a) + QChar(0x2013) + QString::number(b);
        ++listed;
    }
    if (readable > listed)
        text += QStringLiteral(", … и ещё %1").arg(readable - listed);
    return text;
}

} // namespace drawing
