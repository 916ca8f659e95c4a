/*
 * Paints a drawing of a graph in two passes over the same geometry. paintPlain lays down the
 * background, the outline and the unmarked arcs; paintMarks then adds the marked arcs, the arc
 * labels, the vertices and the rings. The plain pass has to come first, because its background
 * fill would cover whatever the other had painted. Both scale the painter, so positions and widths
 * stay in the drawing's own units, and both skip items whose reach, widened by a margin for the
 * scale, the caller's touches test rejects.
 */
#include "ui/widgets/drawing_painter.h"

#include "ui/widgets/mark_style.h"
#include "views/drawing/drawing_changes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QPen arcPen(const drawing::Arc &arc)
{
    switch (arc.mark) {
    case drawing::Mark::None:
        return QPen(graphlook::PlainEdge, arc.width, Qt::SolidLine, Qt::RoundCap);
    case drawing::Mark::Passed:
        return QPen(mark::ReadFrame, arc.width, mark::ReadStyle, Qt::FlatCap);
    case drawing::Mark::Read: {
        // Shorter dashes than the style's own at this width, so that even the
        // short edge between two neighbouring vertices shows several.
        QPen pen(mark::ReadFrame, arc.width, mark::ReadStyle, Qt::FlatCap);
        // Dash lengths count in pen widths: at width 2 this gives dashes of 5 and gaps of 3. The
        // flat cap keeps them so, where a round one would lengthen each dash into its gaps.
        pen.setDashPattern({2.5, 1.5});
        return pen;
    }
    case drawing::Mark::Written:
        return QPen(mark::WrittenFrame, arc.width, mark::WrittenStyle, Qt::RoundCap);
    }
    return {};
}

// Every mark but Written becomes Read, so a Passed arc's label plate gets the Read fill. None
// would too, which is why the arc and vertex code tests for None before calling this.
mark::Kind kindOf(drawing::Mark m)
{
    return m == drawing::Mark::Written ? mark::Kind::Written : mark::Kind::Read;
}

QPen answerPen(const drawing::AnswerRing &ring)
{
    switch (ring.kind) {
    case drawing::Answer::Chosen:
        return QPen(mark::ChosenRing, ring.width, mark::ChosenStyle, Qt::FlatCap);
    case drawing::Answer::Hit:
        return QPen(mark::HitRing, ring.width, mark::HitStyle, Qt::FlatCap);
    case drawing::Answer::Missed:
        return QPen(mark::MissedRing, ring.width, mark::MissedStyle, Qt::FlatCap);
    case drawing::Answer::Extra:
        return QPen(mark::ExtraRing, ring.width, mark::ExtraStyle, Qt::FlatCap);
    }
    return {};
}

// The text in the middle of its plate, narrowed where the font draws it
// wider than the plate's estimate.
void drawLabelText(QPainter &p, const QRectF &plate, const QString &text)
{
    const QRectF room = plate.adjusted(drawing::LabelPadding, 0, -drawing::LabelPadding, 0);
    const qreal natural = QFontMetricsF(p.font()).horizontalAdvance(text);
    p.save();
    // With the origin at the room's centre, the scaling below narrows the text evenly from both
    // sides.
    p.translate(room.center());
    if (natural > room.width())
        p.scale(room.width() / natural, 1);
    // The rectangle is measured in the narrowed units: text 40 wide in a room of 30 is scaled by
    // 0.75, and its 40-wide rectangle then covers exactly 30. Text that fits gets the room's full
    // width, unscaled.
    const qreal width = std::max(natural, room.width());
    p.drawText(QRectF(-width / 2, -room.height() / 2, width, room.height()), Qt::AlignCenter, text);
    p.restore();
}

} // namespace

DrawingPainter::DrawingPainter(const QFont &digits, const QFont &labels) : m_digitFont(digits), m_labelFont(labels)
{
}

void DrawingPainter::paintLine(QPainter &p, const drawing::Arc &arc)
{
    p.setPen(arcPen(arc));
    strokeArc(p, arc);
}

// Strokes with whatever pen the painter holds. The brush must be off, or loops and curves would be
// filled; both passes clear it before their arcs.
void DrawingPainter::strokeArc(QPainter &p, const drawing::Arc &arc)
{
    if (arc.loop) {
        p.drawEllipse(arc.loopRect);
    } else {
        // Two cubic curves that join at the arc's middle point.
        QPainterPath path(arc.from);
        path.cubicTo(arc.control1, arc.control2, arc.middle);
        path.cubicTo(arc.control3, arc.control4, arc.to);
        p.drawPath(path);
    }
}

// An arc's reach is several boxes, and one that touches is enough to have the whole arc painted.
bool DrawingPainter::lineTouches(const drawing::Arc &arc, qreal scale, const Touches &touches)
{
    const std::vector<QRectF> boxes = drawing::arcReach(arc, margin(scale));
    return std::any_of(boxes.begin(), boxes.end(), touches);
}

void DrawingPainter::paintPlain(QPainter &p, const drawing::Drawing &d, const QRect &area, qreal scale,
                                const Colours &colours, const Touches &touches) const
{
    // Filled before the scaling, so area is in the painter's unscaled coordinates, unlike
    // everything below.
    p.fillRect(area, colours.base);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(colours.frame, 1));
    p.setBrush(Qt::NoBrush);
    // Half a unit inward keeps the 1-wide outline inside the drawing: at width 100 the line runs
    // from 0.5 to 99.5 and its ink covers 0 to 100.
    p.drawRect(QRectF(QPointF(), d.size).adjusted(0.5, 0.5, -0.5, -0.5));
    // The unmarked arcs come first.
    for (const drawing::Arc &arc : d.arcs) {
        // Stopping here relies on that order: an unmarked arc behind a marked one would be painted
        // by neither pass, since paintMarks skips unmarked lines.
        if (arc.mark != drawing::Mark::None)
            break;
        if (lineTouches(arc, scale, touches))
            paintLine(p, arc);
    }
    p.restore();
}

void DrawingPainter::paintMarks(QPainter &p, const drawing::Drawing &d, int chosen, qreal scale,
                                const Colours &colours, const Touches &touches) const
{
    const qreal margin = DrawingPainter::margin(scale);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setBrush(Qt::NoBrush);
    for (const drawing::Arc &arc : d.arcs) {
        if (arc.mark != drawing::Mark::None && lineTouches(arc, scale, touches))
            paintLine(p, arc);
    }

    // Labels on a small plate of their own, exactly where the drawing puts
    // them; the frame lies inside the plate.
    p.setFont(m_labelFont);
    for (const drawing::Arc &arc : d.arcs) {
        // A null rectangle means the arc has no label. Labels of unmarked arcs are painted in this
        // pass too.
        if (arc.labelRect.isNull() || !touches(drawing::labelReach(arc, margin)))
            continue;
        const bool marked = arc.mark != drawing::Mark::None;
        p.setPen(QPen(marked ? arcPen(arc).color() : graphlook::PlainEdge, 1));
        p.setBrush(marked ? mark::fill(kindOf(arc.mark)) : colours.base.color());
        p.drawRect(arc.labelRect.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(marked ? mark::MarkedText : colours.text);
        drawLabelText(p, arc.labelRect, arc.label);
    }

    const qreal r = d.vertexRadius;
    p.setFont(m_digitFont);
    for (int v = 0; v < Vertices; ++v) {
        const QPointF at = d.vertices[std::size_t(v)];
        const drawing::Mark fill = d.vertexFill[std::size_t(v)];
        if (!touches(drawing::vertexReach(d, v, margin)))
            continue;
        // The chosen vertex's own look replaces its mark fill, though rings around it are still
        // drawn below. A chosen value outside the vertex range, such as -1, highlights none.
        if (v == chosen) {
            p.setPen(QPen(graphlook::ChosenFill, drawing::PlainWidth));
            p.setBrush(graphlook::ChosenFill);
            p.drawEllipse(at, r, r);
            p.setPen(graphlook::ChosenDigit);
            p.drawText(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(v));
            continue;
        }
        p.setPen(QPen(graphlook::VertexOutline, drawing::PlainWidth));
        // An unmarked vertex is filled with the background colour rather than left open, so arcs
        // painted earlier don't show through behind its number.
        p.setBrush(fill == drawing::Mark::None ? colours.base.color() : mark::fill(kindOf(fill)));
        p.drawEllipse(at, r, r);
        p.setPen(fill == drawing::Mark::None ? colours.text : mark::MarkedText);
        p.drawText(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(v));
    }

    // Rings last: the answer rings lie outside the mark rings, so neither hides the other.
    p.setBrush(Qt::NoBrush);
    for (const drawing::Ring &ring : d.rings) {
        if (!touches(drawing::ringReach(d, ring.vertex, ring.radius, ring.width, margin)))
            continue;
        const mark::Kind kind = kindOf(ring.mark);
        p.setPen(QPen(mark::frame(kind), ring.width, mark::frameStyle(kind), Qt::FlatCap));
        p.drawEllipse(d.vertices[std::size_t(ring.vertex)], ring.radius, ring.radius);
    }
    for (const drawing::AnswerRing &ring : d.answerRings) {
        if (!touches(drawing::ringReach(d, ring.vertex, ring.radius, ring.width, margin)))
            continue;
        p.setPen(answerPen(ring));
        p.drawEllipse(d.vertices[std::size_t(ring.vertex)], ring.radius, ring.radius);
    }
    p.restore();
}
