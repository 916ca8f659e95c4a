/*
 * Carries out the verdicts of the table of modes through callbacks registered per mode. Entering
 * takes two passes: the first only looks for a refusal, the second ends modes, so a refused entry
 * has ended nothing.
 */
#include "editing/mode_switch.h"

namespace modes {

Switch::Switch(std::function<State()> now, Refusal refuse) : m_now(std::move(now)), m_refuse(std::move(refuse)) {}

void Switch::onEnd(Mode mode, std::function<void()> end)
{
    m_end[mode] = std::move(end);
}

void Switch::onEscape(Mode mode, std::function<void()> leave)
{
    m_escape[mode] = std::move(leave);
}

bool Switch::enter(Mode mode)
{
    // Both passes judge this one snapshot, while end() asks for the state again: a mode that an
    // earlier callback already took down is not ended a second time.
    const State now = m_now();
    const QList<Mode> all = allModes();
    for (Mode on : all) {
        if (!now.isOn(on))
            continue;
        const Meeting meeting = meet(mode, on);
        if (meeting.effect == Effect::Refused) {
            refuse(meeting.words);
            return false;
        }
    }
    for (Mode on : all) {
        if (now.isOn(on) && meet(mode, on).effect == Effect::Ends)
            end(on);
    }
    return true;
}

void Switch::end(Mode mode)
{
    // Editing and viewing are switched by the lesson, a box ends by its
    // answer and the session by itself: no part ends them here.
    const auto found = m_end.find(mode);
    if (found != m_end.end() && found->second && m_now().isOn(mode))
        found->second();
}

bool Switch::leaveInnermost()
{
    const Mode innermost = leftByEscape(m_now());
    // Viewing stands here for "no added mode is on", so there is nothing to leave.
    if (innermost == Mode::Viewing)
        return false;
    const auto escape = m_escape.find(innermost);
    if (escape != m_escape.end() && escape->second)
        escape->second();
    else
        end(innermost);
    return true;
}

void Switch::refuse(const QString &words) const
{
    if (m_refuse)
        m_refuse(words);
}

} // namespace modes
