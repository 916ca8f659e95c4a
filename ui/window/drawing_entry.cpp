/*
 * Turns clicks on the drawing into edges of the edit list. m_chosen carries the first vertex from
 * one click to the next, with -1 for none. It changes only through choose, which also updates the
 * view and the window's controls, while the callers decide what is spoken.
 */
#include "ui/window/drawing_entry.h"

#include "editing/edge_editor.h"
#include "editing/lesson.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/narrator.h"
#include "views/drawing/drawing_types.h"
#include "views/step_summary.h"

DrawingEntry::DrawingEntry(Lesson &lesson, GraphView &view, Narrator &narrator, Hooks hooks, QObject *parent)
    : QObject(parent), m_lesson(lesson), m_view(view), m_narrator(narrator), m_hooks(std::move(hooks))
{
    connect(&lesson, &Lesson::changed, this, [this](int changes) {
        if (changes & Lesson::Mode)
            follow();
    });
    // No signal comes for the mode the lesson is already in, so the view is set once here.
    follow();
}

void DrawingEntry::follow()
{
    // Silently: the commit says what it did.
    if (!m_lesson.isEditing() && isChoosing())
        choose(-1);
    m_view.setEntering(m_lesson.isEditing());
}

void DrawingEntry::vertexClicked(int vertex)
{
    if (!m_lesson.isEditing() || !drawing::isVertex(vertex))
        return;
    if (!isChoosing()) {
        choose(vertex);
        m_narrator.say(QStringLiteral("Выбрана вершина %1: щёлкните вторую вершину ребра, Esc — отменить")
                           .arg(vertex));
        return;
    }
    // The choice ends before a refusal's box: after it the next click starts a new edge.
    const QString a = QString::number(m_chosen);
    const QString b = QString::number(vertex);
    // This resets m_chosen, so its number had to be copied into a first.
    choose(-1);
    GraphState &state = m_lesson.state();
    // A second click on the chosen vertex has no special case: the equal numbers go to this check
    // like any other pair.
    const QString refusal = editor::checkNewEdge(a, b, state.lb);
    if (!refusal.isEmpty()) {
        m_hooks.refuse(refusal);
        return;
    }
    const QString item = edgeitem::make(a, b);
    state.addEdge(item);
    m_narrator.say(summary::edgeAdded(item));
}

void DrawingEntry::edgeClicked(int item)
{
    ListBox &lb = m_lesson.state().lb;
    // With 3 items in the list only 0 to 2 pass.
    if (!m_lesson.isEditing() || item < 0 || item >= lb.Count())
        return;
    // Selected before the hook runs, because the hook shows the list's selected item.
    lb.setItemIndex(item);
    m_hooks.showSelected();
    m_narrator.say(QStringLiteral("Выделено ребро %1: Delete — удалить").arg(lb.Items(item)));
}

void DrawingEntry::dropChoice()
{
    if (!isChoosing())
        return;
    // Kept for the message, since choose(-1) overwrites it.
    const int was = m_chosen;
    choose(-1);
    m_narrator.say(QStringLiteral("Выбор вершины %1 отменён").arg(was));
}

void DrawingEntry::choose(int vertex)
{
    m_chosen = vertex;
    m_view.setChosenVertex(vertex);
    // This hook may be left empty; refuse and showSelected are called without a test and must be
    // set.
    if (m_hooks.changed)
        m_hooks.changed();
}
