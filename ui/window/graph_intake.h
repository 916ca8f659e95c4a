// Graphs that come into the edit list other than by «Добавить» and
// «Загрузить»: «Случайный граф» (the practice graphs, from the class's seed
// when one is set), the edges of copied text (Ctrl+V), and a file dropped on
// the window, which loads as «Загрузить» would, once nothing else runs.
#pragma once

#include "editing/practice_graph.h"

#include <QObject>

#include <functional>
#include <optional>

class GraphState;
class Lesson;
class Narrator;
class OperationRunner;
class QMimeData;

class GraphIntake : public QObject
{
    Q_OBJECT
public:
    // What it needs of the window: a refusal's box (with the error icon), and
    // the load of a dropped file after the question about unsaved work.
    struct Window
    {
        std::function<void(const QString &text, const QString &detail)> refuse;
        std::function<void(const QString &path)> load;
    };
    GraphIntake(Lesson &lesson, OperationRunner &runner, Narrator &narrator, Window window, QObject *parent);

    // The seed of the practice graphs; by default a fresh one each time.
    void setSeed(quint64 seed) { m_randomGraphs.setSeed(seed); }
    std::optional<quint64> seed() const { return m_randomGraphs.seed(); }
    void fillRandomGraph();
    // The clipboard's edges added to the edit list, read whole before anything changes.
    void paste();

    // The one local file a drop carries, where a load may run now; else "".
    QString droppedFile(const QMimeData *data) const;
    // Loads a dropped file once nothing else runs; the drop itself is
    // confirmed to the dragging program at once.
    void drop(const QString &path);

private:
    GraphState &state() const;

    Lesson &m_lesson;
    OperationRunner &m_runner;
    Narrator &m_narrator;
    Window m_window;
    practice::RandomGraphs m_randomGraphs;
};
