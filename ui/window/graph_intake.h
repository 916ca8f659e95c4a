// Graphs that come into the edit list other than by «Добавить» and
// «Загрузить»: «Случайный граф» (the practice graphs, from the class's seed
// when one is set), copied text (Ctrl+V) and text typed into «Ввести граф…»
// in any of the four representations, one printed variant opened again
// («Вариант…», --variant), and a file dropped on the window, which loads as
// «Загрузить» would, once nothing else runs.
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
    // The clipboard's graph, read whole before anything changes: edge lines
    // are added to the edit list, a matrix or lists replace it.
    void paste();

    // The box that asks for a graph typed as text (ModalWorld::askTypedGraph,
    // run as the window runs a modal call).
    using AskTypedGraph = std::function<bool(QString &text, const std::function<QString(const QString &)> &check)>;
    // «Ввести граф…»: the box starts with the edit list as edge lines, and
    // the graph it is left with replaces the list; a text that is no graph
    // keeps the box open with the words that say why.
    void typeGraph(const AskTypedGraph &ask);

    // The box that asks for a variant's seed and number (ModalWorld::askVariant).
    using AskVariant = std::function<bool(quint64 &seed, int &number)>;
    // «Вариант…»: the seed proposed is the class's, else the last one opened.
    void chooseVariant(const AskVariant &ask);
    // Variant number of seed into the edit list, as its sheet shows it; false,
    // with the refusal's box, for a number no run makes.
    bool openVariant(quint64 seed, int number);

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
    quint64 m_variantSeed = 0; // the last variant opened, proposed next time
    int m_variantNumber = 1;
};
