// «Авто» in the window: clicks «Шаг >>» at the teacher's pace and stops at the
// cycle's last click, with its words heard first; any key or click but its
// own («Авто», «+», «−») stops it, and so does the table of modes when
// another mode ends it. A tick while another operation runs is let go.
#pragma once

#include "views/autoplay.h"

#include <QObject>

#include <functional>
#include <memory>

class Lesson;
class Narrator;
class OperationRunner;
class Ticker;
namespace modes {
class Switch;
}

class AutoStepper : public QObject
{
    Q_OBJECT
public:
    // What it needs of the window: whether «Шаг >>» can be clicked, the
    // click, and the controls shown anew after a change of its own.
    struct Window
    {
        std::function<bool()> canStep;
        std::function<void()> step;
        std::function<void()> changed;
    };
    AutoStepper(Lesson &lesson, OperationRunner &runner, Narrator &narrator, modes::Switch &modes,
                std::unique_ptr<Ticker> ticker, Window window, QObject *parent);

    bool isRunning() const { return m_clock.isRunning(); }
    void setRunning(bool on);
    // One pace faster or slower, and said.
    void faster();
    void slower();
    int pace() const { return m_clock.pace(); }
    // "Авто: 1,5 с".
    QString words() const;

    // A key (with the action it runs, if any, being one of «Авто»'s own) or
    // a click (on «Авто»'s own button) in the window: anything else stops it.
    void pressed(bool own);

private:
    void tick();
    void paceChanged();

    Lesson &m_lesson;
    OperationRunner &m_runner;
    Narrator &m_narrator;
    modes::Switch &m_modes;
    Window m_window;
    AutoPlay m_clock;
};
