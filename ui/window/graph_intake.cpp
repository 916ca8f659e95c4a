#include "ui/window/graph_intake.h"

#include "editing/edge_editor.h"
#include "editing/files/edge_file.h"
#include "editing/lesson.h"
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
    m_narrator.say(summary::graphFilled(state().CountE));
}

void GraphIntake::paste()
{
    if (!m_lesson.isEditing())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    // Read whole before anything changes: a text that breaks the rules leaves the list as it was.
    std::vector<edgefile::VertexPair> pairs;
    try {
        pairs = edgefile::readText(text);
    } catch (const OperationFailure &) {
        m_window.refuse(QStringLiteral("В буфере обмена не рёбра"),
                        QStringLiteral("Нужны пары номеров вершин от 0 до 9, например «0 2» или «0;2» в каждой строке."));
        return;
    }
    if (pairs.empty()) {
        m_window.refuse(QStringLiteral("В буфере обмена нет рёбер"),
                        QStringLiteral("Скопируйте пары номеров вершин, например «0 2» в каждой строке."));
        return;
    }
    const QStringList pasted = edgefile::itemsOf(pairs);
    QStringList items = state().lb.items();
    // Pasted twice by mistake: nothing is added without a word.
    if (editor::allListed(pasted, items)) {
        m_window.refuse(QStringLiteral("Эти рёбра уже есть в списке"),
                        QStringLiteral("Ничего не добавлено. Кратное ребро добавьте кнопкой «Добавить»."));
        return;
    }
    items << pasted;
    state().replaceEdges(items);
    m_narrator.say(summary::edgesPasted(int(pairs.size())));
}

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

void GraphIntake::drop(const QString &path)
{
    // The load, with its question and any message box, comes after the
    // drop's confirmation, so it never waits; it waits for an operation
    // under way, as any other.
    QTimer::singleShot(0, this, [this, path] {
        m_runner.run([this, path] {
            if (!m_lesson.isEditing())
                m_window.load(path);
        });
    });
}
