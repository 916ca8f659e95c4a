// Where the lecture goes in the cycle under way: a step back, a jump to any
// click (a long one runs in slices from the event loop, so the window keeps
// painting), the cycle's start and last click, the ends of the stages; and
// "Шаг 12 из 35" with the slider that shows the click on show and picks one.
#pragma once

#include <QObject>

#include <functional>

class Lesson;
class Narrator;
class OperationRunner;
class TLabel;
class QSlider;
namespace modes {
class Switch;
}

class CycleNavigator : public QObject
{
    Q_OBJECT
public:
    // changed: the controls shown anew when a jump starts.
    CycleNavigator(Lesson &lesson, OperationRunner &runner, Narrator &narrator, modes::Switch &modes,
                   TLabel *position, QSlider *slider, std::function<void()> changed, QObject *parent);

    // Back one click; at the cycle's start it says there is nowhere to go.
    void stepBack();
    // Goes to the place after click `position` of the cycle under way (0 is
    // its start). A long way forward runs in slices.
    void jumpTo(int position);
    void toCycleStart();
    void toCycleEnd();
    void toNextStageEnd();
    void toPreviousStageEnd();
    // The most clicks a slice of a jump makes; 0: as many as fit 30 ms.
    void setJumpSlice(int clicks) { m_sliceClicks = clicks; }

    // "Шаг k из N" and the slider from the click on show.
    void showPosition();

private:
    // A slice of a jump; true when it has arrived.
    bool slice();

    Lesson &m_lesson;
    OperationRunner &m_runner;
    Narrator &m_narrator;
    modes::Switch &m_modes;
    TLabel *m_position;
    QSlider *m_slider;
    std::function<void()> m_changed;
    int m_sliceClicks = 0;
};
