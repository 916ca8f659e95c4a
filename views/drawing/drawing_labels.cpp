#include "views/drawing/drawing_labels.h"

#include "views/drawing/drawing_geometry.h"
#include "views/drawing/drawing_pair_counts.h"
#include "views/drawing/drawing_words.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace drawing {

namespace {

// Between a label and a vertex's circle, another label or the area's edge.
constexpr qreal LabelGap = 1.5;

class LabelPlacer
{
public:
    LabelPlacer(Drawing &d, const ArcSides &sides) : m_d(d), m_sides(sides) {}

    // The click's label first, then the counts from the largest, each where
    // it touches no vertex and no other label.
    void run()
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

private:
    QPointF place(int v) const { return m_d.vertices[std::size_t(v)]; }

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
        const std::size_t own = std::size_t(&arc - m_d.arcs.data());
        if (arc.loop) {
            const QPointF pa = place(arc.a);
            const QPointF axis = m_sides.loopAxis[std::size_t(arc.a)];
            const qreal far = m_sides.loopReach[std::size_t(arc.a)] + arc.width / 2 + LabelGap;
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
            if (QPointF::dotProduct(normals[i], m_sides.inward[own]) < 0)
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

    Drawing &m_d;
    const ArcSides &m_sides;
    std::vector<std::array<QPointF, 25>> m_curvePoints; // for each arc, points along it
    std::vector<QRectF> m_curveBounds;
    std::vector<QRectF> m_labels;
};

} // namespace

void placeLabels(Drawing &d, const ArcSides &sides)
{
    LabelPlacer(d, sides).run();
}

} // namespace drawing
