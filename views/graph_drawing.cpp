#include "views/graph_drawing.h"

#include <QVarLengthArray>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace drawing {

namespace {

// Room from a vertex's centre to the area's edge for three rings (a written
// and a read mark, an answer) and the view's one-pixel frame.
constexpr qreal RingStep = 3;
constexpr qreal VertexInset = VertexRadius + 3 * RingStep + RingWidth / 2 + 1;
// Edges may leave a vertex up to this far outwards past the ellipse's
// tangent, in degrees, when many share the vertex.
constexpr qreal OutwardSlack = 10;
// Distance between the middles of two neighbouring parallel arcs.
constexpr qreal ArcSpacing = 8;
// The largest angle, in degrees, between an edge's chord and the line it leaves a vertex along.
constexpr qreal MaxTurn = 75;
// Nested loops grow by this much; each reaches this far into its vertex's
// circle, so that it visibly leaves it.
constexpr qreal LoopGrowth = 3;
constexpr qreal LoopOverlap = 3;
// Loops point at most this many degrees away from the middle of the drawing,
// tried in steps of LoopStep degrees.
constexpr qreal LoopReach = 70;
constexpr qreal LoopStep = 2;
// Edges keep this far from the loops, away from their own vertices, where
// they can; the edges beside a loop in the fan of its vertex keep this many
// degrees more from it where there is room.
constexpr qreal LoopGap = 2;
constexpr qreal LoopFanExtra = 8;
// Kept beyond what the rules ask, so that rounding never breaks them.
constexpr qreal Margin = 0.5;
// A curve that comes too close to a vertex bends this much further away, for
// at most this many rounds; one caught between two vertices bends back by
// ever smaller steps, with handles down to MinHandles of their length.
constexpr qreal BowStep = 3;
constexpr int BowRounds = 16;
constexpr int NiceRounds = 3;
constexpr qreal MinHandles = 0.4;
// The first guess at a bow keeps this much further off, as the fanned ends
// of a curve take it somewhat nearer than the guess.
constexpr qreal EstimateSlack = 1.5;
// Seen from a vertex, the middles of two neighbouring edges of its fan lie
// at least this many degrees apart, so that the two do not run alongside, in
// a fan of up to SpreadFans edges: in a fuller one they lie apart by the fan
// itself, and bending them apart would only crowd the middle of the drawing.
constexpr qreal MiddleApart = 10;
constexpr qsizetype SpreadFans = 6;
// Between a label and a vertex's circle, another label or the area's edge.
constexpr qreal LabelGap = 1.5;

constexpr qreal Infinity = std::numeric_limits<qreal>::infinity();

bool isVertex(int v)
{
    return v >= 0 && v < Vertices;
}

int pairIndex(int a, int b)
{
    return std::min(a, b) * Vertices + std::max(a, b);
}

qreal length(QPointF p)
{
    return std::sqrt(p.x() * p.x() + p.y() * p.y());
}

qreal squaredDistance(QPointF p, QPointF q)
{
    const QPointF d = p - q;
    return d.x() * d.x() + d.y() * d.y();
}

qreal distance(QPointF p, QPointF q)
{
    return length(p - q);
}

QPointF unit(QPointF p)
{
    const qreal l = length(p);
    return l > 0 ? p / l : QPointF(0, 1);
}

qreal cross(QPointF p, QPointF q)
{
    return p.x() * q.y() - p.y() * q.x();
}

// The angle from direction n to direction d, in (-pi, pi].
qreal angleFrom(QPointF n, QPointF d)
{
    return std::atan2(cross(n, d), QPointF::dotProduct(n, d));
}

QPointF rotated(QPointF n, qreal angle)
{
    const qreal c = std::cos(angle);
    const qreal s = std::sin(angle);
    return QPointF(n.x() * c - n.y() * s, n.x() * s + n.y() * c);
}

using Piece = std::array<QPointF, 4>;

QPointF pieceAt(const Piece &c, qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] + t * t * t * c[3];
}

QPointF pieceTangent(const Piece &c, qreal t)
{
    const qreal u = 1 - t;
    return 3 * u * u * (c[1] - c[0]) + 6 * u * t * (c[2] - c[1]) + 3 * t * t * (c[3] - c[2]);
}

// The point of an edge's curve at t, from 0 at a to 1 at b, each piece taking half.
QPointF curveAt(const Arc &arc, qreal t)
{
    return t < 0.5 ? pieceAt({arc.from, arc.control1, arc.control2, arc.middle}, 2 * t)
                   : pieceAt({arc.middle, arc.control3, arc.control4, arc.to}, 2 * t - 1);
}

QPointF curveTangent(const Arc &arc, qreal t)
{
    return t < 0.5 ? pieceTangent({arc.from, arc.control1, arc.control2, arc.middle}, 2 * t)
                   : pieceTangent({arc.middle, arc.control3, arc.control4, arc.to}, 2 * t - 1);
}

QString edgeLabel(int number)
{
    return QLatin1Char('E') + QString::number(number);
}

QString countLabel(int count)
{
    return QChar(0x00D7) + QString::number(count);
}

// Ten places around an ellipse at equal distances along it, clockwise from
// the upper left, vertex 0 and 1 side by side on top: the ends of a wide
// ellipse are as roomy as its flat top and bottom.
std::array<QPointF, Vertices> vertexPlaces(QSizeF size)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal rx = std::max<qreal>(1, size.width() / 2 - VertexInset);
    const qreal ry = std::max<qreal>(1, size.height() / 2 - VertexInset);
    // The length along a quarter of the ellipse, from its right end down to
    // its bottom, at even steps of the angle; the other quarters mirror it.
    constexpr int Steps = 128;
    std::array<qreal, Steps + 1> along {};
    // The cosine and sine of each step by turning the last by one step.
    const qreal stepCos = std::cos(M_PI / 2 / Steps);
    const qreal stepSin = std::sin(M_PI / 2 / Steps);
    qreal c = 1;
    qreal s = 0;
    QPointF last(rx, 0);
    for (int i = 1; i <= Steps; ++i) {
        const qreal turned = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = turned;
        const QPointF next(rx * c, ry * s);
        along[std::size_t(i)] = along[std::size_t(i - 1)] + distance(last, next);
        last = next;
    }
    const qreal quarter = along[Steps];
    // The angle, within a quarter, of the point this far along it.
    const auto angleAt = [&](qreal wanted) {
        const auto it = std::lower_bound(along.begin(), along.end(), wanted);
        const int i = std::clamp(int(it - along.begin()), 1, Steps);
        const qreal before = along[std::size_t(i - 1)];
        const qreal part = (wanted - before) / std::max<qreal>(1e-9, along[std::size_t(i)] - before);
        return M_PI / 2 * (i - 1 + part) / Steps;
    };

    std::array<QPointF, Vertices> places {};
    for (int v = 0; v < Vertices; ++v) {
        // Clockwise from the right end, which vertex 3 takes, a tenth of the
        // way round apart.
        const qreal wanted = std::fmod((v - 3 + Vertices) * 4 * quarter / Vertices, 4 * quarter);
        const int q = std::min(3, int(wanted / quarter));
        const qreal within = wanted - q * quarter;
        // Odd quarters run from the bottom or top back to an end.
        const qreal t = q % 2 == 0 ? angleAt(within) : M_PI / 2 - angleAt(quarter - within);
        const qreal angle = q * M_PI / 2 + t;
        places[std::size_t(v)] = centre + QPointF(rx * std::cos(angle), ry * std::sin(angle));
    }
    return places;
}

// A vertex pair as laid out: how many arcs, how far its first arc bows
// towards the middle of the drawing.
struct Pair
{
    int a = 0;
    int b = 0;
    int multiplicity = 0;
    int drawn = 0;
    qreal bow = 0;
    qreal bowStep = BowStep;
    qreal lastStep = 0;
    qreal handles = 1; // of the curve's pieces, as a share of their natural length
    QPointF inward; // across the chord, towards the middle
    qreal chord = 0;
    // Where the straight chord leaves a and b, from their normals, and which
    // way from there is towards the middle.
    qreal naturalAtA = 0;
    qreal naturalAtB = 0;
    qreal towardsMiddleAtA = 1;
    qreal towardsMiddleAtB = 1;
    int firstArc = 0;
};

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
void sortFan(Fan &items)
{
    std::sort(items.begin(), items.end(), [](const FanItem &x, const FanItem &y) {
        if (x.natural != y.natural)
            return x.natural < y.natural;
        if (x.desired != y.desired)
            return x.desired < y.desired;
        return x.arc < y.arc;
    });
}

// Places the items from first to last in their order between low and high,
// each at least gap from the next, as near to their desired angles as that
// allows (a least-squares fit by pooling adjacent violators). Where even that
// does not fit, they stand evenly from low to high.
void spread(FanItem *first, FanItem *last, qreal low, qreal high, qreal gap)
{
    const std::ptrdiff_t n = last - first;
    if (n <= 0)
        return;
    if (low + (n - 1) * gap > high) {
        for (std::ptrdiff_t i = 0; i < n; ++i)
            first[i].angle = n > 1 ? low + (high - low) * i / (n - 1) : (low + high) / 2;
        return;
    }
    struct Block
    {
        qreal sum;
        std::ptrdiff_t count;
    };
    QVarLengthArray<Block, MostFanItems> blocks;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        blocks.append({first[i].desired - i * gap, 1});
        while (blocks.size() > 1
               && blocks[blocks.size() - 2].sum / blocks[blocks.size() - 2].count > blocks.back().sum / blocks.back().count) {
            const Block block = blocks.back();
            blocks.removeLast();
            blocks.back().sum += block.sum;
            blocks.back().count += block.count;
        }
    }
    std::ptrdiff_t i = 0;
    for (const Block &block : blocks) {
        const qreal z = std::clamp(block.sum / block.count, low, high - (n - 1) * gap);
        for (std::ptrdiff_t k = 0; k < block.count; ++k, ++i)
            first[i].angle = z + i * gap;
    }
}

qreal radians(qreal degrees)
{
    return qDegreesToRadians(degrees);
}

qreal loopRadius(int index)
{
    return VertexRadius + LoopGrowth * index;
}

qreal loopDistance(int index)
{
    return VertexRadius + loopRadius(index) - LoopOverlap;
}

// Half the angle, seen from the vertex's centre, that the outermost of these
// loops takes: between the lines from the centre that touch it.
qreal loopHalfAngle(int drawn, qreal width)
{
    const int outer = drawn - 1;
    return std::asin(std::min<qreal>(1, (loopRadius(outer) + width / 2) / loopDistance(outer)));
}

qreal widthOf(Mark mark, bool loop, bool counted)
{
    qreal width = loop ? LoopWidth : PlainWidth;
    if (counted)
        width = std::max(width, CountedWidth);
    switch (mark) {
    case Mark::None:
        break;
    case Mark::Passed:
        width = std::max(width, PassedWidth);
        break;
    case Mark::Read:
    case Mark::Written:
        width = std::max(width, MarkedWidth);
        break;
    }
    return width;
}

// The sizes of characters in labels, in ems, as wide as the widest of the
// usual sans-serif fonts draws them.
qreal emsOf(QChar c)
{
    if (c.isDigit())
        return 0.64;
    if (c == QLatin1Char(' '))
        return 0.32;
    if (c == QChar(0x00D7))
        return 0.84;
    return 0.75;
}

qreal turnBetween(QPointF u, QPointF v)
{
    return std::acos(std::clamp<qreal>(QPointF::dotProduct(unit(u), unit(v)), -1, 1));
}

// The handles of a cubic piece from p, leaving along leave, to q, arriving
// along arrive: as for a circular arc with those ends, a third of the span
// for a straight one.
qreal handleLength(QPointF p, QPointF leave, QPointF q, QPointF arrive)
{
    const QPointF span = q - p;
    const qreal half = std::min<qreal>((turnBetween(leave, span) + turnBetween(arrive, span)) / 4, radians(50));
    return length(span) / (3 * std::cos(half) * std::cos(half));
}

class Layout
{
public:
    Layout(const PairCounts &counts, const Marks &marks, QSizeF size, const Answers &answers)
        : m_counts(counts), m_marks(marks), m_answers(answers)
    {
        m_d.size = size;
        m_d.vertexRadius = VertexRadius;
        m_d.vertices = vertexPlaces(size);
        m_centre = QPointF(size.width() / 2, size.height() / 2);
        const qreal rx = std::max<qreal>(1, size.width() / 2 - VertexInset);
        const qreal ry = std::max<qreal>(1, size.height() / 2 - VertexInset);
        for (int v = 0; v < Vertices; ++v) {
            const QPointF off = m_d.vertices[std::size_t(v)] - m_centre;
            m_normal[std::size_t(v)] = unit(QPointF(-off.x() / (rx * rx), -off.y() / (ry * ry)));
        }
    }

    Drawing run()
    {
        planPairs();
        thinCrowdedVertices();
        planLoops();
        makeArcs();
        for (int round = 0; round < BowRounds; ++round) {
            fanOut();
            shapeArcs();
            // Clear of the vertices first; off the loops and apart from each
            // other in the first rounds only, where those may be had, leaving
            // rounds for clearing the vertices again.
            const bool early = round < NiceRounds;
            if (!bendAwayFromVertices(early) && (!early || !bendApartFromNeighbours()))
                break;
        }
        placeLabels();
        makeRings();
        std::stable_sort(m_d.arcs.begin(), m_d.arcs.end(),
                         [](const Arc &x, const Arc &y) { return x.mark < y.mark; });
        return std::move(m_d);
    }

private:
    QPointF place(int v) const { return m_d.vertices[std::size_t(v)]; }

    Mark markOfPair(int a, int b) const
    {
        if (a == m_marks.writtenA && b == m_marks.writtenB)
            return Mark::Written;
        if (m_marks.passed.test(std::size_t(pairIndex(a, b))))
            return Mark::Passed;
        return Mark::None;
    }

    void planPairs()
    {
        for (int a = 0; a < Vertices; ++a) {
            for (int b = a; b < Vertices; ++b) {
                const int multiplicity = m_counts.count(a, b);
                if (multiplicity <= 0)
                    continue;
                Pair pair;
                pair.a = a;
                pair.b = b;
                pair.multiplicity = multiplicity;
                const int most = a == b ? MaxLoops : MaxArcs;
                pair.drawn = multiplicity > most ? 1 : multiplicity;
                if (a != b) {
                    const QPointF pa = place(a);
                    const QPointF pb = place(b);
                    const QPointF across = unit(QPointF(-(pb - pa).y(), (pb - pa).x()));
                    const qreal towards = QPointF::dotProduct(across, m_centre - (pa + pb) / 2);
                    // A chord through the middle bows to the same side whichever it is.
                    if (std::abs(towards) > 1e-6)
                        pair.inward = towards > 0 ? across : -across;
                    else
                        pair.inward = across.y() > 0 || (across.y() == 0 && across.x() > 0) ? across : -across;
                    pair.chord = distance(pa, pb);
                    pair.naturalAtA = angleFrom(m_normal[std::size_t(a)], pb - pa);
                    pair.naturalAtB = angleFrom(m_normal[std::size_t(b)], pa - pb);
                    pair.towardsMiddleAtA = cross(pb - pa, pair.inward) > 0 ? 1 : -1;
                    pair.towardsMiddleAtB = cross(pa - pb, pair.inward) > 0 ? 1 : -1;
                }
                m_pairs.push_back(pair);
            }
        }
    }

    // The angle the fan of a vertex needs for its edges and loops at the
    // smallest gaps.
    qreal fanNeeds(int v) const
    {
        int items = 0;
        qreal loops = 0;
        for (const Pair &pair : m_pairs) {
            if (pair.a != v && pair.b != v)
                continue;
            if (pair.a == pair.b) {
                ++items;
                loops = 2 * loopHalfAngle(pair.drawn, MarkedWidth);
            } else {
                items += pair.drawn;
            }
        }
        return items > 0 ? (items - 1) * radians(MinFanAngle) + loops : 0;
    }

    // A vertex with more edges than its fan holds at the smallest gap draws
    // its largest parallel groups as counted lines, then its loops as one.
    void thinCrowdedVertices()
    {
        const qreal room = 2 * radians(90 + OutwardSlack);
        for (int v = 0; v < Vertices; ++v) {
            while (fanNeeds(v) > room) {
                Pair *largest = nullptr;
                Pair *loops = nullptr;
                for (Pair &pair : m_pairs) {
                    if ((pair.a != v && pair.b != v) || pair.drawn < 2)
                        continue;
                    if (pair.a == pair.b)
                        loops = &pair;
                    else if (!largest || pair.drawn > largest->drawn)
                        largest = &pair;
                }
                Pair *thinned = largest ? largest : loops;
                if (!thinned)
                    break;
                thinned->drawn = 1;
            }
        }
    }

    // Whether loops on v, this many nested, pointing this far from its normal,
    // keep clear of the other vertices and inside the area.
    bool loopsClear(int v, int drawn, qreal axis) const
    {
        const int outer = drawn - 1;
        const qreal radius = loopRadius(outer) + MarkedWidth / 2;
        const QPointF centre = place(v) + rotated(m_normal[std::size_t(v)], axis) * loopDistance(outer);
        const QRectF area = QRectF(QPointF(), m_d.size).adjusted(radius, radius, -radius, -radius);
        if (!area.contains(centre))
            return false;
        for (int u = 0; u < Vertices; ++u) {
            if (u != v && std::abs(distance(centre, place(u)) - loopRadius(outer)) - MarkedWidth / 2 - VertexRadius
                    < VertexClearance + Margin)
                return false;
        }
        return true;
    }

    // The directions each vertex's loops may point in: the run of directions
    // in which they keep clear nearest the middle of the drawing, within the
    // fan. Where nested loops find none they are drawn as one counted loop.
    void planLoops()
    {
        const qreal limit = radians(90 + OutwardSlack);
        for (Pair &pair : m_pairs) {
            if (pair.a != pair.b)
                continue;
            const int v = pair.a;
            auto range = clearLoopDirections(v, pair.drawn);
            if (pair.drawn > 1 && range.first > range.second) {
                pair.drawn = 1;
                range = clearLoopDirections(v, pair.drawn);
            }
            if (range.first > range.second) {
                const qreal middle = angleFrom(m_normal[std::size_t(v)], m_centre - place(v));
                range = {middle, middle};
            }
            const qreal most = limit - loopHalfAngle(pair.drawn, MarkedWidth);
            m_loopRange[std::size_t(v)] = {std::max(range.first, -most), std::min(range.second, most)};
        }
    }

    // Of the directions within LoopReach of the middle of the drawing in which
    // loops on v keep clear, the run of them nearest that middle; an empty
    // range (low above high) for none.
    std::pair<qreal, qreal> clearLoopDirections(int v, int drawn) const
    {
        const qreal middle = angleFrom(m_normal[std::size_t(v)], m_centre - place(v));
        const int steps = int(LoopReach / LoopStep);
        std::pair<qreal, qreal> best {1, 0};
        qreal bestMiss = Infinity;
        qreal runStart = 0;
        bool inRun = false;
        for (int i = -steps; i <= steps + 1; ++i) {
            const qreal axis = middle + radians(i * LoopStep);
            const bool clear = i <= steps && loopsClear(v, drawn, axis);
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

    // The bow that takes a straight chord clear of the vertices it passes, as
    // if the curve were a parabola over the chord.
    qreal bowClearOfVertices(const Pair &pair) const
    {
        const QPointF pa = place(pair.a);
        const QPointF pb = place(pair.b);
        const qreal chord = distance(pa, pb);
        const QPointF along = (pb - pa) / chord;
        const qreal needed = VertexRadius + VertexClearance + MarkedWidth / 2 + Margin + EstimateSlack;
        qreal bow = 0;
        for (int v = 0; v < Vertices; ++v) {
            if (v == pair.a || v == pair.b)
                continue;
            const QPointF to = place(v) - pa;
            const qreal s = QPointF::dotProduct(to, along) / chord;
            const qreal outside = -QPointF::dotProduct(to, pair.inward);
            if (s <= 0 || s >= 1 || outside < 0)
                continue;
            bow = std::max(bow, (needed - outside) / (4 * s * (1 - s)));
        }
        return bow;
    }

    void makeArcs()
    {
        const bool clickEdge = isVertex(m_marks.edgeA) && isVertex(m_marks.edgeB);
        for (Pair &pair : m_pairs) {
            pair.firstArc = int(m_d.arcs.size());
            const bool counted = pair.multiplicity > pair.drawn;
            const Mark pairMark = markOfPair(pair.a, pair.b);
            const bool clicked = clickEdge && pair.a == m_marks.edgeA && pair.b == m_marks.edgeB;
            for (int i = 0; i < pair.drawn; ++i) {
                Arc arc;
                arc.a = pair.a;
                arc.b = pair.b;
                arc.index = i;
                arc.multiplicity = pair.multiplicity;
                arc.counted = counted;
                arc.loop = pair.a == pair.b;
                arc.mark = pairMark;
                if (clicked && (counted || i == m_marks.edgeArc)) {
                    arc.mark = std::max(arc.mark, Mark::Read);
                    arc.label = edgeLabel(m_marks.edgeNumber);
                }
                if (counted)
                    arc.label = arc.label.isEmpty() ? countLabel(pair.multiplicity)
                                                    : arc.label + QLatin1Char(' ') + countLabel(pair.multiplicity);
                arc.width = widthOf(arc.mark, arc.loop, counted);
                m_d.arcs.push_back(arc);
                m_pairOf.push_back(int(&pair - m_pairs.data()));
            }
            if (pair.a != pair.b)
                pair.bow = bowClearOfVertices(pair);
        }
    }

    qreal arcBow(const Pair &pair, int index) const { return pair.bow + index * ArcSpacing; }

    // How far from its chord an arc would leave its vertices, bowing as far
    // as it should: as a circular arc through its middle would.
    qreal desiredTurn(const Pair &pair, int index) const
    {
        return std::clamp(2 * std::atan2(2 * arcBow(pair, index), pair.chord), -radians(MaxTurn), radians(MaxTurn));
    }

    // At each vertex, the edges leaving it, in the order of the vertices they
    // lead to, take directions at least MinFanAngle apart, as near to those
    // their bows ask for as that allows; its loops take the room their circles
    // need, and the edges keep MinFanAngle from that room too.
    void fanOut()
    {
        m_endAngle.assign(m_d.arcs.size() * 2, 0);
        m_loopAxis.fill(QPointF());
        const qreal limit = radians(90 + OutwardSlack);
        const qreal gap = radians(MinFanAngle);
        for (int v = 0; v < Vertices; ++v) {
            Fan &items = m_fanOrder[std::size_t(v)];
            items.clear();
            const Pair *loops = nullptr;
            for (const Pair &pair : m_pairs) {
                if (pair.a != v && pair.b != v)
                    continue;
                if (pair.a == pair.b) {
                    loops = &pair;
                    continue;
                }
                const bool atB = pair.b == v;
                const qreal natural = atB ? pair.naturalAtB : pair.naturalAtA;
                const qreal towardsMiddle = atB ? pair.towardsMiddleAtB : pair.towardsMiddleAtA;
                for (int i = 0; i < pair.drawn; ++i) {
                    FanItem end;
                    end.arc = pair.firstArc + i;
                    end.atB = atB;
                    end.natural = natural;
                    end.desired = natural + towardsMiddle * desiredTurn(pair, i);
                    items.append(end);
                }
            }
            sortFan(items);
            FanItem *const first = items.data();
            FanItem *const last = items.data() + items.size();
            if (loops) {
                // The loops first, then the edges on either side of them.
                const auto [split, axis, half] =
                    placeLoops(v, items, loopHalfAngle(loops->drawn, m_d.arcs[std::size_t(loops->firstArc + loops->drawn - 1)].width));
                m_loopAxis[std::size_t(v)] = rotated(m_normal[std::size_t(v)], axis);
                spread(first, first + split, -limit, axis - half - gap, gap);
                spread(first + split, last, axis + half + gap, limit, gap);
            } else {
                spread(first, last, -limit, limit, gap);
            }
            for (const FanItem &item : items)
                m_endAngle[std::size_t(item.arc) * 2 + (item.atB ? 1 : 0)] = item.angle;
        }
    }

    struct LoopPlace
    {
        qsizetype split; // edges, in the order of the fan, on the lower side of the loops
        qreal axis;      // where the loops point, from the vertex's normal
        qreal half;      // half the angle they take in the fan
    };

    // Where the loops of a vertex point, and how many of its edges lie on
    // either side of them. The loops keep within the directions that hold
    // them clear of the other vertices and inside the area; there they take
    // the widest room between the directions of the vertex's edges that
    // leaves the edges room for their fan on either side, and point into the
    // middle of it. They take LoopFanExtra more than the angle between the
    // lines that touch them where there is room for it, as the edges next to
    // them would otherwise run close along them where those lines touch them.
    LoopPlace placeLoops(int v, const Fan &edges, qreal touching) const
    {
        const qreal limit = radians(90 + OutwardSlack);
        const qreal gap = radians(MinFanAngle);
        const auto [clearLow, clearHigh] = m_loopRange[std::size_t(v)];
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

    void shapeArcs()
    {
        for (std::size_t k = 0; k < m_d.arcs.size(); ++k) {
            Arc &arc = m_d.arcs[k];
            const QPointF pa = place(arc.a);
            if (arc.loop) {
                const QPointF axis = m_loopAxis[std::size_t(arc.a)];
                const qreal radius = loopRadius(arc.index);
                const QPointF middle = pa + axis * loopDistance(arc.index);
                arc.loopRect = QRectF(middle - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
                arc.from = arc.control1 = arc.control2 = arc.middle = arc.control3 = arc.control4 = arc.to = pa;
                continue;
            }
            const Pair &pair = m_pairs[std::size_t(m_pairOf[k])];
            const QPointF pb = place(arc.b);
            const QPointF along = unit(pb - pa);
            const QPointF ua = rotated(m_normal[std::size_t(arc.a)], m_endAngle[k * 2]);
            const QPointF ub = rotated(m_normal[std::size_t(arc.b)], m_endAngle[k * 2 + 1]);
            // The curve leaves each vertex in the direction its fan gives and
            // passes the middle, moved off the chord by its bow, along the chord.
            arc.from = pa;
            arc.to = pb;
            arc.middle = (pa + pb) / 2 + pair.inward * arcBow(pair, arc.index);
            const qreal first = pair.handles * handleLength(pa, ua, arc.middle, along);
            const qreal second = pair.handles * handleLength(arc.middle, along, pb, -ub);
            arc.control1 = pa + ua * first;
            arc.control2 = arc.middle - along * first;
            arc.control3 = arc.middle + along * second;
            arc.control4 = pb + ub * second;
        }
    }

    // Bends each pair whose curves come too close to a vertex they do not
    // join further away from it, and, with loops, those that touch a loop;
    // false when none does.
    bool bendAwayFromVertices(bool withLoops)
    {
        bool bent = false;
        std::vector<bool> done(m_pairs.size(), false);
        for (std::size_t k = 0; k < m_d.arcs.size(); ++k) {
            const Arc &arc = m_d.arcs[k];
            const std::size_t p = std::size_t(m_pairOf[k]);
            if (done[p])
                continue;
            if (arc.loop)
                continue;
            Pair &pair = m_pairs[p];
            qreal side = 0;
            const int v = vertexTooClose(arc);
            if (v >= 0) {
                side = QPointF::dotProduct(place(v) - (arc.from + arc.to) / 2, pair.inward);
            } else if (withLoops) {
                // Off a loop, to the side the curve passes it on.
                QPointF passes;
                const Arc *loop = loopTooClose(arc, passes);
                if (!loop)
                    continue;
                side = -QPointF::dotProduct(passes - loop->loopRect.center(), pair.inward);
            } else {
                continue;
            }
            const qreal step = side < 0 ? pair.bowStep : -pair.bowStep;
            // A curve caught between two vertices bends back by ever smaller
            // steps, and follows the directions it leaves its ends in for a
            // shorter way.
            if (step * pair.lastStep < 0) {
                pair.bowStep /= 2;
                pair.handles = std::max(MinHandles, pair.handles * 0.8);
            }
            pair.bow += step;
            pair.lastStep = step;
            done[p] = true;
            bent = true;
        }
        return bent;
    }

    // Bends an edge further towards the middle where it would run alongside
    // its neighbour in the fan of a vertex: the middles of the two curves, seen
    // from the vertex, at least MiddleApart apart. The longer of the two bends,
    // where bending takes it away from the other; false when none bends.
    bool bendApartFromNeighbours()
    {
        bool bent = false;
        std::vector<bool> done(m_pairs.size(), false);
        for (int v = 0; v < Vertices; ++v) {
            const Fan &order = m_fanOrder[std::size_t(v)];
            if (order.size() > SpreadFans)
                continue;
            const QPointF normal = m_normal[std::size_t(v)];
            for (qsizetype i = 1; i < order.size(); ++i) {
                const Arc &first = m_d.arcs[std::size_t(order[i - 1].arc)];
                const Arc &second = m_d.arcs[std::size_t(order[i].arc)];
                const std::size_t p1 = std::size_t(m_pairOf[std::size_t(order[i - 1].arc)]);
                const std::size_t p2 = std::size_t(m_pairOf[std::size_t(order[i].arc)]);
                if (p1 == p2)
                    continue;
                const qreal apart = angleFrom(normal, second.middle - place(v)) - angleFrom(normal, first.middle - place(v));
                if (apart >= radians(MiddleApart))
                    continue;
                // Bending a pair turns its middle, seen from v, towards the middle of the drawing.
                const auto turnsBy = [&](std::size_t p, bool atB) {
                    return atB ? m_pairs[p].towardsMiddleAtB : m_pairs[p].towardsMiddleAtA;
                };
                const bool secondMay = turnsBy(p2, order[i].atB) > 0 && !done[p2];
                const bool firstMay = turnsBy(p1, order[i - 1].atB) < 0 && !done[p1];
                std::size_t bend = 0;
                if (secondMay && (!firstMay || m_pairs[p2].chord >= m_pairs[p1].chord))
                    bend = p2;
                else if (firstMay)
                    bend = p1;
                else
                    continue;
                // As far as turns its middle, seen from v, by what is missing.
                const Arc &moved = bend == p2 ? second : first;
                const qreal missing = (radians(MiddleApart) - apart) * distance(place(v), moved.middle);
                m_pairs[bend].bow += std::clamp(missing, BowStep, 4 * BowStep);
                done[bend] = true;
                bent = true;
            }
        }
        return bent;
    }

    // A loop that the edge's stroke comes within LoopGap of, away from the
    // vertices it joins, with where the curve passes nearest to it; none for none.
    const Arc *loopTooClose(const Arc &arc, QPointF &passes) const
    {
        constexpr int Samples = 32;
        for (const Arc &loop : m_d.arcs) {
            if (!loop.loop)
                continue;
            const QPointF centre = loop.loopRect.center();
            const qreal radius = loop.loopRect.width() / 2;
            const qreal needed = LoopGap + (arc.width + loop.width) / 2;
            qreal nearest = Infinity;
            for (int i = 0; i <= Samples; ++i) {
                const QPointF at = curveAt(arc, qreal(i) / Samples);
                if (distance(at, arc.from) < VertexRadius + LoopGap || distance(at, arc.to) < VertexRadius + LoopGap)
                    continue;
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

    // A vertex the edge does not join that its stroke comes closer to than
    // VertexClearance (with the margin), -1 for none. Points along the curve
    // rule out the vertices that cannot be that close; for the others the
    // curve near the nearest points decides.
    int vertexTooClose(const Arc &arc) const
    {
        const qreal needed = VertexRadius + VertexClearance + arc.width / 2 + Margin;
        // The curve keeps within the hull of its points and controls, so
        // within this far of its chord.
        const QPointF chord = arc.to - arc.from;
        const qreal chordLength = length(chord);
        qreal off = 0;
        for (const QPointF &c : {arc.control1, arc.control2, arc.middle, arc.control3, arc.control4})
            off = std::max(off, std::abs(cross(chord, c - arc.from)) / chordLength);
        std::array<bool, Vertices> maybe {};
        bool any = false;
        for (int v = 0; v < Vertices; ++v) {
            if (v == arc.a || v == arc.b)
                continue;
            const QPointF to = place(v) - arc.from;
            const qreal along = std::clamp<qreal>(QPointF::dotProduct(to, chord) / (chordLength * chordLength), 0, 1);
            maybe[std::size_t(v)] = length(to - along * chord) < needed + off;
            any = any || maybe[std::size_t(v)];
        }
        if (!any)
            return -1;

        constexpr int PerPiece = 16;
        constexpr int Samples = 2 * PerPiece;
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
        bend *= 6.0 / (8 * PerPiece * PerPiece);
        const auto squaredToLine = [&](int i, QPointF p) {
            const QPointF a(xs[std::size_t(i)], ys[std::size_t(i)]);
            const QPointF ab = QPointF(xs[std::size_t(i + 1)], ys[std::size_t(i + 1)]) - a;
            const qreal span = QPointF::dotProduct(ab, ab);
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
                const qreal line = std::min(i > 0 ? squaredToLine(i - 1, place(v)) : Infinity,
                                            i < Samples ? squaredToLine(i, place(v)) : Infinity);
                if (std::sqrt(line) - bend >= needed)
                    continue;
                qreal lo = qreal(std::max(0, i - 1)) / Samples;
                qreal hi = qreal(std::min(Samples, i + 1)) / Samples;
                for (int n = 0; n < 10; ++n) {
                    const qreal m1 = lo + (hi - lo) / 3;
                    const qreal m2 = hi - (hi - lo) / 3;
                    if (squaredDistance(curveAt(arc, m1), place(v)) < squaredDistance(curveAt(arc, m2), place(v)))
                        hi = m2;
                    else
                        lo = m1;
                }
                if (squaredDistance(curveAt(arc, (lo + hi) / 2), place(v)) < needed * needed)
                    return v;
            }
        }
        return -1;
    }

    bool labelFits(const QRectF &rect) const
    {
        if (rect.left() < LabelGap || rect.top() < LabelGap || rect.right() > m_d.size.width() - LabelGap
            || rect.bottom() > m_d.size.height() - LabelGap)
            return false;
        constexpr qreal keep = VertexRadius + LabelGap;
        for (const QPointF &v : m_d.vertices) {
            const qreal dx = v.x() < rect.left() ? rect.left() - v.x() : v.x() > rect.right() ? v.x() - rect.right() : 0;
            const qreal dy = v.y() < rect.top() ? rect.top() - v.y() : v.y() > rect.bottom() ? v.y() - rect.bottom() : 0;
            if (dx * dx + dy * dy < keep * keep)
                return false;
        }
        return std::none_of(m_labels.begin(), m_labels.end(), [&](const QRectF &placed) {
            return rect.left() < placed.right() + LabelGap && placed.left() < rect.right() + LabelGap
                && rect.top() < placed.bottom() + LabelGap && placed.top() < rect.bottom() + LabelGap;
        });
    }

    // Whether any curve but this arc's own runs under the rectangle.
    bool coversOtherCurves(const QRectF &rect, std::size_t own) const
    {
        for (std::size_t k = 0; k < m_curvePoints.size(); ++k) {
            if (k == own || !m_curveBounds[k].intersects(rect))
                continue;
            const auto &points = m_curvePoints[k];
            if (std::any_of(points.begin(), points.end(), [&](QPointF p) { return rect.contains(p); }))
                return true;
        }
        return false;
    }

    // Points along every curve and loop, and the rectangle around them, for
    // keeping labels off curves that are not theirs.
    void followCurves()
    {
        m_curvePoints.resize(m_d.arcs.size());
        m_curveBounds.resize(m_d.arcs.size());
        for (std::size_t k = 0; k < m_d.arcs.size(); ++k) {
            const Arc &arc = m_d.arcs[k];
            auto &points = m_curvePoints[k];
            for (std::size_t i = 0; i < points.size(); ++i) {
                const qreal t = qreal(i) / (points.size() - 1);
                points[i] = arc.loop ? arc.loopRect.center() + rotated(QPointF(arc.loopRect.width() / 2, 0), 2 * M_PI * t)
                                     : curveAt(arc, t);
            }
            const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                           [](QPointF x, QPointF y) { return x.x() < y.x(); });
            const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                           [](QPointF x, QPointF y) { return x.y() < y.y(); });
            // Widened, so that a straight level or upright line has a rectangle that meets others.
            m_curveBounds[k] = QRectF(QPointF(left->x(), top->y()), QPointF(right->x(), bottom->y())).adjusted(-1, -1, 1, 1);
        }
    }

    // Where a label may go, in the order it is tried: beyond a loop; along
    // an edge's curve from its middle out, on the line (a count) or beside it
    // (the click's number, so that its arc stays visible), then further out,
    // up to a label's height away. Each comes with whether it stands on the line.
    std::vector<std::pair<QPointF, bool>> placesFor(const Arc &arc, QSizeF size) const
    {
        std::vector<std::pair<QPointF, bool>> places;
        const Pair &pair = m_pairs[std::size_t(m_pairOf[std::size_t(&arc - m_d.arcs.data())])];
        if (arc.loop) {
            const QPointF pa = place(arc.a);
            const QPointF axis = m_loopAxis[std::size_t(arc.a)];
            const qreal far = loopDistance(pair.drawn - 1) + loopRadius(pair.drawn - 1) + arc.width / 2 + LabelGap;
            for (qreal turn : {0.0, 25.0, -25.0, 50.0, -50.0, 75.0, -75.0}) {
                const QPointF dir = rotated(axis, radians(turn));
                const qreal extent = std::abs(dir.x()) * size.width() / 2 + std::abs(dir.y()) * size.height() / 2;
                places.push_back({pa + dir * (far + extent), true});
            }
            return places;
        }
        const bool beside = arc.label.startsWith(QLatin1Char('E'));
        constexpr std::array<qreal, 7> along {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8};
        std::array<QPointF, along.size()> points;
        std::array<QPointF, along.size()> normals;
        for (std::size_t i = 0; i < along.size(); ++i) {
            points[i] = curveAt(arc, along[i]);
            const QPointF tangent = unit(curveTangent(arc, along[i]));
            normals[i] = QPointF(-tangent.y(), tangent.x());
            if (QPointF::dotProduct(normals[i], pair.inward) < 0)
                normals[i] = -normals[i];
        }
        // A count keeps near the middle of its line and close beside it.
        const std::size_t tried = beside ? along.size() : 3;
        const int furthest = beside ? 3 : 1;
        if (!beside) {
            for (std::size_t i = 0; i < tried; ++i)
                places.push_back({points[i], true});
        }
        for (int further = 0; further <= furthest; ++further) {
            for (std::size_t i = 0; i < tried; ++i) {
                const QPointF normal = normals[i];
                const qreal extent = std::abs(normal.x()) * size.width() / 2 + std::abs(normal.y()) * size.height() / 2
                    + arc.width / 2 + LabelGap + further * size.height() / 3;
                places.push_back({points[i] + normal * extent, false});
                places.push_back({points[i] - normal * extent, false});
            }
        }
        if (beside) {
            for (const QPointF &at : points)
                places.push_back({at, true});
        }
        return places;
    }

    // The first place where the label touches no vertex, no other label and
    // no other curve; failing that, the first where it touches no vertex and
    // no other label and, for a count, stands on its line, so that it names
    // the line it covers. A null rectangle where there is none.
    QRectF placeFor(const Arc &arc, QSizeF size) const
    {
        const std::size_t own = std::size_t(&arc - m_d.arcs.data());
        const std::vector<std::pair<QPointF, bool>> places = placesFor(arc, size);
        const bool count = !arc.loop && !arc.label.startsWith(QLatin1Char('E'));
        QRectF fallback;
        for (const auto &[centre, onTheLine] : places) {
            QRectF rect(QPointF(), size);
            rect.moveCenter(centre);
            if (!labelFits(rect))
                continue;
            if (!coversOtherCurves(rect, own))
                return rect;
            if (fallback.isNull() && (onTheLine || !count))
                fallback = rect;
        }
        return fallback;
    }

    // The click's label first, then the counts from the largest, each where
    // it touches no vertex and no other label.
    void placeLabels()
    {
        std::vector<std::size_t> order;
        for (std::size_t k = 0; k < m_d.arcs.size(); ++k) {
            if (!m_d.arcs[k].label.isEmpty())
                order.push_back(k);
        }
        const auto clicked = [](const Arc &arc) { return arc.label.startsWith(QLatin1Char('E')); };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            const Arc &ax = m_d.arcs[x];
            const Arc &ay = m_d.arcs[y];
            if (clicked(ax) != clicked(ay))
                return clicked(ax);
            if (ax.multiplicity != ay.multiplicity)
                return ax.multiplicity > ay.multiplicity;
            return pairIndex(ax.a, ax.b) < pairIndex(ay.a, ay.b);
        });
        if (!order.empty())
            followCurves();
        for (std::size_t k : order) {
            Arc &arc = m_d.arcs[k];
            arc.labelRect = placeFor(arc, labelSize(arc.label));
            if (!arc.labelRect.isNull())
                m_labels.push_back(arc.labelRect);
        }
    }

    // Mark rings round the vertex from the inside out, written before read;
    // an answer ring outside them.
    void makeRings()
    {
        m_d.vertexFill.fill(Mark::None);
        for (int v = 0; v < Vertices; ++v) {
            const std::size_t i = std::size_t(v);
            const bool written = m_marks.writtenVertices.test(i);
            const bool read = v == m_marks.readVertex;
            qreal radius = VertexRadius;
            if (written) {
                radius += RingStep;
                m_d.rings.push_back({v, Mark::Written, radius, RingWidth});
            }
            if (read) {
                radius += RingStep;
                m_d.rings.push_back({v, Mark::Read, radius, RingWidth});
            }
            m_d.vertexFill[i] = read ? Mark::Read : written ? Mark::Written : Mark::None;

            const bool chosen = m_answers.chosen.test(i);
            const bool right = m_answers.right.test(i);
            const bool wrong = m_answers.wrong.test(i);
            if (right || wrong || chosen) {
                const Answer kind = right ? Answer::Right : wrong ? Answer::Wrong : Answer::Chosen;
                m_d.answerRings.push_back({v, kind, radius + RingStep, RingWidth});
            }
        }
    }

    const PairCounts &m_counts;
    const Marks &m_marks;
    const Answers &m_answers;
    Drawing m_d;
    QPointF m_centre;
    std::array<QPointF, Vertices> m_normal {};
    std::vector<Pair> m_pairs;
    std::vector<int> m_pairOf;           // for each arc, its pair
    std::vector<qreal> m_endAngle;       // for each arc, at a and at b, from the vertex's normal
    std::array<QPointF, Vertices> m_loopAxis {};
    // For each vertex, the directions from its normal its loops may point in.
    std::array<std::pair<qreal, qreal>, Vertices> m_loopRange {};
    std::array<Fan, Vertices> m_fanOrder;     // each vertex's edge ends in the order of its fan
    std::vector<std::array<QPointF, 25>> m_curvePoints; // for each arc, points along it
    std::vector<QRectF> m_curveBounds;
    std::vector<QRectF> m_labels;
};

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
        // The range is tested before items.at(line), which needs a valid index; a failed test
        // leaves the marks at their defaults.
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

Drawing layout(const PairCounts &counts, const Marks &marks, QSizeF size, const Answers &answers)
{
    return Layout(counts, marks, size, answers).run();
}

Drawing draw(const QStringList &items, const StepReport &report, QSizeF size)
{
    const PairCounts counts = countPairs(items);
    return layout(counts, marksOf(report, items, counts), size);
}

int vertexAt(const Drawing &d, QPointF at)
{
    int nearest = -1;
    // Starts as the largest distance that counts as a hit and shrinks to the best one found. With
    // <= a point exactly on the limit still hits, and of two equally near vertices the higher
    // number wins.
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

QSizeF labelSize(const QString &text)
{
    qreal ems = 0;
    for (const QChar c : text)
        ems += emsOf(c);
    return QSizeF(std::ceil(ems * LabelFontPixels) + 2 * LabelPadding, std::ceil(1.3 * LabelFontPixels));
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
        text += edgeitem::make(a, b);
        ++listed;
    }
    if (readable > listed)
        text += QStringLiteral(", … и ещё %1").arg(readable - listed);
    return text;
}

} // namespace drawing
