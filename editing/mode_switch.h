// Entering and leaving the window's modes by the table of modes: each part
// that holds a mode says how its mode is ended, and asks before entering
// one; the switch ends the modes that the table says entering ends, or
// refuses with the table's words. Widget-free: the parts are callbacks.
#pragma once

#include "editing/mode_table.h"

#include <functional>
#include <map>

namespace modes {

class Switch
{
public:
    using Refusal = std::function<void(const QString &words)>;
    // now: the modes as they stand; refuse: shows and says a refusal.
    Switch(std::function<State()> now, Refusal refuse);

    // How a mode is ended by the part that holds it.
    void onEnd(Mode mode, std::function<void()> end);
    // How Esc ends a mode, where that differs from ending it otherwise
    // («Построй сам» keeps its table on show).
    void onEscape(Mode mode, std::function<void()> leave);

    State state() const { return m_now(); }
    // Before entering mode: false, and the refusal shown and said, when the
    // table refuses it; else the modes it ends are ended, and true.
    bool enter(Mode mode);
    // Ends a mode that is on, by its part.
    void end(Mode mode);
    // Esc: the innermost added mode ends; false when none is on.
    bool leaveInnermost();
    // A refusal's words shown and said.
    void refuse(const QString &words) const;

private:
    std::function<State()> m_now;
    Refusal m_refuse;
    std::map<Mode, std::function<void()>> m_end;
    std::map<Mode, std::function<void()>> m_escape;
};

} // namespace modes
