// "Крупно": the running conversion alone, filling the screen. The source and
// the target of the running stage stand side by side, as large as the screen
// allows, with the stage's names, the drawing of the graph and the two lines
// of words under them. It is a second view of the lesson: its views show the
// same lists and tables as the window's, and it follows the lesson's changes
// by itself, so whenever it is shown it shows what the window shows.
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
    // The two views of the stage on show, source first.
    QList<QWidget *> stageViews() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void setVisible(bool visible) override;

private:
    // Follows a change of the lesson (Lesson::Change flags) while shown.
    void follow(int changes);
    void relayout();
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
};
