#include "ui/widgets/graph_view.h"

#include "ui/widgets/fonts.h"
#include "views/drawing/drawing_changes.h"
#include "views/drawing/drawing_hits.h"
#include "views/list_box.h"

#include <QAccessible>
#include <QBackingStore>
#include <QPaintEngine>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

GraphView::ScreenImage GraphView::screenImageOf(QPainter &p) const
{
    // Only a paint into the window's own image on screen, not a grab or a
    // picture for a slide, is kept; and only where the view maps onto it
    // pixel for pixel.
    QPaintDevice *target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    QBackingStore *store = backingStore();
    if (!target || !store || target != store->paintDevice() || target->devType() != QInternal::Image)
        return {};
    auto *image = static_cast<QImage *>(target);
    const QTransform device = p.deviceTransform();
    if (device.type() > QTransform::TxScale)
        return {};
    const QRectF mapped = device.mapRect(QRectF(rect()));
    const QRect pixels = mapped.toRect();
    if (QRectF(pixels) != mapped || !image->rect().contains(pixels))
        return {};
    return {image, device, pixels, device.m11()};
}

QImage GraphView::ScreenImage::copy() const
{
    QImage picture = image->copy(pixels);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

PlainPictures::Key GraphView::plainKey(const drawing::Drawing &d, const QTransform &device,
                                       QImage::Format format) const
{
    return PlainPictures::keyOf(d, device, size(), m_scale, format,
                                palette().base().color().rgba(), palette().color(QPalette::Mid).rgba());
}

GraphView::GraphView(ListBox *edges, QWidget *parent)
    : QWidget(parent), m_edges(edges),
      m_painter(layoutFont(QStringLiteral("MS Sans Serif"), 11, true),
                layoutFont(QStringLiteral("MS Sans Serif"), drawing::LabelFontPixels))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Рисунок графа"));
    m_prefillTimer.setSingleShot(true);
    m_prefillTimer.setInterval(0);
    connect(&m_prefillTimer, &QTimer::timeout, this, &GraphView::prefillOne);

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
    // The pictures of the old list's unmarked lines are of no more use.
    ++m_countsChanges;
    m_plainPictures.clear();
    m_unmarkedPicture = QImage();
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
    update();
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
    scheduleRepaint();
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
    scheduleRepaint();
}

void GraphView::scheduleRepaint()
{
    if (m_repaintScheduled)
        return;
    m_repaintScheduled = true;
    QMetaObject::invokeMethod(this, &GraphView::repaintChanges, Qt::QueuedConnection);
}

void GraphView::repaintChanges()
{
    m_repaintScheduled = false;
    // A hidden view is painted whole when it is shown.
    if (!isVisible())
        return;
    layOutIfStale();
    // Without a picture of the unmarked lines the view is painted whole, and
    // the picture is kept then.
    bool kept = false;
    if (m_screen.format != QImage::Format_Invalid)
        kept = m_plainPictures.find(plainKey(m_drawing, m_screen.device, m_screen.format)) != nullptr;
    if (!kept)
        update();
    else if (!m_changed.isEmpty())
        update(m_changed);
    m_changed = QRegion();
}

void GraphView::layOutIfStale() const
{
    if (!m_stale && m_comparedChosen == m_chosen)
        return;
    const drawing::Painted was {&m_drawing, m_comparedChosen};
    std::vector<QRectF> places;
    if (m_stale) {
        drawing::Drawing next = drawing::layout(m_counts, m_marks, QSizeF(size()) / m_scale, m_answers);
        places = drawing::changedPlaces(was, {&next, m_chosen}, DrawingPainter::margin(m_scale));
        m_drawing = std::move(next);
        m_stale = false;
        ++m_layouts;
    } else {
        places = drawing::changedPlaces(was, {&m_drawing, m_chosen}, DrawingPainter::margin(m_scale));
    }
    m_comparedChosen = m_chosen;
    m_changed += placesInView(places);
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
    update();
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

QRegion GraphView::placesInView(const std::vector<QRectF> &places) const
{
    QRegion region;
    for (const QRectF &place : places)
        region += QRectF(place.topLeft() * m_scale, place.size() * m_scale).toAlignedRect();
    return region;
}

DrawingPainter::Colours GraphView::colours() const
{
    return {palette().base(), palette().color(QPalette::Text), palette().color(QPalette::Mid)};
}

GraphView::Situation GraphView::situation() const
{
    return std::make_tuple(m_countsChanges, size(), m_scale, m_screen.device, int(m_screen.format), m_screen.size,
                           palette().base().color().rgba(), palette().color(QPalette::Mid).rgba(),
                           palette().color(QPalette::Text).rgba());
}

void GraphView::prefillLater()
{
    const Situation now = situation();
    if (now == m_prefilledFor)
        return;
    m_prefilledFor = now;
    m_unmarkedPicture = QImage();
    m_unmarked = drawing::layout(m_counts, {}, QSizeF(size()) / m_scale);
    // The marks of a click that reads one edge, for each arc of the drawing
    // without marks, and no marks at all: the plain parts of every click of
    // the first two stages and of the third.
    m_prefill.clear();
    m_prefill.push_back({});
    for (const drawing::Arc &arc : m_unmarked.arcs) {
        drawing::Marks marks;
        marks.edgeA = arc.a;
        marks.edgeB = arc.b;
        marks.edgeArc = arc.index;
        marks.edgeNumber = 1;
        m_prefill.push_back(marks);
    }
    // Only while they all fit in what the pictures may take.
    const QRect pixels = m_screen.device.mapRect(QRectF(rect())).toAlignedRect();
    const qsizetype picture = qsizetype(pixels.width()) * pixels.height() * 4;
    if (picture * qsizetype(m_prefill.size() + 1) > PlainPictures::MemoryBound)
        m_prefill.clear();
    m_prefillTimer.start();
}

void GraphView::prefillOne()
{
    if (!isVisible() || m_screen.format == QImage::Format_Invalid || m_prefilledFor != situation()) {
        m_prefill.clear();
        return;
    }
    // The whole drawing without marks first, then the plain parts.
    if (m_unmarkedPicture.isNull()) {
        m_unmarkedPicture = paintedOnCanvas(m_unmarked, true);
        m_unmarkedFor = m_prefilledFor;
        if (!m_prefill.empty())
            m_prefillTimer.start();
        return;
    }
    if (m_prefill.empty())
        return;
    const drawing::Marks marks = m_prefill.back();
    m_prefill.pop_back();
    if (!m_prefill.empty())
        m_prefillTimer.start();
    const drawing::Drawing d = drawing::layout(m_counts, marks, QSizeF(size()) / m_scale);
    PlainPictures::Key key = plainKey(d, m_screen.device, m_screen.format);
    if (!m_plainPictures.find(key))
        m_plainPictures.keep(std::move(key), paintedOnCanvas(d, false));
}

QImage GraphView::paintedOnCanvas(const drawing::Drawing &d, bool withMarks) const
{
    // Painted as a paint of the whole view on screen is: on an image of the
    // window's image's size, through the same transform, within the same
    // clip of the engine's own, for the painting engine then clips its
    // lines to the same box.
    const QRect pixels = m_screen.device.mapRect(QRectF(rect())).toRect();
    QImage canvas(m_screen.size, m_screen.format);
    if (canvas.isNull() || !canvas.rect().contains(pixels))
        return QImage();
    canvas.paintEngine()->setSystemClip(QRegion(pixels));
    {
        const auto everywhere = [](const QRectF &) { return true; };
        QPainter p(&canvas);
        p.setTransform(m_screen.device);
        m_painter.paintPlain(p, d, rect(), m_scale, colours(), everywhere);
        if (withMarks)
            m_painter.paintMarks(p, d, -1, m_scale, colours(), everywhere);
    }
    canvas.paintEngine()->setSystemClip(QRegion());
    QImage picture = canvas.copy(pixels);
    picture.setDevicePixelRatio(m_screen.device.m11());
    return picture;
}

void GraphView::paintEvent(QPaintEvent *event)
{
    layOutIfStale();
    // Whatever changed outside this paint is painted next.
    const QRegion &region = event->region();
    if (!m_changed.isEmpty())
        update(m_changed.subtracted(region));
    m_changed = QRegion();

    QPainter p(this);
    const ScreenImage screen = screenImageOf(p);
    const bool whole = QRegion(rect()).subtracted(region).isEmpty();
    PlainPictures::Key key;
    const QImage *plain = nullptr;
    if (screen.image) {
        key = plainKey(m_drawing, screen.device, screen.image->format());
        plain = m_plainPictures.find(key);
        m_screen = {screen.device, screen.image->format(), screen.image->size()};
    }
    // Where the drawing differs from the one without marks, whose picture
    // shows everywhere else; there the marks are painted over the picture of
    // the unmarked lines.
    QRegion marked = region;
    if (plain && m_unmarkedFor == situation() && !m_unmarkedPicture.isNull()) {
        const drawing::Painted unmarked {&m_unmarked, -1};
        const drawing::Painted now {&m_drawing, m_chosen};
        marked &= placesInView(drawing::changedPlaces(unmarked, now, DrawingPainter::margin(m_scale)));
        const QRegion rest = region.subtracted(marked);
        if (!rest.isEmpty()) {
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.setClipRegion(rest);
            p.drawImage(QPointF(), m_unmarkedPicture);
            p.restore();
        }
        p.setClipRegion(marked);
    }
    // Each piece is painted where it can touch the pixels painted now, and
    // left out where it cannot, which gives the same pixels.
    const auto touches = [this, &marked](const QRectF &place) {
        return marked.intersects(QRectF(place.topLeft() * m_scale, place.size() * m_scale).toAlignedRect());
    };
    if (!marked.isEmpty()) {
        if (plain) {
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPointF(), *plain);
            p.restore();
        } else {
            m_painter.paintPlain(p, m_drawing, rect(), m_scale, colours(), touches);
            if (screen.image && whole)
                m_plainPictures.keep(std::move(key), screen.copy());
        }
        m_painter.paintMarks(p, m_drawing, m_chosen, m_scale, colours(), touches);
    }
    if (screen.image)
        prefillLater();
}
