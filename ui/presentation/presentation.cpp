#include "ui/presentation/presentation.h"

#include "ui/presentation/close_up.h"
#include "ui/widgets/graph_view.h"
#include "ui/presentation/layout_table.h"
#include "ui/window/window_place.h"
#include "editing/lesson.h"
#include "views/stage_indicator.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The font of this family and weight whose capitals are at least `height`
// pixels high on screen.
QFont withCapitals(QFont font, int height)
{
    for (int size = height; size <= 4 * height; ++size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).tightBoundingRect(QStringLiteral("Н")).height() >= height)
            break;
    }
    return font;
}

} // namespace

Presentation::Presentation(QWidget *window, LayoutTable &layout, WindowPlace &place, GraphView *drawing,
                           Lesson &lesson, const Column &column)
    : QObject(window), m_window(window), m_layout(layout), m_place(place), m_drawing(drawing), m_lesson(lesson),
      m_column(column)
{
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

qreal Presentation::fillingScale() const
{
    const QScreen *screen = m_window->screen();
    if (!screen)
        return 1;
    const QSize area = screen->geometry().size();
    return std::min(qreal(area.width()) / BaseWidth, qreal(area.height()) / BaseHeight);
}

void Presentation::apply()
{
    m_scale = m_fillScreen ? fillingScale() : m_scalePercent / 100.0;
    if (m_fillScreen) {
        const QScreen *screen = m_window->screen();
        placeFilling(screen ? screen->geometry().size() : m_window->size());
    } else {
        m_window->setFixedSize(LayoutTable::scaled(BaseWidth, m_scale), LayoutTable::scaled(BaseHeight, m_scale));
        m_columnShown = false;
        m_layout.setLifted({});
        m_layout.apply(m_window, m_scale);
    }
    m_drawing->setScale(m_scale);
    if (!m_fillScreen && m_window->isVisible())
        m_place.centre();
    emit placed();
}

void Presentation::placeFilling(QSize area)
{
    const QSize face(LayoutTable::scaled(BaseWidth, m_scale), LayoutTable::scaled(BaseHeight, m_scale));
    // Centred on the area, on the window's face.
    QPoint offset((area.width() - face.width()) / 2, (area.height() - face.height()) / 2);

    // The column: right of the window, as far from it and from the screen's
    // edge as the window's own groups lie from its edge; no wider than the window.
    const int margin = LayoutTable::scaled(8, m_scale);
    const int width = std::min(area.width() - face.width() - 2 * margin, face.width());
    const int capitals = (area.height() + CapitalsPerScreenHeight - 1) / CapitalsPerScreenHeight;
    const QFont noteFont = withCapitals(m_column.currentNote->font(), capitals);
    const QFont nameFont = withCapitals(m_column.current->font(), capitals);
    const QFont wordsFont = withCapitals(m_column.words->font(), capitals);
    int widest = std::max(QFontMetrics(noteFont).horizontalAdvance(m_column.currentNote->text()),
                          QFontMetrics(noteFont).horizontalAdvance(m_column.nextNote->text()));
    for (int view = 0; view < 4; ++view)
        widest = std::max(widest, QFontMetrics(nameFont).horizontalAdvance(stage::viewName(view)));

    QHash<const QWidget *, LayoutTable::Lifted> lifted;
    m_columnShown = width >= widest;
    if (m_columnShown) {
        offset.setX((area.width() - face.width() - 2 * margin - width) / 2);
        const int left = offset.x() + face.width() + margin;
        int top = offset.y() + margin;
        const auto row = [&](QLabel *label, const QFont &font, int spaceAfter) {
            lifted.insert(label, {QRect(left, top, 0, 0), font});
            top += QFontMetrics(font).lineSpacing() + spaceAfter;
        };
        // Each stage label under its note, the two apart by half a line, and
        // the words a line below them.
        const int line = QFontMetrics(wordsFont).lineSpacing();
        row(m_column.currentNote, noteFont, 0);
        row(m_column.current, nameFont, line / 2);
        row(m_column.nextNote, noteFont, 0);
        row(m_column.next, nameFont, line);
        lifted.insert(m_column.words, {QRect(left, top, width, offset.y() + face.height() - margin - top), wordsFont,
                                       Qt::AlignLeft | Qt::AlignTop, true});
    }
    m_layout.setLifted(lifted);
    m_layout.apply(m_window, m_scale, offset);
}

void Presentation::setFillScreen(bool on)
{
    if (on == m_fillScreen)
        return;
    if (!on)
        setBlackout(false);
    m_fillScreen = on;
    m_place.setFilling(on);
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
    if (m_fillScreen) {
        placeFilling(m_window->size());
        emit placed();
    }
}
