// «Проверь себя» in the window: the mode entered by the table of modes and
// said with its first question, and the learner's answer, by the digits or
// by clicks on the drawing's vertices, said as it stands.
#pragma once

#include <QObject>

#include <functional>

class Lesson;
class Narrator;
namespace modes {
class Switch;
}

class SelfCheckControl : public QObject
{
    Q_OBJECT
public:
    // changed: the controls shown anew after a change of the mode.
    SelfCheckControl(Lesson &lesson, Narrator &narrator, modes::Switch &modes, std::function<void()> changed,
                     QObject *parent);

    bool isOn() const;
    void setOn(bool on);
    // Takes the vertex into the answer, or out of it when it is there.
    void toggleAnswer(int vertex);

private:
    Lesson &m_lesson;
    Narrator &m_narrator;
    modes::Switch &m_modes;
    std::function<void()> m_changed;
};
