/*
 * Brings graphs from several sources into the edit list. The sources are read and checked in full
 * before replaceEdges is called, so a refusal leaves the list as it was. The boxes arrive as
 * callables that fill in values by reference, which keeps the dialogs out of this class. A dropped
 * file is the opposite case: it is taken only outside editing, and the window does the load.
 */
#include "ui/window/graph_intake.h"

#include "editing/edge_editor.h"
#include "editing/lesson.h"
#include "editing/printed_variant.h"
#include "editing/typed_graph.h"
#include "ui/window/narrator.h"
#include "ui/window/operation_runner.h"
#include "views/failures.h"
#include "views/step_summary.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

GraphIntake::GraphIntake(Lesson &lesson, OperationRunner &runner, Narrator &narrator, Window window,
                         QObject *parent)
    : QObject(parent), m_lesson(lesson), m_runner(runner), m_narrator(narrator), m_window(std::move(window))
{
}

GraphState &GraphIntake::state() const
{
    return m_lesson.state();
}

void GraphIntake::fillRandomGraph()
{
    if (!m_lesson.isEditing())
        return;
    state().replaceEdges(m_randomGraphs.next());
    // CountE is read after the replacement, so the number spoken is that of the new graph.
    m_narrator.say(summary::graphFilled(state().CountE));
}

void GraphIntake::paste()
{
    if (!m_lesson.isEditing())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    // Read whole before anything changes: a text that breaks the rules leaves the list as it was.
    const typed::Graph graph = typed::read(text);
    if (!graph.ok()) {
        // The shape recognised in the text picks the heading: edge lines or an empty text are
        // reported as not being edges, any other shape as not being a graph.
        const bool lines = graph.shape == typed::Shape::EdgeLines || graph.shape == typed::Shape::Empty;
        m_window.refuse(lines ? QStringLiteral("В буфере обмена не рёбра") : QStringLiteral("В буфере обмена не граф"),
                        graph.located());
        return;
    }
    // A text can be read without an error and still hold no edges; stopping here keeps a replacing
    // shape from emptying the list.
    if (graph.edges.isEmpty()) {
        m_window.refuse(QStringLiteral("В буфере обмена нет рёбер"),
                        QStringLiteral("Скопируйте пары номеров вершин, например «0 2» в каждой строке, "
                                       "или матрицу, или списки смежности."));
        return;
    }
    if (typed::replacesList(graph.shape)) {
        state().replaceEdges(graph.edges);
        m_narrator.say(QStringLiteral("Вставлен граф: %1 %2").arg(graph.edges.size()).arg(summary::edgesWord(int(graph.edges.size()))));
        return;
    }
    // A working copy: the state itself is not touched until replaceEdges below.
    QStringList items = state().lb.items();
    // Pasted twice by mistake: nothing is added without a word.
    if (editor::allListed(graph.edges, items)) {
        m_window.refuse(QStringLiteral("Эти рёбра уже есть в списке"), QStringLiteral("Ничего не добавлено."));
        return;
    }
    // The editor's rule against the edges listed: one of them again is refused.
    const typed::Graph added = typed::read(text, items);
    // With edge 0-2 listed and 0-2 and 1-3 pasted, allListed is false because 1-3 is new, and this
    // second reading refuses the whole paste over 0-2. No part of it is added.
    if (!added.ok()) {
        m_window.refuse(added.error, added.located());
        return;
    }
    // The new edges go after the listed ones, which keep their order.
    items << added.edges;
    state().replaceEdges(items);
    m_narrator.say(summary::edgesPasted(int(added.edges.size())));
}

void GraphIntake::typeGraph(const AskTypedGraph &ask)
{
    if (!m_lesson.isEditing())
        return;
    QString text = typed::edgeLines(state().lb.items());
    typed::Graph graph;
    // Besides judging the text, each call leaves its reading in graph, which is used once the box
    // has closed. An empty string means the text is accepted; anything else is the reason it is
    // not.
    const auto check = [&graph](const QString &typed) {
        graph = typed::read(typed);
        if (!graph.ok())
            return graph.located();
        if (graph.edges.isEmpty())
            return editor::emptyGraphMessage();
        return QString();
    };
    // A box that was cancelled returns false, and the list stays as it is.
    if (!ask(text, check))
        return;
    // The text the box closed with was read by check last.
    if (!graph.ok() || graph.edges.isEmpty())
        return;
    state().replaceEdges(graph.edges);
    m_narrator.say(QStringLiteral("Введён граф: %1 %2").arg(graph.edges.size()).arg(summary::edgesWord(int(graph.edges.size()))));
}

void GraphIntake::chooseVariant(const AskVariant &ask)
{
    if (!m_lesson.isEditing())
        return;
    // A seed that was set wins over the last one opened. Both values are only proposals, which ask
    // may overwrite.
    quint64 seed = m_randomGraphs.seed().value_or(m_variantSeed);
    int number = m_variantNumber;
    if (ask(seed, number))
        openVariant(seed, number);
}

// Does not look at the editing mode itself; chooseVariant does so before calling it.
bool GraphIntake::openVariant(quint64 seed, int number)
{
    const variants::Opened opened = variants::open(seed, number);
    if (!opened.refusal.isEmpty()) {
        m_window.refuse(QStringLiteral("Такого варианта нет"), opened.refusal);
        return false;
    }
    // Remembered only after a success: if variant 3 of seed 7 was opened and number 99 is then
    // refused, the next proposal is still number 3.
    m_variantSeed = seed;
    m_variantNumber = number;
    state().replaceEdges(opened.edges);
    m_narrator.say(QStringLiteral("Вариант %1, семя %2: %3 %4")
                       .arg(number)
                       .arg(seed)
                       .arg(opened.edges.size())
                       .arg(summary::edgesWord(int(opened.edges.size()))));
    return true;
}

// An empty result stands for every case that cannot be loaded: missing data, no URLs, two or more
// of them, or one that is not a local file.
QString GraphIntake::droppedFile(const QMimeData *data) const
{
    // Where "Загрузить" could be clicked, and a single local file only.
    if (m_lesson.isEditing() || !data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return QString();
    return urls.first().toLocalFile();
}

// The path is captured by value because the caller's string may be gone when the timer fires. With
// this object as the timer's context, the call is dropped if the object is destroyed first.
void GraphIntake::drop(const QString &path)
{
    // The load, with its question and any message box, comes after the
    // drop's confirmation, so it never waits; it waits for an operation
    // under way, as any other.
    QTimer::singleShot(0, this, [this, path] {
        // The mode is tested again inside, since editing may have begun between the drop and the
        // moment the runner gets to it.
        m_runner.run([this, path] {
            if (!m_lesson.isEditing())
                m_window.load(path);
        });
    });
}
