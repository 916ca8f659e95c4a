#include "ui/widgets/controls.h"

#include "ui/widgets/mark_style.h"
#include "views/list_box.h"
#include "views/string_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <QStyleOptionSlider>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

TLabel::TLabel(const QString &caption, QWidget *parent) : QLabel(parent)
{
    setCaption(caption);
}

void TLabel::setCaption(const QString &caption)
{
    setText(caption);
    adjustSize();
}

void TLabel::setFontColor(const QColor &color)
{
    m_color = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

TShape::TShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setPenColor(const QColor &color)
{
    m_pen = color;
    update();
}

void TShape::setBrushColor(const QColor &color)
{
    m_brush = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_brush);
    painter.setPen(m_pen);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TButton::TButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void TButton::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void TButton::setPicture(ButtonPicture picture)
{
    m_hasPicture = true;
    m_picture = picture;
    setIcon(drawnIcon(picture, m_scale));
    setIconSize(pictureSize(picture) * m_scale);
}

QIcon TButton::drawnIcon(ButtonPicture picture, qreal scale)
{
    constexpr std::size_t Kept = 4;
    for (const Drawn &drawn : m_drawn) {
        if (drawn.picture == picture && drawn.scale == scale)
            return drawn.icon;
    }
    if (m_drawn.size() >= Kept)
        m_drawn.erase(m_drawn.begin());
    m_drawn.push_back({picture, scale, buttonIcon(picture, scale)});
    return m_drawn.back().icon;
}

void TButton::setScale(qreal scale)
{
    if (qFuzzyCompare(m_scale, scale))
        return;
    m_scale = scale;
    if (m_hasPicture)
        setPicture(m_picture);
    update();
}

void TButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!m_active)
        return;
    QPainter painter(this);
    const int width = std::max(1, int(std::lround(m_scale)));
    painter.fillRect(QRect(0, 0, this->width(), width), Qt::black);
    painter.fillRect(QRect(0, height() - width, this->width(), width), Qt::black);
    painter.fillRect(QRect(0, 0, width, height()), Qt::black);
    painter.fillRect(QRect(this->width() - width, 0, width, height()), Qt::black);
}

namespace {

ButtonPicture pictureOf(BitBtnKind kind)
{
    switch (kind) {
    case BitBtnKind::bkOK: return ButtonPicture::CheckMark;
    case BitBtnKind::bkCancel: return ButtonPicture::Cross;
    case BitBtnKind::bkHelp: return ButtonPicture::QuestionMark;
    case BitBtnKind::bkIgnore: return ButtonPicture::WalkingFigure;
    case BitBtnKind::bkAll: return ButtonPicture::DoubleCheck;
    }
    return ButtonPicture::CheckMark;
}

} // namespace

TBitBtn::TBitBtn(BitBtnKind kind, const QString &caption, QWidget *parent)
    : TButton(caption.isEmpty() ? kindText(kind) : caption, parent), m_kind(kind)
{
    switch (kind) {
    case BitBtnKind::bkOK: m_defaultFlag = true; m_modalResult = 1; break;
    case BitBtnKind::bkCancel: m_cancelFlag = true; m_modalResult = 2; break;
    case BitBtnKind::bkHelp: m_modalResult = 0; break;
    case BitBtnKind::bkIgnore: m_modalResult = 5; break;
    case BitBtnKind::bkAll: m_modalResult = 8; break;
    }
    setPicture(pictureOf(kind));
}

QString TBitBtn::kindText(BitBtnKind kind)
{
    switch (kind) {
    case BitBtnKind::bkOK: return QStringLiteral("OK");
    case BitBtnKind::bkCancel: return QStringLiteral("Cancel");
    case BitBtnKind::bkHelp: return QStringLiteral("&Help");
    case BitBtnKind::bkIgnore: return QStringLiteral("&Ignore");
    case BitBtnKind::bkAll: return QStringLiteral("&All");
    }
    return QString();
}

TEdit::TEdit(const QString &text, int maxLength, QWidget *parent) : QLineEdit(text, parent)
{
    setMaxLength(maxLength);
    setTextMargins(0, 0, 0, 0);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (maxLength() == 1 && text().size() == 1 && isDigit(text().at(0)) && typed.size() == 1 && isDigit(typed.at(0))
        && !hasSelectedText() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A full box would refuse the key; the new digit takes the old one's place.
        selectAll();
    }
    QLineEdit::keyPressEvent(event);
}

namespace {

MarkKind markOf(const QModelIndex &index)
{
    return static_cast<MarkKind>(index.data(markrole::Kind).toInt());
}

// The mark of a cell or item: its light fill, under the text.
void paintMarkFill(QPainter *painter, const QRect &rect, MarkKind kind)
{
    if (kind != MarkKind::None)
        painter->fillRect(rect, mark::fill(kind));
}

// A frame of the pen's width inside the cells of a run (the cells whose
// neighbours inRun accepts), drawn cell by cell: each cell draws the sides
// that border no other cell of the run, reaching to its edges where the run
// goes on.
template <typename InRun>
void paintRunFrame(QPainter *painter, const QRect &rect, const QPen &pen, InRun inRun)
{
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const bool up = inRun(-1, 0);
    const bool down = inRun(1, 0);
    const bool left = inRun(0, -1);
    const bool right = inRun(0, 1);
    const QRectF outer(rect);
    // The pen's middle runs half its width inside the cell's edge.
    const qreal half = pen.widthF() / 2;
    const QRectF inner = outer.adjusted(half, half, -half, -half);
    const qreal x0 = left ? outer.left() : inner.left();
    const qreal x1 = right ? outer.right() + 1 : inner.right();
    const qreal y0 = up ? outer.top() : inner.top();
    const qreal y1 = down ? outer.bottom() + 1 : inner.bottom();
    if (!up)
        painter->drawLine(QPointF(x0, inner.top()), QPointF(x1, inner.top()));
    if (!down)
        painter->drawLine(QPointF(x0, inner.bottom()), QPointF(x1, inner.bottom()));
    if (!left)
        painter->drawLine(QPointF(inner.left(), y0), QPointF(inner.left(), y1));
    if (!right)
        painter->drawLine(QPointF(inner.right(), y0), QPointF(inner.right(), y1));
}

// The mark's frame, round the whole run of cells with the same mark, over the text.
void paintMarkFrame(QPainter *painter, const QRect &rect, const QModelIndex &index, MarkKind kind, qreal scale)
{
    if (kind == MarkKind::None)
        return;
    paintRunFrame(painter, rect,
                  QPen(mark::frame(kind), mark::FrameWidth * scale, mark::frameStyle(kind), Qt::FlatCap,
                       Qt::MiterJoin),
                  [&](int dRow, int dCol) {
                      const QModelIndex next = index.sibling(index.row() + dRow, index.column() + dCol);
                      return next.isValid() && markOf(next) == kind;
                  });
}

// The outline of what the next click reads, round the whole run of cells or the item.
void paintNextRead(QPainter *painter, const QRect &rect, const QModelIndex &index, const QPalette &palette,
                   qreal scale)
{
    if (!index.data(markrole::NextRead).toBool())
        return;
    paintRunFrame(painter, rect,
                  QPen(mark::nextFrame(palette), mark::FrameWidth * scale, mark::NextStyle, Qt::FlatCap,
                       Qt::MiterJoin),
                  [&](int dRow, int dCol) {
                      const QModelIndex next = index.sibling(index.row() + dRow, index.column() + dCol);
                      return next.isValid() && next.data(markrole::NextRead).toBool();
                  });
}

// Lines of a fixed height, text from the left edge; marks under and over the
// text unless the line is selected, the selection being drawn as always.
class LineDelegate : public QStyledItemDelegate
{
public:
    LineDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}
    void setScale(qreal scale) { m_scale = scale; }
    qreal scale() const { return m_scale; }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), int(std::lround(m_height * m_scale))};
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const MarkKind kind = option.state & QStyle::State_Selected ? MarkKind::None : markOf(index);
        QStyleOptionViewItem marked = option;
        if (kind != MarkKind::None) {
            painter->save();
            paintMarkFill(painter, option.rect, kind);
            painter->restore();
            marked.palette.setColor(QPalette::Text, mark::MarkedText);
        }
        // The text keeps clear of a frame at any scale: the style's own
        // margin does at 100 %, a larger scale moves the text right by what
        // the wider frame needs more.
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int room = int(std::ceil(mark::FrameWidth * m_scale)) + int(std::lround(m_scale));
        if (room > margin) {
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, view);
            marked.rect.setLeft(option.rect.left() + room - margin);
        }
        QStyledItemDelegate::paint(painter, marked, index);
        painter->save();
        paintMarkFrame(painter, option.rect, index, kind, m_scale);
        paintNextRead(painter, option.rect, index, option.palette, m_scale);
        painter->restore();
    }

private:
    int m_height;
    qreal m_scale = 1;
};

// A grid cell: its text from 2 pixels right of the cell's left edge, clipped
// rather than shortened, on the selection colour when selected.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setScale(qreal scale) { m_scale = scale; }
    // The text's distance from the cell's left edge at 100 %.
    void setIndent(int indent) { m_indent = indent; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        // The selection is drawn over a mark: a selected cell looks as always.
        const MarkKind kind = selected ? MarkKind::None : markOf(index);
        painter->save();
        painter->setClipRect(option.rect);
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        paintMarkFill(painter, option.rect, kind);
        QColor text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        if (kind != MarkKind::None)
            text = mark::MarkedText;
        painter->setPen(text);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(int(std::lround(m_indent * m_scale)), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        paintMarkFrame(painter, option.rect, index, kind, m_scale);
        paintNextRead(painter, option.rect, index, option.palette, m_scale);
        if (option.state & QStyle::State_HasFocus) {
            QPen pen(option.palette.color(QPalette::WindowText), 1, Qt::DotLine);
            painter->setPen(pen);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    qreal m_scale = 1;
    int m_indent = 2;
};

} // namespace

namespace {

constexpr int Narrowest = 70; // per cent: narrower stops reading as digits
constexpr int Smallest = 7;   // pixels

// The font at px pixels, condensed for text to be width pixels wide, no
// narrower than reads as digits.
QFont condensedTo(QFont font, int px, const QString &text, int width)
{
    font.setPixelSize(px);
    font.setStretch(100);
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    font.setStretch(std::clamp(100 * width / std::max(1, natural), Narrowest, 100));
    return font;
}

} // namespace

QFont headerFont(const QFont &base, const QString &text, int width)
{
    QFont condensed = base;
    if (QFontMetrics(condensed).horizontalAdvance(text) <= width)
        return condensed;
    for (int px = base.pixelSize(); px >= Smallest; --px) {
        condensed = condensedTo(condensed, px, text, width);
        if (QFontMetrics(condensed).horizontalAdvance(text) <= width)
            return condensed;
    }
    return condensed;
}

bool headerFitsWhole(const QFont &base, const QString &text, int width)
{
    if (QFontMetrics(base).horizontalAdvance(text) <= width || base.pixelSize() <= Smallest)
        return true;
    return QFontMetrics(condensedTo(base, base.pixelSize(), text, width)).horizontalAdvance(text) <= width;
}

namespace {

// Header cells drawn as the grid's fixed cells: button face, grid lines, text
// from 2 pixels right of the left edge.
// A scroll bar that repaints only when a change of its value moves the
// thumb on screen: a line further in a list of a million leaves the thumb
// where it was, and the bar and the panel under it need no repaint.
class ThumbScrollBar : public QScrollBar
{
public:
    ThumbScrollBar(Qt::Orientation orientation, QAbstractItemView *view) : QScrollBar(orientation, view) {}

    // Instead of the bar the view made itself, with the view's own
    // connections to it made again.
    template <typename View, typename Action>
    static void replace(View *view, Qt::Orientation orientation, Action action)
    {
        auto *bar = new ThumbScrollBar(orientation, view);
        if (orientation == Qt::Vertical)
            view->setVerticalScrollBar(bar);
        else
            view->setHorizontalScrollBar(bar);
        QObject::connect(bar, &QAbstractSlider::actionTriggered, view, action);
    }

protected:
    void sliderChange(SliderChange change) override
    {
        if (change == SliderValueChange && m_painted.isValid() && shown() == m_painted)
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent *event) override
    {
        m_painted = shown();
        QScrollBar::paintEvent(event);
    }

private:
    // What the bar's picture depends on besides its size, style and state:
    // where the thumb stands and whether either end is reached.
    struct Shown
    {
        QRect thumb;
        bool atMinimum = false;
        bool atMaximum = false;
        bool valid = false;
        bool isValid() const { return valid; }
        bool operator==(const Shown &o) const
        {
            return thumb == o.thumb && atMinimum == o.atMinimum && atMaximum == o.atMaximum;
        }
    };
    Shown shown() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        return {thumb, value() == minimum(), value() == maximum(), true};
    }

    Shown m_painted;
};

class GridHeader : public QHeaderView
{
public:
    GridHeader(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(1);
        setSectionResizeMode(QHeaderView::Fixed);
    }
    void setScale(qreal scale)
    {
        m_scale = scale;
        viewport()->update();
    }

    // Every section at this size, the default too. Qt's setDefaultSectionSize
    // goes over the sections and tells each one's resize (a call apiece even
    // to a blocked header), which for a million columns is most of a change
    // of scale; sections dropped and made again take the new default in one
    // plain pass instead. Moved, hidden or stretched sections keep Qt's way.
    void setEverySectionSize(int size)
    {
        const int sections = count();
        const bool remake = sections > 1 && !sectionsMoved() && hiddenSectionCount() == 0 && !stretchLastSection();
        if (remake)
            initializeSections(0, 0);
        setDefaultSectionSize(size);
        if (remake)
            initializeSections(1, sections - 1);
    }

    // The table asks for the header's depth at every change of its geometry;
    // Qt's answer measures the texts of up to 200 sections. A header given a
    // fixed depth gets that depth whatever the answer, so it is told at once.
    QSize sizeHint() const override
    {
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return {defaultSectionSize(), maximumHeight()};
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
            return {maximumWidth(), defaultSectionSize()};
        return QHeaderView::sizeHint();
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        painter->fillRect(rect, palette().color(QPalette::Button));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->setPen(palette().color(QPalette::ButtonText));
        const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        const QRect room = rect.adjusted(int(std::lround(2 * m_scale)), 0, -1, -1);
        painter->setFont(headerFont(font(), text, room.width()));
        painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

private:
    qreal m_scale = 1;
};

} // namespace

TListBox::TListBox(ListBox *items, int lineHeight, QWidget *parent) : QListView(parent)
{
    setModel(items);
    QItemSelectionModel *own = selectionModel();
    setSelectionModel(items->selectionModel());
    delete own;
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setItemDelegate(new LineDelegate(lineHeight, this));
    ThumbScrollBar::replace(this, Qt::Vertical, &TListBox::verticalScrollbarAction);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TListBox::setScale(qreal scale)
{
    auto *lines = dynamic_cast<LineDelegate *>(itemDelegate());
    // At the scale it has, the lines keep their height: laying out what may
    // be a million items again would move none of them.
    if (lines && lines->scale() == scale)
        return;
    if (lines)
        lines->setScale(scale);
    // Lines of another height: the view measures its items anew.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void TListBox::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void TListBox::reveal(int first, int last)
{
    const int count = model()->rowCount();
    if (count <= 0 || last < 0 || first >= count)
        return;
    scrollTo(model()->index(std::min(last, count - 1), 0));
    scrollTo(model()->index(std::clamp(first, 0, count - 1), 0));
}

QString TListBox::selectedText() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data().toString();
}

void TListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        emit deletePressed();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(selectedText());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

int TListBox::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

void TListBox::doItemsLayout()
{
    // One line measured stands for all: the list view takes the last item's.
    const State old = state();
    setState(ExpandingState);
    m_lineSize = QSize();
    const int count = rowCount();
    if (count > 0 && model()->columnCount(rootIndex()) > 0) {
        const QModelIndex last = model()->index(count - 1, modelColumn(), rootIndex());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        if (QAbstractItemDelegate *delegate = itemDelegateForIndex(last))
            m_lineSize = delegate->sizeHint(option, last);
    }
    QAbstractItemView::doItemsLayout();
    setState(old);
}

void TListBox::updateGeometries()
{
    const int count = rowCount();
    const int height = m_lineSize.height();
    if (geometry().isEmpty() || count <= 0 || model()->columnCount(rootIndex()) <= 0 || height <= 0) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        horizontalScrollBar()->setSingleStep(m_lineSize.width());
        horizontalScrollBar()->setPageStep(viewport()->width());
        // A step a line; a page is the lines that fit whole, all of them
        // and one more when the whole list fits.
        const int viewportHeight = viewport()->height();
        const qint64 contentsHeight = qint64(count) * height;
        const int pageSteps = contentsHeight <= viewportHeight ? count + 1 : viewportHeight / height;
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setPageStep(pageSteps);
        verticalScrollBar()->setRange(0, count - pageSteps);
    }
    QAbstractItemView::updateGeometries();
    // Without a horizontal scroll bar the lines are as wide as the viewport.
    horizontalScrollBar()->setRange(0, 0);
}

int TListBox::horizontalOffset() const
{
    return isRightToLeft() ? -horizontalScrollBar()->value() : horizontalScrollBar()->value();
}

int TListBox::verticalOffset() const
{
    return rowCount() > 0 ? verticalScrollBar()->value() * m_lineSize.height() : verticalScrollBar()->value();
}

QRect TListBox::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn() || isIndexHidden(index))
        return QRect();
    const_cast<TListBox *>(this)->executeDelayedItemsLayout();
    if (m_lineSize.height() <= 0 || index.row() >= rowCount())
        return QRect();
    const int width = std::max(m_lineSize.width(), viewport()->width());
    return QRect(-horizontalOffset(), index.row() * m_lineSize.height() - verticalOffset(), width,
                 m_lineSize.height());
}

bool TListBox::rowsMeeting(int top, int bottom, int &first, int &last) const
{
    const int count = rowCount();
    const int height = m_lineSize.height();
    if (count <= 0 || height <= 0 || bottom < 0 || top > qint64(count) * height)
        return false;
    first = std::min(std::max(top, 0) / height, count - 1);
    last = std::min(bottom / height, count - 1);
    return first <= last;
}

QModelIndex TListBox::indexAt(const QPoint &point) const
{
    const_cast<TListBox *>(this)->executeDelayedItemsLayout();
    const int x = point.x() + horizontalOffset();
    const int y = point.y() + verticalOffset();
    int first = 0;
    int last = 0;
    if (x < 0 || !rowsMeeting(y, y, first, last))
        return QModelIndex();
    const QModelIndex index = model()->index(last, modelColumn(), rootIndex());
    return visualRect(index).contains(point) ? index : QModelIndex();
}

void TListBox::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    if (hint == EnsureVisible && rect.top() < area.top())
        hint = PositionAtTop;
    else if (hint == EnsureVisible && rect.bottom() > area.bottom())
        hint = PositionAtBottom;
    // The lines that fit above and with it, itself counted, at least itself.
    const int row = index.row();
    const int fit = std::max(1, std::min(row + 1, area.height() / rect.height()));
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - fit + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - fit / 2);
        break;
    case EnsureVisible:
        break;
    }
}

void TListBox::scrollContentsBy(int dx, int dy)
{
    // dy counts lines; the viewport moves by pixels.
    const int count = rowCount();
    if (count > 0 && dy != 0) {
        const int current = std::clamp(verticalScrollBar()->value(), 0, count);
        const int previous = std::clamp(current + dy, 0, count);
        dy = (previous - current) * m_lineSize.height();
    }
    QAbstractItemView::scrollContentsBy(isRightToLeft() ? -dx : dx, dy);
}

bool TListBox::viewportEvent(QEvent *event)
{
    // The item under the mouse, which the list view keeps to itself.
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hover = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void TListBox::paintEvent(QPaintEvent *event)
{
    if (!itemDelegate())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QRect area = event->rect().translated(horizontalOffset(), verticalOffset());
    int first = 0;
    int last = -1;
    if (area.right() < 0 || !rowsMeeting(area.top(), area.bottom(), first, last))
        return;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    const int maxWidth = viewport()->width();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        option.rect.setWidth(std::min(maxWidth, option.rect.width()));
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = model()->flags(index) & Qt::ItemIsEnabled;
            if (!itemEnabled)
                option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void TListBox::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    QItemSelection selection;
    const int x = rect.left() + horizontalOffset();
    const int top = rect.top() + verticalOffset();
    const int bottom = rect.bottom() + verticalOffset();
    int first = 0;
    int last = 0;
    int ignored = 0;
    if (rect.width() == 1 && rect.height() == 1) {
        // A click selects the one line under it.
        if (x >= 0 && rowsMeeting(top, top, first, last)) {
            const QModelIndex index = model()->index(last, modelColumn(), rootIndex());
            if (model()->flags(index) & Qt::ItemIsEnabled)
                selection.select(index, index);
        }
    } else if (rect.right() + horizontalOffset() >= 0 && rowsMeeting(top, top, ignored, first)
               && rowsMeeting(bottom, bottom, ignored, last)) {
        const int from = std::min(first, last);
        const int to = std::max(first, last);
        selection.select(model()->index(from, modelColumn(), rootIndex()),
                         model()->index(to, modelColumn(), rootIndex()));
    }
    selectionModel()->select(selection, command);
}

QModelIndex TListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int count = rowCount();
    const auto enabledRow = [this, count](int row, int step) {
        for (; row >= 0 && row < count; row += step) {
            if (model()->flags(model()->index(row, modelColumn(), rootIndex())) & Qt::ItemIsEnabled)
                return row;
        }
        return -1;
    };
    const auto at = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        const int row = enabledRow(0, 1);
        return row < 0 ? QModelIndex() : at(row);
    }
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: {
        const int row = enabledRow(current.row() - 1, -1);
        return row < 0 ? current : at(row);
    }
    case MoveDown:
    case MoveNext: {
        const int row = enabledRow(current.row() + 1, 1);
        return row < 0 ? current : at(row);
    }
    case MoveLeft:
    case MoveRight:
        // One column: nothing beside a line.
        return visualRect(current).isEmpty() ? at(0) : current;
    case MoveHome:
        return at(0);
    case MoveEnd:
        return visualRect(current).isEmpty() ? at(0) : at(count - 1);
    case MovePageUp:
    case MovePageDown:
        break;
    }
    // A page's move is the list view's own, over its layout of every item:
    // rare enough (a key in the list while a screen reader runs) to lay it
    // out for it.
    QListView::doItemsLayout();
    return QListView::moveCursor(cursorAction, modifiers);
}

QString TStringGrid::selectedText() const
{
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return QString();
    QRect area;
    for (const QModelIndex &cell : cells)
        area |= QRect(cell.column(), cell.row(), 1, 1);
    QStringList lines;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        QStringList line;
        for (int col = area.left(); col <= area.right(); ++col)
            line << model()->index(row, col).data().toString();
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void TStringGrid::reveal(const QRect &cells)
{
    const auto *grid = static_cast<const StringGrid *>(model());
    const QRect data = cells.translated(-grid->FixedCols(), -grid->FixedRows())
                           .intersected(QRect(0, 0, grid->columnCount(), grid->rowCount()));
    if (data.isEmpty())
        return;
    scrollTo(model()->index(data.bottom(), data.right()));
    scrollTo(model()->index(data.top(), data.left()));
}

void TStringGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        horizontalHeader()->setFont(font());
        verticalHeader()->setFont(font());
    }
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(selectedText());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::setScale(qreal scale)
{
    setScale(scale, 0);
}

void TStringGrid::setScale(qreal scale, int ownColumnWidth)
{
    m_scale = scale;
    m_ownColumnWidth = ownColumnWidth > 0 ? ownColumnWidth : 0;
    const auto cell = [scale](int pixels) { return std::max(1, int(std::floor(pixels * scale))); };
    auto *top = static_cast<GridHeader *>(horizontalHeader());
    auto *left = static_cast<GridHeader *>(verticalHeader());
    const int column = m_ownColumnWidth > 0 ? m_ownColumnWidth : cell(baseColumnWidth());
    const int headerHeight = cell(DefaultRowHeight + 1);
    const int headerWidth = cell(DefaultColWidth + 1);
    const bool headers = top->minimumHeight() != headerHeight || top->maximumHeight() != headerHeight
                         || left->minimumWidth() != headerWidth || left->maximumWidth() != headerWidth;
    // At the scale it has, the view keeps its geometry.
    if (sizeSections(column, headerHeight) || headers)
        updateGeometries();
    top->setFixedHeight(headerHeight);
    left->setFixedWidth(headerWidth);
    top->setScale(scale);
    left->setScale(scale);
    if (auto *cells = dynamic_cast<CellDelegate *>(itemDelegate()))
        cells->setScale(scale);
    viewport()->update();
}

bool TStringGrid::sizeSections(int column, int row)
{
    // Every section has the header's default size (none is resized on its
    // own), so a default that stays leaves them all as they are; a new one
    // goes to every section in one pass, the view laid out once afterwards
    // rather than once for each of what may be a million columns.
    QHeaderView *top = horizontalHeader();
    QHeaderView *left = verticalHeader();
    bool resized = false;
    for (const auto &[header, size] : {std::pair(top, column), std::pair(left, row)}) {
        if (header->defaultSectionSize() == size)
            continue;
        const QSignalBlocker quiet(header);
        static_cast<GridHeader *>(header)->setEverySectionSize(size);
        header->viewport()->update();
        resized = true;
    }
    return resized;
}

void TStringGrid::setOwnColumnWidth(int pixels)
{
    m_ownColumnWidth = std::max(1, pixels);
    if (sizeSections(m_ownColumnWidth, verticalHeader()->defaultSectionSize()))
        updateGeometries();
    viewport()->update();
}

int TStringGrid::baseColumnWidth() const
{
    return DefaultColWidth + 1 + (m_frameRoom ? 2 * mark::FrameWidth : 0);
}

void TStringGrid::setFrameRoom(bool on)
{
    m_frameRoom = on;
    if (auto *cells = dynamic_cast<CellDelegate *>(itemDelegate()))
        cells->setIndent(on ? mark::FrameWidth + 1 : 2);
    setScale(m_scale);
}

TStringGrid::TStringGrid(StringGrid *cells, QWidget *parent)
    : TStringGrid(cells, cells->FixedRows() > 0, cells->FixedCols() > 0, parent)
{
}

TStringGrid::TStringGrid(QAbstractItemModel *cells, bool columnHeaders, bool rowHeaders, QWidget *parent)
    : QTableView(parent)
{
    ThumbScrollBar::replace(this, Qt::Vertical, &TStringGrid::verticalScrollbarAction);
    ThumbScrollBar::replace(this, Qt::Horizontal, &TStringGrid::horizontalScrollbarAction);
    auto *top = new GridHeader(Qt::Horizontal, this);
    auto *left = new GridHeader(Qt::Vertical, this);
    // A cell and the grid line right of or below it; given before the
    // model, so that each of its sections is made at that size at once.
    top->setDefaultSectionSize(DefaultColWidth + 1);
    left->setDefaultSectionSize(DefaultRowHeight + 1);
    setHorizontalHeader(top);
    setVerticalHeader(left);
    setModel(cells);
    setItemDelegate(new CellDelegate(this));

    top->setFixedHeight(DefaultRowHeight + 1);
    left->setFixedWidth(DefaultColWidth + 1);
    top->setVisible(columnHeaders);
    left->setVisible(rowHeaders);
    setCornerButtonEnabled(false);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}
