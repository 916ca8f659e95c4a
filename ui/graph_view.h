// The small drawing of the graph in the window: the ten vertices, one line
// or arc for each edge of the edit list, and the marks of the last click of
// the step button. It follows the edit list by itself; the window hands it
// each click's report.
#pragma once

#include "views/graph_drawing.h"
#include "views/step_report.h"

#include <QFont>
#include <QWidget>

#include <bitset>

class ListBox;

class GraphView : public QWidget
{
    Q_OBJECT
public:
    GraphView(ListBox *edges, QWidget *parent);

    // Marks what this click read and wrote; a default report marks nothing.
    // The marks name items of the edit list by their place, so any change of
    // the list removes them.
    void setLastClick(const StepReport &report);
    void clearMarks();

    void setScale(qreal scale);
    void setAnswering(bool on);
    void setAnswer(const std::bitset<Vertices> &chosen);
    void setVerdict(const std::bitset<Vertices> &right, const std::bitset<Vertices> &wrong);
    void clearAnswer();

signals:
    void vertexClicked(int vertex);

public:

    // What the view paints, as data.
    const drawing::Drawing &drawing() const { return m_drawing; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void recount();
    void edgesChanged();
    void relayout();

    ListBox *m_edges;
    drawing::PairCounts m_counts;
    drawing::Marks m_marks;
    drawing::Drawing m_drawing;
    QFont m_digitFont;
    QFont m_labelFont;
};
