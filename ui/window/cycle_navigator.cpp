/*
 * Moves the lesson through its cycle and keeps the caption and slider in line with it. The slider
 * and most of the commands lead to jumpTo, which makes one slice at once and leaves the rest to
 * the runner. The slider is both input and display, so writing to it must not look like a pick by
 * the user.
 */
#include "ui/window/cycle_navigator.h"

#include "editing/lesson.h"
#include "editing/mode_switch.h"
#include "ui/widgets/controls.h"
#include "ui/window/narrator.h"
#include "ui/window/operation_runner.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QSlider>

CycleNavigator::CycleNavigator(Lesson &lesson, OperationRunner &runner, Narrator &narrator, modes::Switch &modes,
                               TLabel *position, QSlider *slider, std::function<void()> changed, QObject *parent)
    : QObject(parent), m_lesson(lesson), m_runner(runner), m_narrator(narrator), m_modes(modes),
      m_position(position), m_slider(slider), m_changed(std::move(changed))
{
    // showPosition runs even when no jump was made, which puts the slider back on the lesson's own
    // position.
    connect(m_slider, &QSlider::valueChanged, this, [this](int at) {
        if (at != m_lesson.shownPosition())
            m_runner.runIfIdle([this, at] { jumpTo(at); });
        showPosition();
    });
}

void CycleNavigator::showPosition()
{
    m_position->setCaption(m_narrator.positionWords());
    {
        // Shrinking the range can clamp the value and emit valueChanged: from 30 to 20 when the
        // length drops to 20. Unblocked, that would start a jump.
        const QSignalBlocker quiet(m_slider);
        m_slider->setRange(0, m_lesson.shownLength());
        m_slider->setValue(m_lesson.shownPosition());
    }
    m_slider->setAccessibleDescription(m_position->text());
}

void CycleNavigator::stepBack()
{
    if (m_runner.isRunningInSlices())
        return;
    if (!m_lesson.canStepBack()) {
        m_narrator.say(QStringLiteral("Назад некуда: это начало"));
        return;
    }
    m_lesson.stepBack();
}

void CycleNavigator::jumpTo(int position)
{
    if (m_lesson.isEditing() || m_runner.isRunningInSlices())
        return;
    if (!m_modes.enter(modes::Mode::Jump))
        return;
    m_lesson.jumpTo(position);
    // A short jump ends within its first slice, at once.
    if (!m_lesson.isJumping() || slice()) {
        showPosition();
        return;
    }
    // Only a jump that its first slice did not finish gets here; the runner goes on with the same
    // slice().
    m_runner.runInSlices([this] { return slice(); }, [this] { m_lesson.stopJump(); });
    m_changed();
}

bool CycleNavigator::slice()
{
    QElapsedTimer slice;
    slice.start();
    bool arrived = false;
    // At least one call is made whatever the time. With m_sliceClicks at 5 it is a single call for
    // 5 clicks; at 0 the clicks go one by one, and the clock is read after each, so a slow click
    // can overrun the 30 ms.
    do
        arrived = m_lesson.continueJump(m_sliceClicks > 0 ? m_sliceClicks : 1);
    while (!arrived && m_sliceClicks <= 0 && slice.elapsed() < 30);
    if (!arrived)
        m_position->setCaption(
            QStringLiteral("Переход к шагу %1: %2").arg(m_lesson.jumpTarget()).arg(m_lesson.position()));
    return arrived;
}

void CycleNavigator::toCycleStart()
{
    jumpTo(0);
}

void CycleNavigator::toCycleEnd()
{
    jumpTo(m_lesson.cycleLength());
}

void CycleNavigator::toNextStageEnd()
{
    jumpTo(m_lesson.nextStageEnd());
}

void CycleNavigator::toPreviousStageEnd()
{
    m_lesson.toPreviousStageEnd();
}
