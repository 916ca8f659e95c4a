/*
 * Works out one scale and one offset and hands them to the layout table, which places the window's
 * controls by them. The chosen percentage and the factor that fills the screen are kept apart, so
 * zooming in a filled screen takes effect only when the filling ends. The close-up and the
 * blackout are children laid over the controls, made once and then shown and hidden. The close-up
 * switches the filling on for itself, and leaving the close-up or the filled screen lifts the
 * blackout first.
 */
#include "ui/presentation.h"

#include "ui/close_up.h"
#include "ui/graph_view.h"
#include "ui/layout_table.h"
#include "ui/window_place.h"
#include "editing/lesson.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

Presentation::Presentation(QWidget *window, LayoutTable &layout, WindowPlace &place, GraphView *drawing,
                           Lesson &lesson)
    : QObject(window), m_window(window), m_layout(layout), m_place(place), m_drawing(drawing), m_lesson(lesson)
{
}

const QList<int> &Presentation::scaleSteps()
{
    // Kept in ascending order: the searches for the nearest or next step rely on it, and the first
    // entry is the smallest scale given.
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
    // The last step that fits both ways wins: on a free area of 1920 by 1040 without a frame, 150
    // % needs 981 pixels of height and fits, 175 % needs 1145 and does not. 100 is the answer even
    // where it does not fit.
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
    // Tested here because setScalePercent() clamps instead: on a screen too small for the present
    // scale, zooming in would shrink the window.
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
    // The whole screen counts, task bars included, unlike in largestFittingStep(). The smaller
    // ratio wins: 1920 by 1080 gives min(2.446, 1.651) = 1.651, which leaves 312 pixels free on
    // the left and on the right.
    const QSize area = screen->geometry().size();
    return std::min(qreal(area.width()) / BaseWidth, qreal(area.height()) / BaseHeight);
}

void Presentation::apply()
{
    m_scale = m_fillScreen ? fillingScale() : m_scalePercent / 100.0;
    QPoint offset;
    if (m_fillScreen) {
        // Centred on the screen, on the window's face.
        if (const QScreen *screen = m_window->screen()) {
            const QSize area = screen->geometry().size();
            offset = QPoint((area.width() - LayoutTable::scaled(BaseWidth, m_scale)) / 2,
                            (area.height() - LayoutTable::scaled(BaseHeight, m_scale)) / 2);
        }
    } else {
        m_window->setFixedSize(LayoutTable::scaled(BaseWidth, m_scale), LayoutTable::scaled(BaseHeight, m_scale));
    }
    m_layout.apply(m_window, m_scale, offset);
    m_drawing->setScale(m_scale);
    if (!m_fillScreen && m_window->isVisible())
        m_place.centre();
    emit placed();
}

void Presentation::setFillScreen(bool on)
{
    if (on == m_fillScreen)
        return;
    if (!on)
        setBlackout(false);
    // Set before the window is changed, because windowResized() reads this flag if a resize
    // arrives meanwhile; apply() comes last and reads it too.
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
        // Set ahead of setFillScreen(), so that a resize during the switch already stretches the
        // close-up over the window.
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
        // The control may have been destroyed since, which empties the QPointer, or hidden or
        // disabled; then the focus is left where it is.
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
    // isHidden() asks for the widget's own state, so a blackout still counts as on while the
    // window itself is not shown.
    return m_blackout && !m_blackout->isHidden();
}

void Presentation::windowResized()
{
    if (isBlackout())
        m_blackout->setGeometry(m_window->rect());
    if (isCloseUp())
        m_closeUp->setGeometry(m_window->rect());
    // Filling a screen of another size than expected: centred anew.
    if (m_fillScreen)
        m_layout.apply(m_window, m_scale,
                       QPoint((m_window->width() - LayoutTable::scaled(BaseWidth, m_scale)) / 2,
                              (m_window->height() - LayoutTable::scaled(BaseHeight, m_scale)) / 2));
}
