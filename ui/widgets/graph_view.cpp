#include "ui/widgets/graph_view.h"

#include "ui/widgets/fonts.h"
#include "ui/widgets/mark_style.h"
#include "views/drawing/drawing_hits.h"
#include "views/list_box.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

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
        pen.setDashPattern({2.5, 1.5});
        return pen;
    }
    case drawing::Mark::Written:
        return QPen(mark::WrittenFrame, arc.width, mark::WrittenStyle, Qt::RoundCap);
    }
    return {};
}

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
    p.translate(room.center());
    if (natural > room.width())
        p.scale(room.width() / natural, 1);
    const qreal width = std::max(natural, room.width());
    p.drawText(QRectF(-width / 2, -room.height() / 2, width, room.height()), Qt::AlignCenter, text);
    p.restore();
}

} // namespace

GraphView::GraphView(ListBox *edges, QWidget *parent)
    : QWidget(parent), m_edges(edges), m_digitFont(layoutFont(QStringLiteral("MS Sans Serif"), 11, true)),
      m_labelFont(layoutFont(QStringLiteral("MS Sans Serif"), drawing::LabelFontPixels))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Рисунок графа"));

    // An item added at the end is counted in; a deleted item moves the places
    // of those after it, and the list is counted afresh, as a replaced one.
    connect(edges, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        if (last + 1 != m_edges->Count()) {
            recount();
            return;
        }
        for (int i = first; i <= last; ++i)
            m_counts.append(m_edges->itemList(), i);
        edgesChanged();
    });
    connect(edges, &QAbstractItemModel::rowsRemoved, this, [this] { recount(); });
    connect(edges, &QAbstractItemModel::modelReset, this, [this] { recount(); });
    connect(edges, &QAbstractItemModel::dataChanged, this, [this] { recount(); });
    connect(edges, &QAbstractItemModel::layoutChanged, this, [this] { recount(); });
    connect(edges, &QAbstractItemModel::rowsMoved, this, [this] { recount(); });
    recount();
}

void GraphView::recount()
{
    m_counts = drawing::countPairs(m_edges->itemList());
    edgesChanged();
}

void GraphView::edgesChanged()
{
    m_marks = {};
    setAccessibleDescription(drawing::describe(m_edges->itemList(), m_counts.readable()));
    invalidate();
}

void GraphView::setLastClick(const StepReport &report)
{
    m_marks = drawing::marksOf(report, m_edges->itemList(), m_counts);
    invalidate();
}

void GraphView::clearMarks()
{
    m_marks = {};
    invalidate();
}

void GraphView::setScale(qreal scale)
{
    if (!(scale > 0) || scale == m_scale)
        return;
    m_scale = scale;
    invalidate();
}

void GraphView::setAnswering(bool on)
{
    const bool changed = on != m_answering;
    m_answering = on;
    followMouse();
    if (changed)
        verticesChanged();
}

void GraphView::setEntering(bool on)
{
    if (on == m_entering)
        return;
    m_entering = on;
    followMouse();
    // The targets are larger while entering: a screen reader's boxes change.
    verticesChanged();
}

void GraphView::followMouse()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !takesClicks());
    setMouseTracking(takesClicks());
    unsetCursor();
}

void GraphView::verticesChanged()
{
    if (!QAccessible::isActive())
        return;
    // The vertices' accessible objects, where an interface of the drawing's own gives them.
    QAccessibleInterface *drawing = QAccessible::queryAccessibleInterface(this);
    for (int i = 0; drawing && i < drawing->childCount(); ++i) {
        QAccessible::State changed;
        changed.disabled = true;
        changed.selected = true;
        QAccessibleStateChangeEvent event(drawing->child(i), changed);
        QAccessible::updateAccessibility(&event);
    }
}

void GraphView::setChosenVertex(int vertex)
{
    if (!drawing::isVertex(vertex))
        vertex = -1;
    if (vertex == m_chosen)
        return;
    m_chosen = vertex;
    update();
    verticesChanged();
}

QRectF GraphView::vertexTarget(int vertex) const
{
    if (!drawing::isVertex(vertex))
        return QRectF();
    QRectF base = drawing::vertexTarget(drawing(), vertex);
    if (!m_entering) {
        const qreal reach = drawing().vertexRadius + drawing::HitSlack;
        base = QRectF(base.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    }
    return QRectF(base.topLeft() * m_scale, base.size() * m_scale);
}

void GraphView::pressVertex(int vertex)
{
    if (takesClicks() && isVisible() && isEnabled() && drawing::isVertex(vertex))
        emit vertexClicked(vertex);
}

void GraphView::setAnswer(const std::bitset<Vertices> &chosen)
{
    m_answers = {};
    m_answers.chosen = chosen;
    invalidate();
}

void GraphView::setVerdict(const std::bitset<Vertices> &answer, const std::bitset<Vertices> &right)
{
    m_answers = {};
    m_answers.picked = answer;
    m_answers.right = right;
    invalidate();
}

void GraphView::clearAnswer()
{
    m_answers = {};
    invalidate();
}

void GraphView::invalidate()
{
    m_stale = true;
    update();
}

void GraphView::layOutIfStale() const
{
    if (!m_stale)
        return;
    m_drawing = drawing::layout(m_counts, m_marks, QSizeF(size()) / m_scale, m_answers);
    m_stale = false;
    ++m_layouts;
}

const drawing::Drawing &GraphView::drawing() const
{
    layOutIfStale();
    return m_drawing;
}

int GraphView::vertexUnder(QPointF widgetPoint) const
{
    // The self-check's answers are taken on the circles, as they always were.
    if (m_entering)
        return drawing::vertexTargetAt(drawing(), widgetPoint / m_scale);
    return drawing::vertexAt(drawing(), widgetPoint / m_scale);
}

int GraphView::itemUnder(QPointF widgetPoint) const
{
    const int arc = drawing::arcAt(drawing(), widgetPoint / m_scale);
    return arc < 0 ? -1 : drawing::itemOfArc(m_edges->itemList(), drawing().arcs[std::size_t(arc)]);
}

void GraphView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    invalidate();
}

void GraphView::mousePressEvent(QMouseEvent *event)
{
    if (!takesClicks() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int vertex = vertexUnder(event->position());
    if (vertex >= 0) {
        emit vertexClicked(vertex);
    } else if (m_entering) {
        const int item = itemUnder(event->position());
        if (item >= 0)
            emit edgeClicked(item);
    }
    event->accept();
}

void GraphView::mouseMoveEvent(QMouseEvent *event)
{
    if (takesClicks()
        && (vertexUnder(event->position()) >= 0 || (m_entering && itemUnder(event->position()) >= 0)))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void GraphView::paintEvent(QPaintEvent *)
{
    layOutIfStale();
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(m_scale, m_scale);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(), m_drawing.size).adjusted(0.5, 0.5, -0.5, -0.5));

    for (const drawing::Arc &arc : m_drawing.arcs) {
        p.setPen(arcPen(arc));
        if (arc.loop) {
            p.drawEllipse(arc.loopRect);
        } else {
            QPainterPath path(arc.from);
            path.cubicTo(arc.control1, arc.control2, arc.middle);
            path.cubicTo(arc.control3, arc.control4, arc.to);
            p.drawPath(path);
        }
    }

    // Labels on a small plate of their own, exactly where the drawing puts
    // them; the frame lies inside the plate.
    p.setFont(m_labelFont);
    for (const drawing::Arc &arc : m_drawing.arcs) {
        if (arc.labelRect.isNull())
            continue;
        const bool marked = arc.mark != drawing::Mark::None;
        p.setPen(QPen(marked ? arcPen(arc).color() : graphlook::PlainEdge, 1));
        p.setBrush(marked ? mark::fill(kindOf(arc.mark)) : palette().base().color());
        p.drawRect(arc.labelRect.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(marked ? mark::MarkedText : palette().color(QPalette::Text));
        drawLabelText(p, arc.labelRect, arc.label);
    }

    const qreal r = m_drawing.vertexRadius;
    p.setFont(m_digitFont);
    for (int v = 0; v < Vertices; ++v) {
        const QPointF at = m_drawing.vertices[std::size_t(v)];
        const drawing::Mark fill = m_drawing.vertexFill[std::size_t(v)];
        if (v == m_chosen) {
            p.setPen(QPen(graphlook::ChosenFill, drawing::PlainWidth));
            p.setBrush(graphlook::ChosenFill);
            p.drawEllipse(at, r, r);
            p.setPen(graphlook::ChosenDigit);
            p.drawText(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(v));
            continue;
        }
        p.setPen(QPen(graphlook::VertexOutline, drawing::PlainWidth));
        p.setBrush(fill == drawing::Mark::None ? palette().base().color() : mark::fill(kindOf(fill)));
        p.drawEllipse(at, r, r);
        p.setPen(fill == drawing::Mark::None ? palette().color(QPalette::Text) : mark::MarkedText);
        p.drawText(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(v));
    }

    // Rings last: the answer rings lie outside the mark rings, so neither hides the other.
    p.setBrush(Qt::NoBrush);
    for (const drawing::Ring &ring : m_drawing.rings) {
        const mark::Kind kind = kindOf(ring.mark);
        p.setPen(QPen(mark::frame(kind), ring.width, mark::frameStyle(kind), Qt::FlatCap));
        p.drawEllipse(m_drawing.vertices[std::size_t(ring.vertex)], ring.radius, ring.radius);
    }
    for (const drawing::AnswerRing &ring : m_drawing.answerRings) {
        p.setPen(answerPen(ring));
        p.drawEllipse(m_drawing.vertices[std::size_t(ring.vertex)], ring.radius, ring.radius);
    }
}
