#include "ui/presentation/close_up.h"

#include "ui/widgets/controls.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/graph_view.h"
#include "ui/widgets/lesson_drawing.h"
#include "views/autoplay.h"
#include "views/click_marks.h"
#include "editing/lesson.h"
#include "views/stage_indicator.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shares in the screen's height: the stage's names and the place in the
// cycle on top, the drawing and the words at the bottom, the two views in
// between. The bottom band is as high as the drawing's vertex numbers and
// edge labels need to read from the back row (18 pixels and more on a
// 1080-pixel screen).
constexpr qreal TopShare = 0.06;
constexpr qreal BottomShare = 0.27;
constexpr qreal MarginShare = 0.02;
// The words' font: a thirtieth of the screen's height.
constexpr int WordsPerHeight = 30;
// The words take no more lines than this in full; longer ones are shown in
// their short forms.
constexpr int WordsLines = 3;
// The cells' font, at 100 %: larger and bolder than the window's, for the
// back of the room.
constexpr int CellFontPixels = 16;
// The edge list's lines and font, at 100 %.
constexpr int LineHeight = 28;
constexpr int LineFontPixels = 20;

TStringGrid *bigGrid(StringGrid *cells, const char *name, QWidget *parent)
{
    auto *grid = new TStringGrid(cells, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setFrameRoom(true);
    return grid;
}

QLabel *label(const char *name, Qt::Alignment alignment, QWidget *parent)
{
    auto *made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setTextFormat(Qt::PlainText);
    made->setAlignment(alignment);
    return made;
}

// The lines text takes in this font when wrapped at word boundaries within
// width pixels, as a word-wrapping label lays it out.
int lineCount(const QString &text, const QFont &font, int width)
{
    int lines = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        lines += std::max(1, layout.lineCount());
    }
    return lines;
}

// The words in their short forms, laid out as Lesson::Words::full lays out the long ones.
QString shortWords(const Lesson::Words &words)
{
    QString first = words.last;
    if (!words.verdict.isEmpty())
        first = first.isEmpty() ? words.verdict : words.verdict + QStringLiteral(". ") + first;
    return first.isEmpty() ? words.next : first + QLatin1Char('\n') + words.next;
}

} // namespace

CloseUp::CloseUp(Lesson &lesson, QWidget *parent) : QWidget(parent), m_lesson(lesson)
{
    GraphState &state = lesson.state();
    setObjectName(QStringLiteral("closeUp"));
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Крупно"));

    m_lbE = new TListBox(&state.lbE, LineHeight, this);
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

    m_stageNames = label("closeUpStage", Qt::AlignCenter, this);
    m_position = label("closeUpPosition", Qt::AlignRight | Qt::AlignVCenter, this);
    m_position->setAccessibleName(QStringLiteral("Место в цикле"));
    m_pace = label("closeUpAuto", Qt::AlignLeft | Qt::AlignVCenter, this);
    m_pace->setAccessibleName(QStringLiteral("Авто"));
    m_pace->hide();
    m_arrow = label("closeUpArrow", Qt::AlignCenter, this);
    m_arrow->setText(QStringLiteral("→"));
    {
        QPalette p = m_arrow->palette();
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        m_arrow->setPalette(p);
    }
    // Anchored at the top: the first line stays where it is from click to
    // click, however many lines the words take.
    m_words = label("closeUpWords", Qt::AlignLeft | Qt::AlignTop, this);
    m_words->setWordWrap(true);
    m_words->setAccessibleName(QStringLiteral("Что сделал шаг"));

    connect(&lesson, &Lesson::changed, this, [this](int changes) {
        // While it is shown, also in a window not shown itself.
        if (!isHidden())
            follow(changes);
    });
    // Its drawing takes the learner's answers too.
    connect(m_drawing, &GraphView::vertexClicked, &lesson, &Lesson::toggleAnswer);
}

TStringGrid *CloseUp::grid(View view) const
{
    switch (view) {
    case View::gridmi: return m_gridmi;
    case View::gridms: return m_gridms;
    case View::gridls: return m_gridls;
    default: return nullptr;
    }
}

QList<QWidget *> CloseUp::stageViews() const
{
    switch (m_stage) {
    case 0: return {m_lbE, m_gridmi};
    case 1: return {m_gridmi, m_gridms};
    case 2: return {m_gridms, m_gridls};
    default: return {m_gridls, m_lbE};
    }
}

void CloseUp::setAutoPlay(bool running, int pace)
{
    // The same words as the window's label.
    m_pace->setText(running ? QStringLiteral("Авто: %1").arg(AutoPlay::paceWords(pace)) : QString());
    m_pace->setVisible(running);
}

void CloseUp::follow(int changes)
{
    // The click that ends a stage (or the cycle) leaves its stage on show,
    // with what it read and wrote, until the next click moves on.
    const StepReport &shown = m_lesson.shownClick();
    const int stage = std::clamp(shown.stage >= 0 && (shown.stageEnded || shown.cycleEnded)
                                     ? shown.stage
                                     : m_lesson.state().StepStage,
                                 0, 3);
    const QString names = QStringLiteral("%1 → %2").arg(stage::viewName(stage), stage::viewName((stage + 1) % 4));
    if (stage != m_stage || names != m_stageNames->text()) {
        m_stage = stage;
        m_stageNames->setText(names);
        relayout();
    }
    lessondrawing::follow(*m_drawing, m_lesson, changes);
    // The same words as the window's counter.
    m_position->setText(QStringLiteral("Шаг %1 из %2").arg(m_lesson.shownPosition()).arg(m_lesson.shownLength()));
    showWords();
    if (changes & Lesson::ClickShown)
        reveal();
}

void CloseUp::showWords()
{
    const Lesson::Words words = m_lesson.words();
    const QString full = words.full();
    const bool fits = m_words->width() <= 0 || lineCount(full, m_words->font(), m_words->width()) <= WordsLines;
    m_words->setText(fits ? full : shortWords(words));
    m_words->setToolTip(full);
}

void CloseUp::reveal()
{
    const StepReport &report = m_lesson.shownClick();
    for (View view : {View::gridmi, View::gridms, View::gridls})
        grid(view)->reveal(clickmarks::inView(view, report, m_lesson.state()));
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
    const int margin = int(h * MarginShare);
    const int top = int(h * TopShare);
    const int bottom = int(h * BottomShare);

    // The stage's names in the middle of the top band; the place in the
    // cycle right of them and the pace of "Авто" left of them.
    const QFont names = layoutFont(QStringLiteral("MS Sans Serif"), std::max(8, int(top * 0.6)), true);
    m_stageNames->setFont(names);
    m_stageNames->setGeometry(margin, margin, w - 2 * margin, top);
    const int namesWidth = QFontMetrics(names).horizontalAdvance(m_stageNames->text());
    const int side = std::max(0, (w - namesWidth) / 2 - 2 * margin);
    const QFont small = layoutFont(QStringLiteral("MS Sans Serif"), std::max(8, int(top * 0.5)));
    m_position->setFont(small);
    m_position->setGeometry(w - margin - side, margin, side, top);
    m_pace->setFont(small);
    m_pace->setGeometry(margin, margin, side, top);

    // The two views side by side in the middle band, with the arrow between.
    const int bandTop = 2 * margin + top;
    const int bandHeight = h - bandTop - bottom - 2 * margin;
    const int gap = std::max(margin, int(w * 0.05));
    const int half = (w - 2 * margin - gap) / 2;
    const int headerWidth = TStringGrid::DefaultColWidth + 1;
    const int columnWidth = m_gridms->baseColumnWidth();
    const int rowHeight = TStringGrid::DefaultRowHeight + 1;
    // One scale for both: the adjacency matrix, 11 by 11 cells with its
    // frame, fits either half.
    const qreal scale = std::max<qreal>(
        1, std::min(qreal(bandHeight) / (11 * rowHeight + 6), qreal(half) / (headerWidth + 10 * columnWidth + 6)));
    const QFont cells = layoutFont(QStringLiteral("MS Sans Serif"), int(std::lround(CellFontPixels * scale)), true);
    const auto cellsOf = [&](int pixels) { return int(std::floor(pixels * scale)); };

    for (QWidget *view : {static_cast<QWidget *>(m_lbE), static_cast<QWidget *>(m_gridmi),
                          static_cast<QWidget *>(m_gridms), static_cast<QWidget *>(m_gridls)})
        view->hide();
    const QList<QWidget *> shown = stageViews();
    QList<QSize> sizes;
    // How far each view's first line of cells lies below its top.
    QList<int> headers;
    for (QWidget *view : shown) {
        QSize size;
        int header = 0;
        if (auto *grid = qobject_cast<TStringGrid *>(view)) {
            grid->setFont(cells);
            grid->setScale(scale);
            const auto *model = grid->model();
            const bool headerRow = !grid->horizontalHeader()->isHidden();
            const int width = cellsOf(headerWidth) + model->columnCount() * cellsOf(columnWidth) + 6;
            const int rows = model->rowCount() + (headerRow ? 1 : 0);
            size = QSize(std::min(half, width), std::min(bandHeight, rows * cellsOf(rowHeight) + 6));
            // A table wider than its half scrolls sideways: room for the bar.
            if (width > half)
                size.setHeight(std::min(bandHeight, size.height() + grid->horizontalScrollBar()->sizeHint().height()));
            header = headerRow ? cellsOf(rowHeight) : 0;
        } else {
            m_lbE->setFont(layoutFont(QStringLiteral("MS Sans Serif"), int(std::lround(LineFontPixels * scale)), true));
            m_lbE->setScale(scale);
            size = QSize(std::min(half, int(100 * scale)), bandHeight);
        }
        sizes << size;
        headers << header;
    }
    // Two tables keep their rows in line, the first line of cells of one
    // beside that of the other, a table without a header row (the adjacency
    // lists) lower by the header row's height; together they stand in the
    // middle of the band, as a list does alone.
    const int deepest = *std::max_element(headers.cbegin(), headers.cend());
    int block = 0;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i) != m_lbE)
            block = std::max(block, deepest - headers.at(i) + sizes.at(i).height());
    }
    const int blockTop = bandTop + std::max(0, (bandHeight - block) / 2);
    for (int i = 0; i < shown.size(); ++i) {
        QWidget *view = shown.at(i);
        const QSize size = sizes.at(i);
        const int left = margin + i * (half + gap);
        const int y = view == m_lbE ? bandTop + (bandHeight - size.height()) / 2 : blockTop + deepest - headers.at(i);
        view->setGeometry(left + (half - size.width()) / 2, y, size.width(), size.height());
        view->show();
    }
    QFont arrowFont = layoutFont(QStringLiteral("MS Sans Serif"), std::max(8, int(gap * 0.8)), true);
    m_arrow->setFont(arrowFont);
    m_arrow->setGeometry(margin + half, bandTop, gap, bandHeight);

    // The drawing keeps its proportions; the words take the rest of the band.
    const int drawingHeight = bottom;
    const int drawingWidth = drawingHeight * 205 / 105;
    const int bottomTop = h - margin - bottom;
    m_drawing->setGeometry(margin, bottomTop, drawingWidth, drawingHeight);
    m_drawing->setScale(qreal(drawingHeight) / 105);
    m_words->setFont(layoutFont(QStringLiteral("Times New Roman"), std::max(8, h / WordsPerHeight)));
    m_words->setGeometry(2 * margin + drawingWidth, bottomTop, w - 3 * margin - drawingWidth, drawingHeight);
    showWords();
}
