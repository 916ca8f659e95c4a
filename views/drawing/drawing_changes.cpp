#include "views/drawing/drawing_changes.h"

#include "views/drawing/drawing_geometry.h"

#include <algorithm>

namespace drawing {

namespace {

QRectF hull(const Piece &c)
{
    const qreal left = std::min({c[0].x(), c[1].x(), c[2].x(), c[3].x()});
    const qreal right = std::max({c[0].x(), c[1].x(), c[2].x(), c[3].x()});
    const qreal top = std::min({c[0].y(), c[1].y(), c[2].y(), c[3].y()});
    const qreal bottom = std::max({c[0].y(), c[1].y(), c[2].y(), c[3].y()});
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// A cubic piece lies within the box of its four points; split in halves
// three times, the boxes of its eighths follow the curve closely.
void addPieces(std::vector<QRectF> &out, const Piece &c, int splits, qreal widen)
{
    if (splits == 0) {
        out.push_back(hull(c).adjusted(-widen, -widen, widen, widen));
        return;
    }
    const QPointF p01 = (c[0] + c[1]) / 2;
    const QPointF p12 = (c[1] + c[2]) / 2;
    const QPointF p23 = (c[2] + c[3]) / 2;
    const QPointF p012 = (p01 + p12) / 2;
    const QPointF p123 = (p12 + p23) / 2;
    const QPointF mid = (p012 + p123) / 2;
    addPieces(out, {c[0], p01, p012, mid}, splits - 1, widen);
    addPieces(out, {mid, p123, p23, c[3]}, splits - 1, widen);
}

bool sameLine(const Arc &x, const Arc &y)
{
    if (x.loop != y.loop || x.width != y.width || x.mark != y.mark)
        return false;
    if (x.loop)
        return x.loopRect == y.loopRect;
    return x.from == y.from && x.control1 == y.control1 && x.control2 == y.control2 && x.middle == y.middle
        && x.control3 == y.control3 && x.control4 == y.control4 && x.to == y.to;
}

bool hasLabel(const Arc &arc)
{
    return !arc.labelRect.isNull();
}

bool sameLabel(const Arc &x, const Arc &y)
{
    return x.labelRect == y.labelRect && x.label == y.label && x.mark == y.mark;
}

// Arcs are known by their pair, their place among its arcs and whether they
// are loops; -1 for a place too far out to be told apart.
constexpr int ArcPlaces = 8;
constexpr int ArcIds = Vertices * Vertices * ArcPlaces * 2;

int arcId(const Arc &arc)
{
    if (!isVertex(arc.a) || !isVertex(arc.b) || arc.index < 0 || arc.index >= ArcPlaces)
        return -1;
    return ((arc.a * Vertices + arc.b) * ArcPlaces + arc.index) * 2 + (arc.loop ? 1 : 0);
}

// Compares one kind of piece drawn for the arcs, lines or labels, in the
// order the arcs are painted. Adds the reach of each piece that differs;
// false where an arc is not told apart or the pieces both have alike come
// in another order.
template<class Has, class Same, class Reach>
bool compareArcs(const std::vector<Arc> &was, const std::vector<Arc> &now, Has has, Same same, Reach reach,
                 std::vector<QRectF> &out)
{
    std::vector<int> placeWas(ArcIds, -1);
    for (std::size_t i = 0; i < was.size(); ++i) {
        const int id = arcId(was[i]);
        if (id < 0 || placeWas[std::size_t(id)] >= 0)
            return false;
        placeWas[std::size_t(id)] = int(i);
    }
    std::vector<bool> matched(was.size(), false);
    int lastAlike = -1;
    for (const Arc &arc : now) {
        const int id = arcId(arc);
        if (id < 0)
            return false;
        const int at = placeWas[std::size_t(id)];
        placeWas[std::size_t(id)] = -1; // an id twice in `now` is then a new piece
        const Arc *before = at >= 0 ? &was[std::size_t(at)] : nullptr;
        if (before)
            matched[std::size_t(at)] = true;
        const bool hadIt = before && has(*before);
        if (!has(arc)) {
            if (hadIt)
                reach(*before, out);
            continue;
        }
        if (hadIt && same(*before, arc)) {
            if (at < lastAlike)
                return false;
            lastAlike = at;
            continue;
        }
        if (hadIt)
            reach(*before, out);
        reach(arc, out);
    }
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (!matched[i] && has(was[i]))
            reach(was[i], out);
    }
    return true;
}

bool sameVertex(const Painted &was, const Painted &now, int v)
{
    const std::size_t i = std::size_t(v);
    return was.drawing->vertices[i] == now.drawing->vertices[i]
        && was.drawing->vertexFill[i] == now.drawing->vertexFill[i] && (was.chosen == v) == (now.chosen == v);
}

bool sameRing(const Ring &x, const Ring &y)
{
    return x.vertex == y.vertex && x.mark == y.mark && x.radius == y.radius && x.width == y.width;
}

bool sameRing(const AnswerRing &x, const AnswerRing &y)
{
    return x.vertex == y.vertex && x.kind == y.kind && x.radius == y.radius && x.width == y.width;
}

// Rings are few and small: where the lists differ at all, every ring of both.
template<class R>
void compareRings(const Drawing &was, const std::vector<R> &ringsWas, const Drawing &now,
                  const std::vector<R> &ringsNow, qreal margin, std::vector<QRectF> &out)
{
    const auto same = [](const R &x, const R &y) { return sameRing(x, y); };
    if (std::equal(ringsWas.begin(), ringsWas.end(), ringsNow.begin(), ringsNow.end(), same))
        return;
    for (const R &ring : ringsWas)
        out.push_back(ringReach(was, ring.vertex, ring.radius, ring.width, margin));
    for (const R &ring : ringsNow)
        out.push_back(ringReach(now, ring.vertex, ring.radius, ring.width, margin));
}

} // namespace

std::vector<QRectF> arcReach(const Arc &arc, qreal margin)
{
    const qreal widen = arc.width / 2 + margin;
    std::vector<QRectF> out;
    if (arc.loop) {
        out.push_back(arc.loopRect.adjusted(-widen, -widen, widen, widen));
        return out;
    }
    addPieces(out, {arc.from, arc.control1, arc.control2, arc.middle}, 3, widen);
    addPieces(out, {arc.middle, arc.control3, arc.control4, arc.to}, 3, widen);
    return out;
}

QRectF labelReach(const Arc &arc, qreal margin)
{
    // The text is centred on the plate and narrowed to its width; a glyph may
    // still stand out of it by a part of the font's height.
    const qreal spill = LabelFontPixels + margin;
    return arc.labelRect.adjusted(-spill, -spill, spill, spill);
}

QRectF vertexReach(const Drawing &d, int vertex, qreal margin)
{
    // The circle's line and the digit drawn in the square around the circle.
    const qreal reach = d.vertexRadius + PlainWidth + 2 + margin;
    const QPointF at = d.vertices[std::size_t(vertex)];
    return QRectF(at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

QRectF ringReach(const Drawing &d, int vertex, qreal radius, qreal width, qreal margin)
{
    const qreal reach = radius + width / 2 + margin;
    const QPointF at = d.vertices[std::size_t(vertex)];
    return QRectF(at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

std::vector<QRectF> changedPlaces(const Painted &was, const Painted &now, qreal margin)
{
    const Drawing &a = *was.drawing;
    const Drawing &b = *now.drawing;
    const std::vector<QRectF> whole {QRectF(QPointF(), b.size.expandedTo(a.size))};
    if (a.size != b.size || a.vertexRadius != b.vertexRadius || a.vertices != b.vertices)
        return whole;

    std::vector<QRectF> out;
    const auto lineReach = [margin](const Arc &arc, std::vector<QRectF> &to) {
        const std::vector<QRectF> boxes = arcReach(arc, margin);
        to.insert(to.end(), boxes.begin(), boxes.end());
    };
    const auto plateReach = [margin](const Arc &arc, std::vector<QRectF> &to) {
        to.push_back(labelReach(arc, margin));
    };
    if (!compareArcs(a.arcs, b.arcs, [](const Arc &) { return true; }, sameLine, lineReach, out)
        || !compareArcs(a.arcs, b.arcs, hasLabel, sameLabel, plateReach, out))
        return whole;
    for (int v = 0; v < Vertices; ++v) {
        if (!sameVertex(was, now, v)) {
            out.push_back(vertexReach(a, v, margin));
            out.push_back(vertexReach(b, v, margin));
        }
    }
    compareRings(a, a.rings, b, b.rings, margin, out);
    compareRings(a, a.answerRings, b, b.answerRings, margin, out);
    return out;
}

} // namespace drawing
