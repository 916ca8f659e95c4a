// The filled screen, the close-up and the black screen as modes of the
// window: each entered by the table of modes, placed by the presentation; a
// table being built follows the view it covers to its new place, and leaving
// a mode gives the keys back where PgDn steps.
#pragma once

#include <QObject>

#include <functional>

class BuildControl;
class CloseUp;
class Narrator;
class Presentation;
namespace modes {
class Switch;
}

class ScreenModes : public QObject
{
    Q_OBJECT
public:
    // What it needs of the window: the focus where PgDn steps, and the
    // controls shown anew after a change.
    struct Window
    {
        std::function<void()> focusStep;
        std::function<void()> changed;
    };
    ScreenModes(Presentation &presentation, BuildControl &build, Narrator &narrator, modes::Switch &modes,
                Window window, QObject *parent);

    void setFillScreen(bool on);
    bool isFillingScreen() const;
    void setCloseUp(bool on);
    bool isCloseUp() const;
    CloseUp *closeUp() const;
    // The first key or click on a black screen shows it again.
    void setBlackout(bool on);
    bool isBlackout() const;

private:
    void left();

    Presentation &m_presentation;
    BuildControl &m_build;
    Narrator &m_narrator;
    modes::Switch &m_modes;
    Window m_window;
};
