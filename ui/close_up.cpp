/*
 * Shows two neighbouring views of the lesson enlarged side by side, with their names above and the
 * drawing and the step's words below. The child widgets are given pointers into the lesson's own
 * state, so the lesson must outlive this widget. While it is not hidden, a change signal from the
 * lesson runs follow(), which picks the pair of views, refreshes drawing and words and scrolls to
 * the last click's marks. Showing the widget runs follow() as well, to catch up on changes ignored
 * while hidden, and a resize repeats the layout and the scrolling.
 */
#include "ui/close_up.h"

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/graph_view.h"
#include "ui/lesson_drawing.h"
#include "views/click_marks.h"
#include "editing/lesson.h"
#include "views/stage_indicator.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Shares in the screen's height: the stage's names on top, the drawing and
// the words at the bottom, the two views in between.
constexpr qreal TopShare = 0.07;
constexpr qreal BottomShare = 0.2;
// A share of the height, yet relayout() uses it for the side margins too, so all edges get equal
// spacing.
constexpr qreal MarginShare = 0.02;
// The cells' font, at 100 %: larger and bolder than the window's, for the
// back of the room.
constexpr int CellFontPixels = 15;

// The grid belongs to the parent and takes no keyboard focus.
TStringGrid *bigGrid(StringGrid *cells, const char *name, QWidget *parent)
{
    auto *grid = new TStringGrid(cells, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}

} // namespace

CloseUp::CloseUp(Lesson &lesson, QWidget *parent) : QWidget(parent), m_lesson(lesson)
{
    GraphState &state = lesson.state();
    setObjectName(QStringLiteral("closeUp"));
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Крупно"));

    m_lbE = new TListBox(&state.lbE, 24, this);
    m_lbE->setObjectName(QStringLiteral("closeUpLbE"));
    m_lbE->setFocusPolicy(Qt::NoFocus);
    m_lbE->setAccessibleName(QStringLiteral("Список рёбер"));
    m_gridmi = bigGrid(&state.gridmi, "closeUpGridmi", this);
    m_gridmi->setAccessibleName(QStringLiteral("Матрица инцидентности"));
    m_gridms = bigGrid(&state.gridms, "closeUpGridms", this);
    m_gridms->setAccessibleName(QStringLiteral("Матрица смежности"));
    m_gridls = bigGrid(&state.gridls, "closeUpGridls", this);
    m_gridls->setAccessibleName(QStringLiteral("Списки смежности"));

    m_drawing = new GraphView(&state.lb, this);
    m_drawing->setObjectName(QStringLiteral("closeUpDrawing"));

    m_stageNames = new QLabel(this);
    m_stageNames->setObjectName(QStringLiteral("closeUpStage"));
    m_stageNames->setAlignment(Qt::AlignCenter);
    m_arrow = new QLabel(QStringLiteral("→"), this);
    m_arrow->setObjectName(QStringLiteral("closeUpArrow"));
    m_arrow->setAlignment(Qt::AlignCenter);
    {
        // The label's own palette is read-only, so a copy is changed and set back.
        QPalette p = m_arrow->palette();
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        m_arrow->setPalette(p);
    }
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("closeUpWords"));
    // Plain text keeps a character such as < in the words from being read as markup.
    m_words->setTextFormat(Qt::PlainText);
    m_words->setWordWrap(true);
    m_words->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_words->setAccessibleName(QStringLiteral("Что сделал шаг"));

    connect(&lesson, &Lesson::changed, this, [this](int changes) {
        // While it is shown, also in a window not shown itself.
        if (!isHidden())
            follow(changes);
    });
    // Its drawing takes the learner's answers too.
    connect(m_drawing, &GraphView::vertexClicked, &lesson, &Lesson::toggleAnswer);
}

// Null for the edge list, which is not a grid; reveal() dereferences the result and so asks for
// the three tables only.
TStringGrid *CloseUp::grid(View view) const
{
    switch (view) {
    case View::gridmi: return m_gridmi;
    case View::gridms: return m_gridms;
    case View::gridls: return m_gridls;
    default: return nullptr;
    }
}

// The left view first, then the right. The pairs form a ring: the right view of one stage is the
// left view of the next, and the last stage leads back to the edge list. The order must match the
// names follow() builds.
QList<QWidget *> CloseUp::stageViews() const
{
    switch (m_stage) {
    case 0: return {m_lbE, m_gridmi};
    case 1: return {m_gridmi, m_gridms};
    case 2: return {m_gridms, m_gridls};
    default: return {m_gridls, m_lbE};
    }
}

void CloseUp::follow(int changes)
{
    // Clamped because the ring has four places: a stage of 5 is shown as 3, whose names are those
    // of views 3 and 0.
    const int stage = std::clamp(m_lesson.state().StepStage, 0, 3);
    // The local variable does not hide the namespace of the same name, as lookup before :: skips
    // variables.
    const QString names = QStringLiteral("%1 → %2").arg(stage::viewName(stage), stage::viewName((stage + 1) % 4));
    // The label starts empty and the names always contain the arrow, so the first call lays out
    // whatever m_stage holds.
    if (stage != m_stage || names != m_stageNames->text()) {
        m_stage = stage;
        m_stageNames->setText(names);
        relayout();
    }
    lessondrawing::follow(*m_drawing, m_lesson, changes);
    const Lesson::Words words = m_lesson.words();
    m_words->setText(words.full());
    // The label's height is fixed by relayout(), so long words may be cut there; the tooltip has
    // them whole.
    m_words->setToolTip(words.full());
    if (changes & Lesson::ClickShown)
        reveal();
}

// Runs over all four views, including the two now hidden.
void CloseUp::reveal()
{
    const StepReport &report = m_lesson.shownClick();
    for (View view : {View::gridmi, View::gridms, View::gridls})
        grid(view)->reveal(clickmarks::inView(view, report, m_lesson.state()));
    // Top and bottom serve as the first and last list item, both inclusive: a top of 3 with a
    // height of 2 reveals items 3 and 4.
    const QRect items = clickmarks::inView(View::lbE, report, m_lesson.state());
    if (!items.isEmpty())
        m_lbE->reveal(items.top(), items.bottom());
}

void CloseUp::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Opened at any moment: all of the lesson as it stands, its marks in view.
    if (visible)
        follow(Lesson::ClickShown | Lesson::Answer | Lesson::Mode);
}

void CloseUp::resizeEvent(QResizeEvent *event)
{
    // The layout comes before reveal(), since what has to be scrolled depends on the new sizes.
    QWidget::resizeEvent(event);
    relayout();
    reveal();
}

void CloseUp::relayout()
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    // For a height of 1000: margin 20, top 70, bottom 200. The middle band then runs from 110 to
    // 760 and the bottom one from 780 to 980.
    const int margin = int(h * MarginShare);
    const int top = int(h * TopShare);
    const int bottom = int(h * BottomShare);

    QFont names = layoutFont(QStringLiteral("MS Sans Serif"), std::max(8, int(top * 0.6)), true);
    m_stageNames->setFont(names);
    m_stageNames->setGeometry(margin, margin, w - 2 * margin, top);

    // The two views side by side in the middle band, with the arrow between.
    const int bandTop = 2 * margin + top;
    const int bandHeight = h - bandTop - bottom - 2 * margin;
    const int gap = std::max(margin, int(w * 0.05));
    // For a width of 1600 and a margin of 20, the gap is 80 and each half 740, so the halves start
    // at 20 and 840.
    const int half = (w - 2 * margin - gap) / 2;
    // One scale for both: the adjacency matrix, 11 by 11 cells with its
    // frame, fits either half.
    const qreal scale = std::max<qreal>(
        1, std::min(qreal(bandHeight) / (11 * (TStringGrid::DefaultRowHeight + 1) + 6),
                    qreal(half) / (11 * (TStringGrid::DefaultColWidth + 1) + 6)));
    const QFont cells = layoutFont(QStringLiteral("MS Sans Serif"), int(std::lround(CellFontPixels * scale)), true);
    // Rounds down, unlike the font size: at a scale of 1.5, 25 pixels become 37.
    const auto cellsOf = [&](int pixels) { return int(std::floor(pixels * scale)); };

    // All four are hidden first, so views of the previous stage cannot stay behind; the loop below
    // shows the current pair again.
    for (QWidget *view : {static_cast<QWidget *>(m_lbE), static_cast<QWidget *>(m_gridmi),
                          static_cast<QWidget *>(m_gridms), static_cast<QWidget *>(m_gridls)})
        view->hide();
    const QList<QWidget *> shown = stageViews();
    for (int i = 0; i < shown.size(); ++i) {
        QWidget *view = shown.at(i);
        const int left = margin + i * (half + gap);
        QSize size;
        if (auto *grid = qobject_cast<TStringGrid *>(view)) {
            grid->setFont(cells);
            grid->setScale(scale);
            const auto *model = grid->model();
            const int cols = model->columnCount() + 1;
            // Every table gets one column more than its model has, but the adjacency lists get no
            // extra row.
            const int rows = model->rowCount() + (grid == m_gridls ? 0 : 1);
            size = QSize(std::min(half, cols * cellsOf(TStringGrid::DefaultColWidth + 1) + 6),
                         std::min(bandHeight, rows * cellsOf(TStringGrid::DefaultRowHeight + 1) + 6));
            // A table wider than its half scrolls sideways: room for the bar.
            if (cols * cellsOf(TStringGrid::DefaultColWidth + 1) + 6 > half)
                size.setHeight(std::min(bandHeight, size.height() + grid->horizontalScrollBar()->sizeHint().height()));
        } else {
            m_lbE->setFont(layoutFont(QStringLiteral("MS Sans Serif"), int(std::lround(20 * scale)), true));
            m_lbE->setScale(scale);
            // The list takes the full band height however few edges it holds; only its width
            // follows the scale.
            size = QSize(std::min(half, int(100 * scale)), bandHeight);
        }
        // Each view stands in the middle of its half.
        view->setGeometry(left + (half - size.width()) / 2, bandTop + (bandHeight - size.height()) / 2, size.width(),
                          size.height());
        view->show();
    }
    QFont arrowFont = layoutFont(QStringLiteral("MS Sans Serif"), std::max(8, int(gap * 0.8)), true);
    m_arrow->setFont(arrowFont);
    m_arrow->setGeometry(margin + half, bandTop, gap, bandHeight);

    // The drawing keeps its proportions; the words take the rest of the band.
    const int drawingHeight = bottom;
    // Multiplied before dividing, as 205 / 105 alone would be 1 in integers: a height of 200 gives
    // a width of 390.
    const int drawingWidth = drawingHeight * 205 / 105;
    const int bottomTop = h - margin - bottom;
    m_drawing->setGeometry(margin, bottomTop, drawingWidth, drawingHeight);
    m_drawing->setScale(qreal(drawingHeight) / 105);
    m_words->setFont(layoutFont(QStringLiteral("Times New Roman"), std::max(8, int(bottom * 0.17))));
    m_words->setGeometry(2 * margin + drawingWidth, bottomTop, w - 3 * margin - drawingWidth, drawingHeight);
}
