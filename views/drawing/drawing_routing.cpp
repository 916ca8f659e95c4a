#include "views/drawing/drawing_routing.h"

#include "views/drawing/drawing_clearance.h"
#include "views/drawing/drawing_fan.h"
#include "views/drawing/drawing_geometry.h"
#include "views/drawing/drawing_loops.h"
#include "views/drawing/drawing_vertices.h"
#include "views/drawing/drawing_words.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace drawing {

namespace {

// Distance between the middles of two neighbouring parallel arcs.
constexpr qreal ArcSpacing = 8;
// The largest angle, in degrees, between an edge's chord and the line it leaves a vertex along.
constexpr qreal MaxTurn = 75;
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

class EdgeRouter
{
public:
    EdgeRouter(Drawing &d, const PairCounts &counts, const Marks &marks)
        : m_d(d), m_counts(counts), m_marks(marks)
    {
        m_centre = QPointF(d.size.width() / 2, d.size.height() / 2);
        m_normal = vertexNormals(d.size, d.vertices);
    }

    ArcSides run()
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
        return sides();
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
            auto range = clearLoopDirections(v, pair.drawn, m_d.size, m_d.vertices, m_normal[std::size_t(v)]);
            if (pair.drawn > 1 && range.first > range.second) {
                pair.drawn = 1;
                range = clearLoopDirections(v, pair.drawn, m_d.size, m_d.vertices, m_normal[std::size_t(v)]);
            }
            if (range.first > range.second) {
                const qreal middle = angleFrom(m_normal[std::size_t(v)], m_centre - place(v));
                range = {middle, middle};
            }
            const qreal most = limit - loopHalfAngle(pair.drawn, MarkedWidth);
            m_loopRange[std::size_t(v)] = {std::max(range.first, -most), std::min(range.second, most)};
        }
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
                const qreal touching =
                    loopHalfAngle(loops->drawn, m_d.arcs[std::size_t(loops->firstArc + loops->drawn - 1)].width);
                const auto [split, axis, half] = placeLoops(items, m_loopRange[std::size_t(v)], touching);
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
            const int v = vertexTooClose(arc, m_d.vertices);
            if (v >= 0) {
                side = QPointF::dotProduct(place(v) - (arc.from + arc.to) / 2, pair.inward);
            } else if (withLoops) {
                // Off a loop, to the side the curve passes it on.
                QPointF passes;
                const Arc *loop = loopTooClose(arc, m_d.arcs, passes);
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

    ArcSides sides() const
    {
        ArcSides sides;
        sides.inward.reserve(m_d.arcs.size());
        for (std::size_t k = 0; k < m_d.arcs.size(); ++k)
            sides.inward.push_back(m_pairs[std::size_t(m_pairOf[k])].inward);
        sides.loopAxis = m_loopAxis;
        for (const Pair &pair : m_pairs) {
            if (pair.a == pair.b)
                sides.loopReach[std::size_t(pair.a)] = loopDistance(pair.drawn - 1) + loopRadius(pair.drawn - 1);
        }
        return sides;
    }

    Drawing &m_d;
    const PairCounts &m_counts;
    const Marks &m_marks;
    QPointF m_centre;
    std::array<QPointF, Vertices> m_normal {};
    std::vector<Pair> m_pairs;
    std::vector<int> m_pairOf;           // for each arc, its pair
    std::vector<qreal> m_endAngle;       // for each arc, at a and at b, from the vertex's normal
    std::array<QPointF, Vertices> m_loopAxis {};
    // For each vertex, the directions from its normal its loops may point in.
    std::array<std::pair<qreal, qreal>, Vertices> m_loopRange {};
    std::array<Fan, Vertices> m_fanOrder;     // each vertex's edge ends in the order of its fan
};

} // namespace

ArcSides routeArcs(Drawing &d, const PairCounts &counts, const Marks &marks)
{
    return EdgeRouter(d, counts, marks).run();
}

} // namespace drawing
