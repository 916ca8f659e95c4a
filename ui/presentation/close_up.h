// "Крупно": the running conversion alone, filling the screen. The source and
// the target of the stage on show stand side by side, as large as the screen
// allows, with the stage's names and the place in the cycle above them and
// the drawing of the graph and the words under them; every text reads from
// the back of a lecture room. It is a second view of the lesson: its views
// show the same lists and tables as the window's, and it follows the
// lesson's changes by itself. It differs from the window in one thing: after
// the click that ends a stage it keeps that stage on show until the next
// click, so that the click's marks stay in view.
#pragma once

#include "views/step_report.h"

#include <QWidget>

class GraphView;
class Lesson;
class QLabel;
class TListBox;
class TStringGrid;

class CloseUp : public QWidget
{
    Q_OBJECT
public:
    CloseUp(Lesson &lesson, QWidget *parent);

    // Its views, by what they show.
    TStringGrid *grid(View view) const;
    TListBox *edgeList() const { return m_lbE; }
    GraphView *drawing() const { return m_drawing; }
    QLabel *words() const { return m_words; }
    QLabel *stageNames() const { return m_stageNames; }
    QLabel *position() const { return m_position; }
    QLabel *pace() const { return m_pace; }
    // The two views of the stage on show, source first.
    QList<QWidget *> stageViews() const;
    // The stage on show: the running one, or the one the click on show ended.
    int stage() const { return m_stage; }

    // "Авто" runs at this pace (milliseconds a click), or it does not run.
    void setAutoPlay(bool running, int pace);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void setVisible(bool visible) override;

private:
    // Follows a change of the lesson (Lesson::Change flags) while shown.
    void follow(int changes);
    void relayout();
    // The words at the font and width they have: in full, or in their short
    // forms where the full ones take more than three lines.
    void showWords();
    // Scrolls what the click on show marked into view.
    void reveal();

    Lesson &m_lesson;
    int m_stage = 0;
    TListBox *m_lbE;
    TStringGrid *m_gridmi;
    TStringGrid *m_gridms;
    TStringGrid *m_gridls;
    GraphView *m_drawing;
    QLabel *m_stageNames;
    QLabel *m_arrow;
    QLabel *m_words;
    QLabel *m_position;
    QLabel *m_pace;
};
