// «Построй сам» in the window: at a stage's start the learner fills its target
// view himself (the learner's table laid over it, or over the close-up's), and
// «Проверить» and «Показать ответ» judge it; any click, a step back, a jump or
// a re-edit ends it and the conversion writes the view; Esc ends it with the
// table kept on show until the next click; the end of a cycle sums up the
// tables built in it. The table and its verdict are the model's, so they go
// along wherever the screen shows the stage.
#pragma once

#include <QObject>

#include <functional>

class ConstructionView;
class Lesson;
class Narrator;
class Presentation;
class QWidget;
namespace construction {
class Model;
}
namespace modes {
class Switch;
}

class BuildControl : public QObject
{
    Q_OBJECT
public:
    // The window's views a stage's target can be, and the strip of words.
    struct Views
    {
        QWidget *incidence;
        QWidget *adjacency;
        QWidget *lists;
        QWidget *edges;
        QWidget *strip;
    };
    // What it needs of the window: the focus where PgDn steps, and the
    // controls shown anew after a change of its own.
    struct Window
    {
        std::function<void()> focusStep;
        std::function<void()> changed;
    };
    BuildControl(Lesson &lesson, Presentation &presentation, Narrator &narrator, modes::Switch &modes,
                 const Views &views, Window window, QWidget *parent);

    // The learner builds a table: his keys and clicks go into it.
    bool isOn() const;
    void setOn(bool on);
    // Esc: the building ends, the table stays on show until the next click.
    void close();
    // «Проверить» and «Показать ответ»: the verdict shown and said.
    void check();
    void showAnswer();
    // The table over the target the screen shows now: the window's view or the close-up's.
    void showOnScreen();
    // After a change of the lesson (Lesson::Change flags): a click, a jump or
    // a re-edit ends a build; a cycle's end takes its results. True when a
    // build ended.
    bool follow(int changes);
    // "F3": the last check again, when there is one.
    QString lastVerdict() const;

    construction::Model &model() const { return *m_model; }
    ConstructionView *view() const { return m_view; }

private:
    void judge(const std::function<void()> &judgement);

    Lesson &m_lesson;
    Presentation &m_presentation;
    Narrator &m_narrator;
    modes::Switch &m_modes;
    Views m_views;
    Window m_window;
    construction::Model *m_model;
    ConstructionView *m_view;
};
