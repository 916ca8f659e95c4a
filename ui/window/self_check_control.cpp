/*
 * Switches the lesson's self-check through the table of modes, passes the learner's answers to the
 * lesson, and has the narrator say the outcome of both. The lesson holds the state, and it is read
 * anew each time rather than copied here.
 */
#include "ui/window/self_check_control.h"

#include "editing/lesson.h"
#include "editing/mode_switch.h"
#include "ui/window/narrator.h"

SelfCheckControl::SelfCheckControl(Lesson &lesson, Narrator &narrator, modes::Switch &modes,
                                   std::function<void()> changed, QObject *parent)
    : QObject(parent), m_lesson(lesson), m_narrator(narrator), m_modes(modes), m_changed(std::move(changed))
{
}

bool SelfCheckControl::isOn() const
{
    return m_lesson.selfCheck().isOn();
}

void SelfCheckControl::setOn(bool on)
{
    const bool was = isOn();
    // Only entering asks the table of modes; a refusal returns before the lesson is touched.
    if (on && !was && !m_modes.enter(modes::Mode::SelfCheck))
        return;
    m_lesson.setSelfCheck(on);
    m_changed();
    // Heard as well: the mode, and with it the first question.
    if (was != isOn())
        m_narrator.say(isOn() ? QStringLiteral("Проверь себя: включено\n") + m_lesson.words().next
                              : QStringLiteral("Проверь себя: выключено"));
}

void SelfCheckControl::toggleAnswer(int vertex)
{
    if (!isOn() || m_lesson.isEditing())
        return;
    m_lesson.toggleAnswer(vertex);
    m_narrator.say(selfcheck::answerWords(m_lesson.selfCheck().answer()));
}
