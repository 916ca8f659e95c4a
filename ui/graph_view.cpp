/*
 * Draws the graph held in an edit list and colours what the last click touched. Signals of the
 * list bring m_counts up to date and drop m_marks; setLastClick() fills the marks again from a
 * report. Both ways end in relayout(), which turns counts, marks and widget size into m_drawing.
 * paintEvent() only reads that result, so whatever changes one of the three inputs has to go
 * through relayout().
 */
#include "ui/graph_view.h"

#include "ui/fonts.h"
#include "ui/mark_style.h"
#include "views/list_box.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Plain edges stay in the background: thin and grey.
const QColor EdgeColour(0x80, 0x80, 0x80);
const QColor VertexOutline(0x40, 0x40, 0x40);
constexpr qreal MarkedWidth = 3;

// A passed arc takes the ordinary frame width, while read and written ones are drawn at
// MarkedWidth.
QPen arcPen(drawing::Mark mark)
{
    switch (mark) {
    case drawing::Mark::None:
        return QPen(EdgeColour, 1);
    case drawing::Mark::Passed:
        return QPen(mark::ReadFrame, mark::FrameWidth, mark::ReadStyle, Qt::FlatCap);
    case drawing::Mark::Read: {
        // Shorter dashes than the style's own at this width, so that even the
        // short edge between two neighbouring vertices shows several.
        QPen pen(mark::ReadFrame, MarkedWidth, mark::ReadStyle, Qt::FlatCap);
        // Dash lengths count in pen widths: at width 3 this gives dashes of 7.5 pixels and gaps of
        // 4.5. The flat cap keeps them so, as a round or square one would lengthen each dash into
        // the gaps.
        pen.setDashPattern({2.5, 1.5});
        return pen;
    }
    case drawing::Mark::Written:
        return QPen(mark::WrittenFrame, MarkedWidth, mark::WrittenStyle, Qt::RoundCap);
    }
    // Reached only by a value without a case above; a default QPen is a solid black line.
    return {};
}

// Passed and Read share one kind. None would come out as Read too, so the vertex fills and label
// plates test for it before calling.
mark::Kind kindOf(drawing::Mark m)
{
    return m == drawing::Mark::Written ? mark::Kind::Written : mark::Kind::Read;
}

} // namespace

GraphView::GraphView(ListBox *edges, QWidget *parent)
    : QWidget(parent), m_edges(edges), m_digitFont(layoutFont(QStringLiteral("MS Sans Serif"), 11, true)),
      m_labelFont(layoutFont(QStringLiteral("MS Sans Serif"), 10))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt does not clear the background for this widget, so paintEvent() must cover the whole
    // rectangle itself, which its first fillRect() does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Рисунок графа"));

    // An item added at the end is counted in; a deleted item moves the places
    // of those after it, and the list is counted afresh, as a replaced one.
    connect(edges, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        // With five items, one added at the end gives last = 5 and a count of 6, so it is
        // appended; one put in at place 2 gives 3 against 6 and causes a full recount.
        if (last + 1 != m_edges->Count()) {
            recount();
            return;
        }
        for (int i = first; i <= last; ++i)
            m_counts.append(m_edges->items().at(i), i);
        edgesChanged();
    });
    connect(edges, &QAbstractItemModel::rowsRemoved, this, [this] { recount(); });
    connect(edges, &QAbstractItemModel::modelReset, this, [this] { recount(); });
    connect(edges, &QAbstractItemModel::dataChanged, this, [this] { recount(); });
    connect(edges, &QAbstractItemModel::layoutChanged, this, [this] { recount(); });
    connect(edges, &QAbstractItemModel::rowsMoved, this, [this] { recount(); });
    // Takes in the items the list already holds; the signals tell only of later changes.
    recount();
}

void GraphView::recount()
{
    m_counts = drawing::countPairs(m_edges->items());
    edgesChanged();
}

void GraphView::edgesChanged()
{
    // The counts must already match the list here, since the description and the layout below both
    // use them.
    m_marks = {};
    setAccessibleDescription(drawing::describe(m_edges->items(), m_counts.readable()));
    relayout();
}

// Replaces the marks of the click before. The report is matched against the list and counts as
// they are now, so call this after the click's changes to the list, which would otherwise wipe the
// marks.
void GraphView::setLastClick(const StepReport &report)
{
    m_marks = drawing::marksOf(report, m_edges->items(), m_counts);
    relayout();
}

void GraphView::clearMarks()
{
    m_marks = {};
    relayout();
}

// The layout is computed at once, so drawing() is current even before a repaint; update() merely
// schedules the painting.
void GraphView::relayout()
{
    m_drawing = drawing::layout(m_counts, m_marks, size());
    update();
}

void GraphView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Later shapes cover earlier ones: vertices hide the ends of the arcs, rings lie over vertices,
// and labels over everything.
void GraphView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // -1 the right and bottom sides would be cut off. It is drawn before antialiasing is on, to
    // stay sharp.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);

    for (const drawing::Arc &arc : m_drawing.arcs) {
        p.setPen(arcPen(arc.mark));
        if (arc.loop) {
            p.drawEllipse(arc.loopRect);
        } else {
            // The curve bends towards control without touching it: from (0,0) to (100,0) with
            // control (50,40), its middle is at (50,20). The empty brush set above keeps the bend
            // from being filled.
            QPainterPath path(arc.from);
            path.quadTo(arc.control, arc.to);
            p.drawPath(path);
        }
    }

    const qreal r = m_drawing.vertexRadius;
    p.setFont(m_digitFont);
    for (int v = 0; v < Vertices; ++v) {
        const QPointF at = m_drawing.vertices[std::size_t(v)];
        const drawing::Mark fill = m_drawing.vertexFill[std::size_t(v)];
        p.setPen(QPen(VertexOutline, 1));
        p.setBrush(fill == drawing::Mark::None ? palette().base().color() : mark::fill(kindOf(fill)));
        p.drawEllipse(at, r, r);
        p.setPen(fill == drawing::Mark::None ? palette().color(QPalette::Text) : mark::MarkedText);
        p.drawText(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(v));
    }
    // The rings go round vertices already painted, so a brush left from the loop above would hide
    // the digits.
    p.setBrush(Qt::NoBrush);
    for (const drawing::Ring &ring : m_drawing.rings) {
        const mark::Kind kind = kindOf(ring.mark);
        p.setPen(QPen(mark::frame(kind), mark::FrameWidth, mark::frameStyle(kind)));
        p.drawEllipse(m_drawing.vertices[std::size_t(ring.vertex)], ring.radius, ring.radius);
    }

    // Labels last, on a small plate of their own, kept inside the view.
    const QFontMetricsF metrics(m_labelFont);
    p.setFont(m_labelFont);
    const QRectF inside = QRectF(rect()).adjusted(1, 1, -1, -1);
    for (const drawing::Arc &arc : m_drawing.arcs) {
        if (arc.label.isEmpty())
            continue;
        QRectF plate(QPointF(), QSizeF(metrics.horizontalAdvance(arc.label) + 4, metrics.height()));
        plate.moveCenter(arc.labelAt);
        // Moves a plate that would stick out back to the edge. In a view 200 wide, inside runs
        // from 1 to 199; a plate 30 wide centred at 190 would start at 175 and is moved to 169.
        plate.moveLeft(qBound(inside.left(), plate.left(), inside.right() - plate.width()));
        plate.moveTop(qBound(inside.top(), plate.top(), inside.bottom() - plate.height()));
        const bool marked = arc.mark != drawing::Mark::None;
        // The plate's frame borrows only the arc's colour; it stays a thin solid line even where
        // the arc is dashed.
        p.setPen(marked ? QPen(arcPen(arc.mark).color(), 1) : QPen(EdgeColour, 1));
        p.setBrush(marked ? mark::fill(kindOf(arc.mark)) : palette().base().color());
        p.drawRect(plate);
        p.setPen(marked ? mark::MarkedText : palette().color(QPalette::Text));
        p.drawText(plate, Qt::AlignCenter, arc.label);
    }
}

void GraphView::setScale(qreal) {}
void GraphView::setAnswering(bool) {}
void GraphView::setAnswer(const std::bitset<Vertices> &) {}
void GraphView::setVerdict(const std::bitset<Vertices> &, const std::bitset<Vertices> &) {}
void GraphView::clearAnswer() {}
