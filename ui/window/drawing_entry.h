// Edges entered on the drawing of the graph while it is edited: a click on a
// vertex chooses the first vertex of an edge, a click on a second one adds
// the edge to the edit list with the editor's checks, as «Добавить» adds the
// two boxes' vertices; a click on an edge's line selects its item in the
// edit list, for Delete. Each choice and each edge added is spoken.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class GraphView;
class Lesson;
class Narrator;

class DrawingEntry : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Shows the editor's refusal as «Добавить» shows it.
        std::function<void(const QString &words)> refuse;
        // The edit list takes the focus, its selected item on show.
        std::function<void()> showSelected;
        // The controls shown anew after the choice began or ended.
        std::function<void()> changed;
    };
    // The view takes clicks for entering exactly in editing mode; leaving
    // editing mode drops the choice.
    DrawingEntry(Lesson &lesson, GraphView &view, Narrator &narrator, Hooks hooks, QObject *parent);

    // A vertex clicked or pressed in editing mode. With none chosen it is
    // chosen; otherwise the edge from the chosen vertex to this one is added,
    // the chosen vertex first, or refused with the editor's words, and the
    // choice ends either way.
    void vertexClicked(int vertex);
    // An edge's line clicked in editing mode: its item (a place in the edit
    // list) selected.
    void edgeClicked(int item);

    // The first vertex of an edge is chosen.
    bool isChoosing() const { return m_chosen >= 0; }
    int chosen() const { return m_chosen; }
    // The choice dropped, and said; nothing when there is none.
    void dropChoice();

private:
    void follow();
    void choose(int vertex);

    Lesson &m_lesson;
    GraphView &m_view;
    Narrator &m_narrator;
    Hooks m_hooks;
    int m_chosen = -1;
};
