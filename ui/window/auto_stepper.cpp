/*
 * Steps the lesson from a clock: each tick goes through the operation runner and then clicks the
 * window's step. setRunning is the common way to start and stop, and it announces both. Only the
 * end of the cycle stops the clock directly, because it has words of its own.
 */
#include "ui/window/auto_stepper.h"

#include "editing/lesson.h"
#include "editing/mode_switch.h"
#include "ui/window/narrator.h"
#include "ui/window/operation_runner.h"

AutoStepper::AutoStepper(Lesson &lesson, OperationRunner &runner, Narrator &narrator, modes::Switch &modes,
                         std::unique_ptr<Ticker> ticker, Window window, QObject *parent)
    : QObject(parent), m_lesson(lesson), m_runner(runner), m_narrator(narrator), m_modes(modes),
      m_window(std::move(window)), m_clock(std::move(ticker), [this] { tick(); })
{
}

QString AutoStepper::words() const
{
    return QStringLiteral("Авто: %1").arg(AutoPlay::paceWords(m_clock.pace()));
}

void AutoStepper::setRunning(bool on)
{
    // A request to start at such a time becomes a request to stop, so it also ends a run already
    // under way.
    if (on && (m_lesson.isEditing() || m_runner.isRunningInSlices()))
        on = false;
    const bool was = m_clock.isRunning();
    if (on == was)
        return;
    // The mode is entered before the clock starts; if that is refused, nothing changes here and
    // nothing is said.
    if (on && !m_modes.enter(modes::Mode::AutoPlay))
        return;
    if (on)
        m_clock.start();
    else
        m_clock.stop();
    m_window.changed();
    m_narrator.say(on ? words() : QStringLiteral("Авто остановлено"));
}

void AutoStepper::faster()
{
    m_clock.faster();
    paceChanged();
}

void AutoStepper::slower()
{
    m_clock.slower();
    paceChanged();
}

void AutoStepper::paceChanged()
{
    m_window.changed();
    m_narrator.say(QStringLiteral("Шаг каждые %1").arg(AutoPlay::paceWords(m_clock.pace())));
}

void AutoStepper::pressed(bool own)
{
    // The controls of its own are exempt, so changing the pace does not end the run.
    if (m_clock.isRunning() && !own)
        setRunning(false);
}

void AutoStepper::tick()
{
    // A tick while another operation runs is let go: the next one comes.
    m_runner.runIfIdle([this] {
        // Checked on each tick, since the lesson may have changed since the last one.
        if (m_lesson.isEditing() || !m_window.canStep()) {
            setRunning(false);
            return;
        }
        m_window.step();
        // It stops at the last click of the cycle, with the rebuilt list on
        // screen; the click's words are heard first.
        if (m_clock.isRunning() && m_lesson.position() >= m_lesson.cycleLength() - 1) {
            // With a cycleLength() of 35 this is reached at position 34. setRunning(false) would
            // say the plain stop words instead of these.
            m_clock.stop();
            m_narrator.say(m_lesson.words().full() + QStringLiteral("\nАвто остановлено: цикл пройден"));
        }
        m_window.changed();
    });
}
