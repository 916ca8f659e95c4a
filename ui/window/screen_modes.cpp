#include "ui/window/screen_modes.h"

#include "editing/mode_switch.h"
#include "ui/presentation/presentation.h"
#include "ui/window/build_control.h"
#include "ui/window/narrator.h"

ScreenModes::ScreenModes(Presentation &presentation, BuildControl &build, Narrator &narrator, modes::Switch &modes,
                         Window window, QObject *parent)
    : QObject(parent), m_presentation(presentation), m_build(build), m_narrator(narrator), m_modes(modes),
      m_window(std::move(window))
{
}

void ScreenModes::setFillScreen(bool on)
{
    if (on == isFillingScreen())
        return;
    if (on && !m_modes.enter(modes::Mode::FilledScreen))
        return;
    m_presentation.setFillScreen(on);
    // The learner's table follows the window's view to its new place.
    m_build.showOnScreen();
    if (!on)
        left();
    m_window.changed();
}

bool ScreenModes::isFillingScreen() const
{
    return m_presentation.isFillingScreen();
}

void ScreenModes::setCloseUp(bool on)
{
    if (on == isCloseUp())
        return;
    if (on && !m_modes.enter(modes::Mode::CloseUp))
        return;
    m_presentation.setCloseUp(on);
    // A table being built goes along, with its verdict, into the close-up and back.
    m_build.showOnScreen();
    if (!on)
        left();
    m_window.changed();
}

bool ScreenModes::isCloseUp() const
{
    return m_presentation.isCloseUp();
}

CloseUp *ScreenModes::closeUp() const
{
    return m_presentation.closeUp();
}

void ScreenModes::setBlackout(bool on)
{
    if (on == isBlackout())
        return;
    if (on && !m_modes.enter(modes::Mode::Blackout))
        return;
    m_presentation.setBlackout(on);
    m_window.changed();
    m_narrator.say(on ? QStringLiteral("Экран затемнён") : QStringLiteral("Экран снова виден"));
}

bool ScreenModes::isBlackout() const
{
    return m_presentation.isBlackout();
}

void ScreenModes::left()
{
    // The keys go on where PgDn steps, unless a table being built has them.
    if (!m_build.isOn())
        m_window.focusStep();
}
