// The drawing of the graph in the window: the ten vertices, one line or arc
// for each edge of the edit list, the marks of the last click of the step
// button and, in the self-check mode, the rings of a learner's answer, whose
// vertices are chosen by clicking them. While the graph is edited, edges are
// entered on it: a vertex clicked is reported, the first vertex of an edge
// filled, and an edge's line clicked reports its item. It follows the edit
// list by itself; the window hands it each click's report. Each vertex is an
// accessible object of its own, pressed as a click presses it.
#pragma once

#include "ui/widgets/drawing_painter.h"
#include "ui/widgets/plain_pictures.h"
#include "views/drawing/graph_drawing.h"
#include "views/step_report.h"

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <bitset>
#include <functional>
#include <tuple>
#include <vector>

class ListBox;
class QPainter;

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

    // How much larger than its base size the view is drawn (1 by default):
    // whoever places the view gives it its base size times the scale. The
    // drawing is laid out in the base size and painted scaled, lines, rings,
    // fonts and labels alike.
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }

    // While answering, the view takes mouse presses, shows a pointing hand
    // over a vertex and reports a left press on one; otherwise the mouse
    // passes through it.
    void setAnswering(bool on);
    bool isAnswering() const { return m_answering; }
    // The learner's answer before the click: each chosen vertex ringed.
    void setAnswer(const std::bitset<Vertices> &chosen);
    // The verdict after the click, in place of the chosen vertices: the
    // answer judged beside the right answer, each vertex ringed as picked
    // and right, right but missed, or picked but wrong.
    void setVerdict(const std::bitset<Vertices> &answer, const std::bitset<Vertices> &right);
    void clearAnswer();

    // While entering edges, the view takes mouse presses, shows a pointing
    // hand over a vertex's target or an edge's line, and reports a left press
    // on a vertex's target (a square of drawing::TargetSize, larger than the
    // circle) or else on an edge's line or label; otherwise, unless
    // answering, the mouse passes through it. It never takes the focus.
    void setEntering(bool on);
    bool isEntering() const { return m_entering; }
    // The first vertex of an edge being entered, filled; -1 for none.
    void setChosenVertex(int vertex);
    int chosenVertex() const { return m_chosen; }

    // Where a press on the vertex is taken, in the view's coordinates: the
    // target while entering, else the circle and its slack.
    QRectF vertexTarget(int vertex) const;
    // A vertex pressed otherwise than by the mouse (its accessible action):
    // reported as a click on it, when the view takes clicks.
    void pressVertex(int vertex);
    bool takesClicks() const { return m_answering || m_entering; }

    // What the view paints, as data, in base coordinates; laid out here if a
    // change since the last layout has not been painted yet.
    const drawing::Drawing &drawing() const;
    // How many times the view has laid its drawing out: once for each change
    // that is painted or read, however many setters the change took.
    int layouts() const { return m_layouts; }

signals:
    void vertexClicked(int vertex);
    // While entering: the place in the edit list of the edge whose line or label was clicked.
    void edgeClicked(int item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void recount();
    void edgesChanged();
    // The setters only store what changed and mark the drawing stale; the
    // layout waits for the paint, a hit test, a reader of drawing() or the
    // return to the event loop, which then repaints only the places where
    // the new drawing differs from the one painted (see drawing_changes.h).
    void invalidate();
    void scheduleRepaint();
    void repaintChanges();
    void layOutIfStale() const;
    int vertexUnder(QPointF widgetPoint) const;
    int itemUnder(QPointF widgetPoint) const;
    void followMouse();
    // Tells a listening screen reader that the vertices' states or boxes changed.
    void verticesChanged();

    // The window's image on screen that a paint goes to, if it does, and
    // where the view lies on it.
    struct ScreenImage
    {
        QImage *image = nullptr;
        QTransform device;
        QRect pixels;
        qreal ratio = 1;
        QImage copy() const;
    };
    ScreenImage screenImageOf(QPainter &p) const;
    DrawingPainter::Colours colours() const;
    QRegion placesInView(const std::vector<QRectF> &places) const;
    // A drawing painted off screen as the window's image would show it.
    QImage paintedOnCanvas(const drawing::Drawing &d, bool withMarks) const;
    // What the pictures follow from besides the marks and the answers.
    using Situation = std::tuple<int, QSize, qreal, QTransform, int, QSize, QRgb, QRgb, QRgb>;
    Situation situation() const;
    // Between clicks, one picture at a time from the event loop, the plain
    // parts the clicks of this graph will most likely paint.
    void prefillLater();
    void prefillOne();
    PlainPictures::Key plainKey(const drawing::Drawing &d, const QTransform &device, QImage::Format format) const;

    ListBox *m_edges;
    drawing::PairCounts m_counts;
    drawing::Marks m_marks;
    drawing::Answers m_answers;
    mutable drawing::Drawing m_drawing;
    mutable bool m_stale = true;
    // The chosen vertex as m_drawing was last compared with, and the places
    // where the drawing changed since, in the view's pixels, not yet handed
    // to update().
    mutable int m_comparedChosen = -1;
    mutable QRegion m_changed;
    bool m_repaintScheduled = false;
    PlainPictures m_plainPictures;
    // How the last paint on screen lay on the window's image.
    struct
    {
        QTransform device;
        QImage::Format format = QImage::Format_Invalid;
        QSize size;
    } m_screen;
    int m_countsChanges = 0;
    Situation m_prefilledFor;
    // The drawing without marks and its picture, painted whole.
    drawing::Drawing m_unmarked;
    QImage m_unmarkedPicture;
    Situation m_unmarkedFor;
    std::vector<drawing::Marks> m_prefill;
    QTimer m_prefillTimer;
    mutable int m_layouts = 0;
    qreal m_scale = 1;
    bool m_answering = false;
    bool m_entering = false;
    int m_chosen = -1;
    DrawingPainter m_painter;
};
