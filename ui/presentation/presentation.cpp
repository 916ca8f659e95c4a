#include "ui/presentation/presentation.h"

#include "ui/presentation/close_up.h"
#include "ui/widgets/graph_view.h"
#include "ui/presentation/layout_table.h"
#include "ui/window/window_place.h"
#include "editing/lesson.h"
#include "views/stage_indicator.h"

#include "ui/widgets/controls.h"
#include "ui/widgets/fonts.h"
#include "views/click_marks.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The family of every large text of the filled screen: a plain sans serif,
// whose lower case stands above 70 % of its capitals.
const QString FilledFamily = QStringLiteral("MS Sans Serif");

QFont sans(int pixels, bool bold = false)
{
    return layoutFont(FilledFamily, pixels, bold);
}

// The smallest size of the filled screen's family whose capitals and digits
// have at least this much ink.
int pixelsForInk(int ink, int lower)
{
    for (int px = ink; px <= 4 * ink; ++px) {
        if (Presentation::inkHeight(sans(px)) >= ink && Presentation::inkHeight(sans(px, true)) >= ink
            && Presentation::lowerCaseInk(sans(px)) >= lower)
            return px;
    }
    return 4 * ink;
}

// The window's controls the filled screen places, found by their names.
struct Controls
{
    QGroupBox *edges, *incidence, *adjacency, *lists, *panel, *editor;
    TListBox *lbE;
    TStringGrid *gridmi, *gridms, *gridls;
    QLabel *position, *score, *pace;
    QList<QWidget *> arrows;

    explicit Controls(QWidget *window)
    {
        const auto find = [window](auto *&to, const char *name) {
            to = window->findChild<std::remove_reference_t<decltype(*to)> *>(QString::fromLatin1(name));
            return to != nullptr;
        };
        complete = find(edges, "grbListOfE") && find(incidence, "grbMatrixInced") && find(adjacency, "grbMatrixOfV")
                   && find(lists, "grbListsSm") && find(panel, "grbManagement") && find(editor, "grbSetGraph")
                   && find(lbE, "lbE") && find(gridmi, "gridmi") && find(gridms, "gridms") && find(gridls, "gridls")
                   && find(position, "lblPosition") && find(score, "lblScore") && find(pace, "lblAuto");
        for (const char *name : {"lblArrow1", "lblArrow2", "lblArrow3", "lblArrow4", "shpArrow1", "shpArrow2",
                                 "shpArrow3", "shpArrow4_1", "shpArrow4_2", "shpArrow4_3"}) {
            if (QWidget *arrow = window->findChild<QWidget *>(QString::fromLatin1(name)))
                arrows << arrow;
        }
    }
    bool complete = false;
};

// The characters the words' place holds at least, one line aside for the
// second paragraph's start.
constexpr int WordsCapacity = 300;
// The control panel's size at 100 %.
const QSize PanelBase(313, 241);
// The drawing's size at 100 %.
const QSize DrawingBase(205, 105);

// Where the filled screen puts everything, for one arrangement and one size
// of type.
struct Plan
{
    Presentation::Arrangement arrangement;
    bool fits = true;
    int pixels = 0;  // the large type's size
    qreal cells = 1; // the tables' and the edge list's scale
    qreal drawing = 1;
    qreal panel = 1;
    QRect edges, incidence, adjacency, lists, panelPlace, drawingPlace, words;
    QRect lbE, gridmi, gridms, gridls; // in their boxes
    int edgeColumn = 0;                // the incidence matrix's edge columns' width
    QRect offScreen;                   // in the incidence matrix's box; empty without
    int line = 0;                      // the large type's line
    int top = 0;                       // the stage labels' first line
    int margin = 0;
};

struct Measures
{
    QSize area;
    int ink = 0;
    int edgeColumns = 0;  // of the incidence matrix
    QStringList edgeHeaders; // the widest its columns can have
    int listColumns = 0;  // of the adjacency lists
    int listsRows = 0;
    QString edgesTitle;
    int scrollBar = 0;    // a scroll bar's thickness
    int frame = 0;        // a table's frame, both sides
    qreal drawingScale = 1; // the least scale of the drawing whose numbers have the ink
};

// The drawing's least scale at which its vertex numbers (11 pixels, bold)
// and its edge labels at 100 % have this much ink: a pixel more than the
// font at that size, since the drawing paints its fonts scaled and fits a
// label to its plate.
qreal drawingScaleFor(int ink)
{
    const auto capitals = [](bool bold) {
        return QFontMetricsF(sans(100, bold)).tightBoundingRect(QStringLiteral("Н")).height() / 100;
    };
    const qreal least = std::max((ink + 1) / (11 * capitals(true)), (ink + 1) / (10 * capitals(false)));
    return std::ceil(least * 20) / 20;
}

// building: the learner's table and its verdict are on screen.
Plan plan(Presentation::Arrangement arrangement, int pixels, const Measures &m, bool building = false)
{
    Plan p;
    p.arrangement = arrangement;
    p.pixels = pixels;
    p.cells = pixels / 16.0;
    const int W = m.area.width();
    const int H = m.area.height();
    const int margin = std::max(6, H / 100);
    p.margin = margin;
    const QFont regular = sans(pixels);
    const QFont bold = sans(pixels, true);
    p.line = QFontMetrics(regular).lineSpacing();
    const auto cellsOf = [&](int base) { return std::max(1, int(std::floor(base * p.cells))); };
    const int column = cellsOf(TStringGrid::DefaultColWidth + 1);
    const int row = cellsOf(TStringGrid::DefaultRowHeight + 1);
    const int frame = m.frame;
    // A box: its title above the view, a margin round it.
    const int title = QFontMetrics(bold).height() + 4;
    const int pad = std::max(4, pixels / 4);
    const auto box = [&](QSize view, int extra = 0) { return QSize(view.width() + 2 * pad, title + view.height() + pad + extra); };

    // The incidence matrix's edge columns wide enough that its widest header
    // fits at the header font's size, narrowed no more than it allows.
    int edgeColumn = column;
    const int headerSpace = int(std::lround(2 * p.cells)) + 1;
    for (const QString &text : m.edgeHeaders) {
        while (!headerFitsWhole(bold, text, edgeColumn - headerSpace))
            ++edgeColumn;
    }
    p.edgeColumn = edgeColumn;
    const int shownEdges = std::clamp(m.edgeColumns, 1, Presentation::FilledEdgeColumns);
    const bool scrolls = m.edgeColumns > Presentation::FilledEdgeColumns;
    QSize mi(column + shownEdges * edgeColumn + frame, 11 * row + frame + (scrolls ? m.scrollBar : 0));
    const QSize ms(11 * column + frame, 11 * row + frame);
    const QSize ls(column + m.listColumns * column + frame, m.listsRows * row + frame);
    const int offScreen = scrolls ? p.line : 0;
    const QSize miBox = box(mi, offScreen);
    QSize msBox = box(ms);
    QSize lsBox = box(ls);
    // The titles, whole.
    const auto titled = [&](QSize size, const QString &text) {
        size.setWidth(std::max(size.width(), QFontMetrics(bold).horizontalAdvance(text) + 2 * pad + 16));
        return size;
    };
    const QSize miTitled = titled(miBox, stage::viewName(1));
    msBox = titled(msBox, stage::viewName(2));
    lsBox = titled(lsBox, stage::viewName(3));

    // The stage labels: two lines at the top.
    p.top = margin;
    const int y0 = margin + 2 * p.line + margin;
    // The edge list from there to the bottom, left.
    const QSize e(QFontMetrics(bold).horizontalAdvance(QStringLiteral("0;0")) + 3 * pad + m.scrollBar, H - margin - y0);
    QSize eBox = titled(QSize(e.width() + 2 * pad, e.height()), m.edgesTitle);
    p.edges = QRect(margin, y0, eBox.width(), eBox.height());
    p.lbE = QRect(pad, title, eBox.width() - 2 * pad, eBox.height() - title - pad);
    const int x1 = p.edges.right() + 1 + margin;
    const int right = W - margin;
    const auto inBox = [&](const QRect &outer, QSize view) {
        return QRect((outer.width() - view.width()) / 2, title, view.width(), view.height());
    };
    const int panelTall = PanelBase.height();
    const int panelWide = PanelBase.width();
    const qreal panelMost = std::max(1.0, H / 768.0);

    if (arrangement == Presentation::Arrangement::TwoRows) {
        p.incidence = QRect(QPoint(x1, y0), miTitled);
        const int y1 = p.incidence.bottom() + 1 + margin;
        p.adjacency = QRect(QPoint(x1, y1), msBox);
        p.lists = QRect(QPoint(p.adjacency.right() + 1 + margin, y1), lsBox);
        // The drawing right of the incidence matrix, the panel right of the lists.
        const QRect drawingRoom(p.incidence.right() + 1 + margin, y0, right - p.incidence.right() - margin,
                                p.incidence.height());
        p.drawing = std::min(qreal(drawingRoom.width()) / DrawingBase.width(),
                             qreal(drawingRoom.height()) / DrawingBase.height());
        const QSize d(int(DrawingBase.width() * p.drawing), int(DrawingBase.height() * p.drawing));
        p.drawingPlace = QRect(drawingRoom.left() + (drawingRoom.width() - d.width()) / 2,
                               drawingRoom.top() + (drawingRoom.height() - d.height()) / 2, d.width(), d.height());
        const int rowB = std::max(p.adjacency.height(), p.lists.height());
        const QRect panelRoom(p.lists.right() + 1 + margin, y1, right - p.lists.right() - margin, rowB);
        p.panel = std::min({qreal(panelRoom.width()) / panelWide, qreal(panelRoom.height()) / panelTall, panelMost});
        p.panelPlace = QRect(panelRoom.topLeft(), QSize(int(panelWide * p.panel), int(panelTall * p.panel)));
        const int y2 = y1 + rowB + margin;
        p.words = QRect(x1, y2, right - x1, H - margin - y2);
        // While the learner builds a table, its verdict takes the drawing's
        // place, where it has the lines to show whole, and the drawing is
        // put away.
        if (building) {
            p.words = drawingRoom;
            p.drawingPlace = QRect();
        }
        p.fits = p.drawing >= m.drawingScale && p.panel >= 0.75 && p.lists.right() <= right;
    } else {
        // Where the tables would run past the right edge, the gaps beside
        // them give way, down to half the margin.
        const int over = p.edges.right() + 3 * margin + miTitled.width() + msBox.width() + lsBox.width() - right;
        const int gap = over > 0 ? std::max(margin / 2, margin - (over + 2) / 3) : margin;
        const int left = p.edges.right() + 1 + gap;
        p.incidence = QRect(QPoint(left, y0), miTitled);
        p.adjacency = QRect(QPoint(p.incidence.right() + 1 + gap, y0), msBox);
        p.lists = QRect(QPoint(p.adjacency.right() + 1 + gap, y0), lsBox);
        const int rowA = std::max({p.incidence.height(), p.adjacency.height(), p.lists.height()});
        const int y1 = y0 + rowA + margin;
        const int room = H - margin - y1;
        const int wide = right - left;
        // The drawing left, at most two fifths of the width, and the panel
        // under it where it has room there; the words right of them, as high
        // as both, else over the panel.
        p.drawing = std::min({0.4 * wide / DrawingBase.width(), qreal(room) / DrawingBase.height(), 1.5 * m.drawingScale});
        const QSize d(int(DrawingBase.width() * p.drawing), int(DrawingBase.height() * p.drawing));
        p.drawingPlace = QRect(QPoint(left, y1), d);
        p.panel = std::min({qreal(d.width()) / panelWide, qreal(room - margin - d.height()) / panelTall, panelMost});
        if (p.panel >= 0.75) {
            const QSize panel(int(panelWide * p.panel), int(panelTall * p.panel));
            p.panelPlace = QRect(QPoint(left, H - margin - panel.height()), panel);
            const int x2 = left + std::max(d.width(), panel.width()) + margin;
            p.words = QRect(x2, y1, right - x2, room);
        } else {
            const int x2 = left + d.width() + margin;
            p.panel = std::min({qreal(right - x2) / panelWide, 0.5 * room / panelTall, panelMost});
            const QSize panel(int(panelWide * p.panel), int(panelTall * p.panel));
            p.panelPlace = QRect(QPoint(right - panel.width(), H - margin - panel.height()), panel);
            p.words = QRect(x2, y1, right - x2, p.panelPlace.top() - margin - y1);
            // While the learner builds a table, its verdict takes the
            // drawing's place too, as high as the band, and the drawing is
            // put away.
            if (building) {
                p.words = QRect(left, y1, p.panelPlace.left() - margin - left, room);
                p.drawingPlace = QRect();
            }
        }
        p.fits = p.drawing >= m.drawingScale && p.panel >= 0.75 && p.lists.right() <= right;
    }
    // The words hold the longest the lesson says: a verdict naming every
    // vertex with the click's words, and the next click's.
    const int perLine = std::max(1, p.words.width() / std::max(1, QFontMetrics(regular).averageCharWidth()));
    const int lines = p.words.height() / std::max(1, p.line);
    p.fits = p.fits && lines >= 4 && (lines - 1) * perLine >= WordsCapacity;
    p.gridmi = inBox(p.incidence, mi);
    if (scrolls)
        p.offScreen = QRect(pad, p.gridmi.bottom() + 1, p.incidence.width() - 2 * pad, offScreen);
    p.gridms = inBox(p.adjacency, ms);
    p.gridls = inBox(p.lists, ls);
    return p;
}

} // namespace

int Presentation::backRowInk(int screenHeight)
{
    // h * 6.75 / 400, rounded up.
    return (screenHeight * 675 + 39999) / 40000;
}

int Presentation::backRowLowerCase(int screenHeight)
{
    // 70 % of h * 6.75 / 400, rounded up.
    return (screenHeight * 4725 + 399999) / 400000;
}

int Presentation::lowerCaseInk(const QFont &font)
{
    const QFontMetrics metrics(font);
    int least = std::numeric_limits<int>::max();
    for (const QChar c : QStringLiteral("нхx"))
        least = std::min(least, metrics.tightBoundingRect(QString(c)).height());
    return least;
}

int Presentation::inkHeight(const QFont &font)
{
    const QFontMetrics metrics(font);
    int least = std::numeric_limits<int>::max();
    for (const QChar c : QStringLiteral("НE17"))
        least = std::min(least, metrics.tightBoundingRect(QString(c)).height());
    return least;
}

Presentation::Presentation(QWidget *window, LayoutTable &layout, WindowPlace &place, GraphView *drawing,
                           Lesson &lesson, const Column &column)
    : QObject(window), m_window(window), m_layout(layout), m_place(place), m_drawing(drawing), m_lesson(lesson),
      m_column(column)
{
    // The filled screen is laid out for the incidence matrix's columns: a
    // graph of another size is laid out anew.
    connect(&m_lesson, &Lesson::changed, this, [this](int changes) {
        if (!m_fillScreen || !(changes & Lesson::Mode))
            return;
        const auto *grid = m_window->findChild<TStringGrid *>(QStringLiteral("gridmi"));
        if (grid && grid->model()->columnCount() != m_laidOutColumns) {
            placeFilling(m_window->size());
            emit placed();
        }
    });
}

const QList<int> &Presentation::scaleSteps()
{
    static const QList<int> steps {100, 125, 150, 175, 200, 250, 300};
    return steps;
}

int Presentation::largestFittingStep() const
{
    const QScreen *screen = m_window->screen();
    if (!screen)
        return 100;
    const QRect area = screen->availableGeometry();
    // The window manager's frame, as far as it is known, counts too.
    const QMargins sides = m_window->isVisible() ? m_place.frameSides() : QMargins();
    const QSize frame(sides.left() + sides.right(), sides.top() + sides.bottom());
    int best = 100;
    for (int step : scaleSteps()) {
        if (LayoutTable::scaled(BaseWidth, step / 100.0) + frame.width() <= area.width()
            && LayoutTable::scaled(BaseHeight, step / 100.0) + frame.height() <= area.height())
            best = step;
    }
    return best;
}

void Presentation::setScalePercent(int percent)
{
    const QList<int> &steps = scaleSteps();
    // The nearest step at or below the one asked for, no larger than what fits.
    int chosen = steps.first();
    for (int step : steps) {
        if (step <= percent)
            chosen = step;
    }
    chosen = std::min(chosen, largestFittingStep());
    if (chosen == m_scalePercent)
        return;
    m_scalePercent = chosen;
    if (!m_fillScreen)
        apply();
}

void Presentation::zoomIn()
{
    const QList<int> &steps = scaleSteps();
    const auto next = std::upper_bound(steps.begin(), steps.end(), m_scalePercent);
    if (next != steps.end() && *next <= largestFittingStep())
        setScalePercent(*next);
}

void Presentation::zoomOut()
{
    const QList<int> &steps = scaleSteps();
    const auto at = std::lower_bound(steps.begin(), steps.end(), m_scalePercent);
    if (at != steps.begin())
        setScalePercent(*std::prev(at));
}

void Presentation::apply()
{
    if (m_fillScreen) {
        const QScreen *screen = m_window->screen();
        placeFilling(screen ? screen->geometry().size() : m_window->size());
    } else {
        m_scale = m_scalePercent / 100.0;
        m_arrangement = Arrangement::Window;
        m_window->setFixedSize(LayoutTable::scaled(BaseWidth, m_scale), LayoutTable::scaled(BaseHeight, m_scale));
        m_layout.setLifted({});
        m_layout.apply(m_window, m_scale);
        m_drawing->setScale(m_scale);
        delete m_offScreen;
        m_offScreen = nullptr;
        m_laidOutColumns = -1;
        if (m_window->isVisible())
            m_place.centre();
    }
    emit placed();
}

void Presentation::placeFilling(QSize area)
{
    const Controls c(m_window);
    if (!c.complete || area.isEmpty())
        return;
    // The panel of «Построй сам», shown over the words, asks for room of its own.
    if (!m_buildPanel) {
        m_buildPanel = m_column.words->findChild<QWidget *>(QStringLiteral("constructionPanel"));
        if (m_buildPanel)
            m_buildPanel->installEventFilter(this);
    }
    Measures m;
    m.area = area;
    m.ink = backRowInk(area.height());
    m.edgeColumns = c.gridmi->model()->columnCount();
    // The last columns' headers: every last digit of the longest numbers.
    for (int col = std::max(0, m.edgeColumns - 10); col < m.edgeColumns; ++col)
        m.edgeHeaders << c.gridmi->model()->headerData(col, Qt::Horizontal).toString();
    m.listColumns = c.gridls->model()->columnCount();
    m.listsRows = c.gridls->model()->rowCount();
    m.edgesTitle = c.edges->title();
    m.scrollBar = c.gridmi->horizontalScrollBar()->sizeHint().height();
    m.frame = 2 * c.gridmi->frameWidth();
    m.drawingScale = drawingScaleFor(m.ink);
    m_laidOutColumns = m.edgeColumns;

    // The largest type that fits, from the least that reads from the back
    // row to a third above it; the arrangement made for the screen's shape
    // first, the other where only it fits.
    const int least = pixelsForInk(m.ink, backRowLowerCase(area.height()));
    const bool wide = area.width() * 10 >= area.height() * 15;
    const Arrangement first = wide ? Arrangement::OneRow : Arrangement::TwoRows;
    const Arrangement other = wide ? Arrangement::TwoRows : Arrangement::OneRow;
    Plan chosen = plan(first, least, m);
    if (!chosen.fits) {
        const Plan instead = plan(other, least, m);
        if (instead.fits)
            chosen = instead;
    }
    if (chosen.fits) {
        for (int px = least + 1; px <= least * 4 / 3; ++px) {
            const Plan larger = plan(chosen.arrangement, px, m);
            if (!larger.fits)
                break;
            chosen = larger;
        }
    }
    const bool building = m_buildPanel && !m_buildPanel->isHidden() && m_buildPanel->parentWidget() == m_column.words;
    const Plan p = building ? plan(chosen.arrangement, chosen.pixels, m, true) : chosen;
    m_arrangement = p.arrangement;
    m_scale = p.cells;

    const QFont regular = sans(p.pixels);
    const QFont bold = sans(p.pixels, true);
    const QFont windowFont = LayoutTable::scaled(m_layout.baseFont(m_window), 1);
    QHash<const QWidget *, LayoutTable::Lifted> lifted;
    const auto group = [&](QGroupBox *box, const QRect &place, QWidget *view, const QRect &inBox,
                           int columnWidth = 0) {
        lifted.insert(box, {place, bold, Qt::AlignLeft | Qt::AlignTop, false, false, p.cells});
        lifted.insert(view, {inBox, bold, Qt::AlignLeft | Qt::AlignTop, false, true, p.cells, false, columnWidth});
    };
    group(c.edges, p.edges, c.lbE, p.lbE);
    // The incidence matrix's edge columns as wide as their headers need.
    group(c.incidence, p.incidence, c.gridmi, p.gridmi, p.edgeColumn);
    group(c.adjacency, p.adjacency, c.gridms, p.gridms);
    group(c.lists, p.lists, c.gridls, p.gridls);
    lifted.insert(m_drawing, {p.drawingPlace, regular, Qt::AlignLeft | Qt::AlignTop, false, false, 0,
                              p.drawingPlace.isEmpty()});
    // The control panel small, its buttons as in the window; the editing
    // panel over the incidence matrix, as in the window.
    lifted.insert(c.panel, {p.panelPlace, LayoutTable::scaled(windowFont, p.panel), Qt::AlignLeft | Qt::AlignTop,
                            false, false, p.panel});
    const QRect editorBase = m_layout.base(c.editor);
    const QRect incidenceBase = m_layout.base(c.incidence);
    const QPoint editorAt = p.incidence.topLeft()
                            + QPoint(LayoutTable::scaled(editorBase.x() - incidenceBase.x(), p.cells),
                                     LayoutTable::scaled(editorBase.y() - incidenceBase.y(), p.cells));
    lifted.insert(c.editor, {QRect(editorAt, LayoutTable::scaled(QRect(QPoint(), editorBase.size()), p.cells).size()),
                             LayoutTable::scaled(windowFont, p.cells), Qt::AlignLeft | Qt::AlignTop, false, false,
                             p.cells});
    for (QWidget *arrow : c.arrows)
        lifted.insert(arrow, {QRect(), QFont(), Qt::AlignLeft | Qt::AlignTop, false, false, 0, true});

    // The stage labels in two lines at the top, the names in line; the
    // place in the cycle, the self-check's tally and the pace of «Авто» at
    // the right end.
    const QFontMetrics regularMetrics(regular);
    const QFontMetrics boldMetrics(bold);
    const int notes = std::max(regularMetrics.horizontalAdvance(m_column.currentNote->text()),
                               regularMetrics.horizontalAdvance(m_column.nextNote->text()))
                      + regularMetrics.horizontalAdvance(QLatin1Char(' '));
    const int left = p.margin;
    const int second = p.top + p.line;
    lifted.insert(m_column.currentNote, {QRect(left, p.top, 0, 0), regular});
    lifted.insert(m_column.current, {QRect(left + notes, p.top, 0, 0), bold});
    lifted.insert(m_column.nextNote, {QRect(left, second, 0, 0), regular});
    lifted.insert(m_column.next, {QRect(left + notes, second, 0, 0), bold});
    const int rightEnd = area.width() - p.margin;
    const int counter = rightEnd - regularMetrics.horizontalAdvance(QStringLiteral("Шаг 0000 из 0000"));
    lifted.insert(c.position, {QRect(counter, p.top, 0, 0), regular});
    lifted.insert(c.score, {QRect(counter, second, 0, 0), regular});
    const int pace = counter - 2 * p.margin - regularMetrics.horizontalAdvance(QStringLiteral("Авто: 0,75 с"));
    lifted.insert(c.pace, {QRect(pace, p.top, 0, 0), regular});

    // The words, wrapped, whole.
    lifted.insert(m_column.words, {p.words, regular, Qt::AlignLeft | Qt::AlignTop, true});

    m_layout.setLifted(lifted);
    m_layout.apply(m_window, m_scale);
    m_drawing->setScale(p.drawing);

    // Beyond its columns on screen the incidence matrix says how many lie off it.
    if (!p.offScreen.isEmpty()) {
        if (!m_offScreen) {
            m_offScreen = new QLabel(c.incidence);
            m_offScreen->setObjectName(QStringLiteral("lblOffScreenColumns"));
            m_offScreen->setTextFormat(Qt::PlainText);
            const auto follow = [this] { showOffScreenColumns(); };
            QScrollBar *bar = c.gridmi->horizontalScrollBar();
            // Gone with the note, or with the presentation before it.
            m_offScreenLinks = {connect(bar, &QScrollBar::valueChanged, this, follow),
                                connect(bar, &QScrollBar::rangeChanged, this, follow)};
            connect(m_offScreen, &QObject::destroyed, this, [this] {
                for (const QMetaObject::Connection &link : std::as_const(m_offScreenLinks))
                    disconnect(link);
                m_offScreenLinks.clear();
            });
        }
        m_offScreen->setFont(regular);
        m_offScreen->setGeometry(p.offScreen);
        m_offScreen->show();
    } else {
        delete m_offScreen;
        m_offScreen = nullptr;
    }
    reveal();
    showOffScreenColumns();
}

bool Presentation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buildPanel && m_fillScreen && m_window->isVisible()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        placeFilling(m_window->size());
        emit placed();
    }
    return QObject::eventFilter(watched, event);
}

void Presentation::reveal()
{
    const Controls c(m_window);
    if (!c.complete)
        return;
    const StepReport &report = m_lesson.shownClick();
    const GraphState &state = m_lesson.state();
    c.gridmi->reveal(clickmarks::inView(View::gridmi, report, state));
    c.gridms->reveal(clickmarks::inView(View::gridms, report, state));
    c.gridls->reveal(clickmarks::inView(View::gridls, report, state));
    const QRect items = clickmarks::inView(View::lbE, report, state);
    if (!items.isEmpty())
        c.lbE->reveal(items.top(), items.bottom());
}

void Presentation::showOffScreenColumns()
{
    if (!m_offScreen)
        return;
    const auto *grid = m_window->findChild<TStringGrid *>(QStringLiteral("gridmi"));
    if (!grid)
        return;
    const int columns = grid->model()->columnCount();
    const int width = std::max(1, grid->horizontalHeader()->defaultSectionSize());
    const int shown = std::max(1, grid->viewport()->width() / width);
    const int before = std::clamp(grid->horizontalScrollBar()->value(), 0, columns);
    const int after = std::max(0, columns - before - shown);
    QStringList sides;
    if (before > 0)
        sides << QStringLiteral("слева %1").arg(before);
    if (after > 0)
        sides << QStringLiteral("справа %1").arg(after);
    m_offScreen->setText(sides.isEmpty() ? QString()
                                         : QStringLiteral("Столбцов за краем: ") + sides.join(QStringLiteral(", ")));
}

void Presentation::setFillScreen(bool on)
{
    if (on == m_fillScreen)
        return;
    if (!on)
        setBlackout(false);
    m_fillScreen = on;
    {
        // The window takes the screen's size here; apply() below places the
        // controls for it, once.
        const QScopedValueRollback<bool> entering(m_changingFill, true);
        m_place.setFilling(on);
    }
    apply();
}

void Presentation::setCloseUp(bool on)
{
    if (on == isCloseUp())
        return;
    if (on && m_lesson.isEditing())
        return;
    if (on) {
        if (!m_closeUp) {
            m_closeUp = new CloseUp(m_lesson, m_window);
            m_closeUp->setPalette(m_window->palette());
        }
        m_closeUpShown = true;
        // The close-up fills the screen; leaving it gives the window back as it was.
        m_closeUpWasFilling = m_fillScreen;
        setFillScreen(true);
        m_closeUp->setGeometry(m_window->rect());
        m_closeUp->raise();
        m_closeUp->show();
        // The keys work on; no control under the close-up keeps the focus.
        m_focusBeforeCloseUp = m_window->focusWidget();
        m_window->setFocus(Qt::OtherFocusReason);
    } else {
        setBlackout(false);
        m_closeUpShown = false;
        m_closeUp->hide();
        if (!m_closeUpWasFilling)
            setFillScreen(false);
        if (m_focusBeforeCloseUp && m_focusBeforeCloseUp->isVisible() && m_focusBeforeCloseUp->isEnabled())
            m_focusBeforeCloseUp->setFocus(Qt::OtherFocusReason);
    }
}

void Presentation::setBlackout(bool on)
{
    if (on == isBlackout())
        return;
    if (!m_blackout) {
        m_blackout = new QWidget(m_window);
        m_blackout->setObjectName(QStringLiteral("blackout"));
        m_blackout->setAccessibleName(QStringLiteral("Экран затемнён"));
        m_blackout->setAutoFillBackground(true);
        QPalette black = m_blackout->palette();
        black.setColor(QPalette::Window, Qt::black);
        m_blackout->setPalette(black);
        m_blackout->hide();
    }
    if (on) {
        m_blackout->setGeometry(m_window->rect());
        m_blackout->raise();
        m_blackout->show();
    } else {
        m_blackout->hide();
    }
}

bool Presentation::isBlackout() const
{
    return m_blackout && !m_blackout->isHidden();
}

void Presentation::windowResized()
{
    if (isBlackout())
        m_blackout->setGeometry(m_window->rect());
    if (isCloseUp())
        m_closeUp->setGeometry(m_window->rect());
    // Filling a screen of another size than expected: placed anew.
    if (m_fillScreen && !m_changingFill) {
        placeFilling(m_window->size());
        emit placed();
    }
}
