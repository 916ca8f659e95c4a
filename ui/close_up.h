// "Крупно": the running conversion alone, filling the screen. The source and
// the target of the running stage stand side by side, as large as the screen
// allows, with the stage's names, the drawing of the graph and the two lines
// of words under them. Its views show the same lists and tables as the
// window's, so the marks, the outline and every click appear in both.
#pragma once

#include "views/step_report.h"

#include <QWidget>

class GraphState;
class GraphView;
class QLabel;
class TListBox;
class TStringGrid;

class CloseUp : public QWidget
{
    Q_OBJECT
public:
    CloseUp(GraphState &state, QWidget *parent);

    // The stage whose views stand side by side, with the names the stage
    // labels show.
    void setStage(int stage, const QString &current, const QString &next);
    // The drawing's marks of this click.
    void showClick(const StepReport &report);
    // The two lines of words, and their full text for the tooltip.
    void setWords(const QString &text, const QString &full);

    // Its views, by what they show.
    TStringGrid *grid(View view) const;
    TListBox *edgeList() const { return m_lbE; }
    GraphView *drawing() const { return m_drawing; }
    QLabel *words() const { return m_words; }
    // The two views of the stage on show, source first.
    QList<QWidget *> stageViews() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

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
