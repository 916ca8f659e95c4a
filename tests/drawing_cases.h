// The graphs the drawing of the graph is checked and pictured on: the ones
// that once drew badly (a 4-cycle with a chord, loops, many parallel edges),
// the complete graph, a million items, and the marks of each stage's click
// and of a learner's answer.
#pragma once

#include "views/drawing/graph_drawing.h"
#include "views/graph_state.h"
#include "views/step_report.h"

#include <QMetaType>
#include <QStringList>

#include <vector>

Q_DECLARE_METATYPE(StepReport)
Q_DECLARE_METATYPE(drawing::Answers)

namespace drawingcases {

// The window's area and a close-up's.
inline const QSizeF WindowArea(205, 105);
inline const QSizeF CloseUpArea(360, 300);

struct Case
{
    const char *tag;
    QStringList items;
    StepReport click;
    drawing::Answers answers;
};

inline QStringList repeated(const QString &item, int times)
{
    QStringList items;
    for (int i = 0; i < times; ++i)
        items << item;
    return items;
}

// Every pair of different vertices, each this many times, lower vertex first.
inline QStringList completeGraph(int times = 1)
{
    QStringList items;
    for (int a = 0; a < Vertices; ++a)
        for (int b = a + 1; b < Vertices; ++b)
            items << repeated(edgeitem::make(a, b), times);
    return items;
}

inline QStringList loopsOnEveryVertex(int times = 1)
{
    QStringList items;
    for (int v = 0; v < Vertices; ++v)
        items << repeated(edgeitem::make(v, v), times);
    return items;
}

// 1,000,000 items, every pair of different vertices turning up alike.
inline QStringList millionItems()
{
    QStringList items;
    items.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) {
        const int a = i % 10;
        items << edgeitem::make(a, (a + 1 + (i / 10) % 9) % 10);
    }
    return items;
}

inline StepReport click(int stage, int line)
{
    StepReport r;
    r.stage = stage;
    r.line = line;
    return r;
}

inline StepReport stageTwo(int row, std::initializer_list<int> neighbours)
{
    StepReport r = click(2, row);
    for (int v : neighbours)
        r.neighbours.push_back(v);
    return r;
}

inline StepReport stageThree(int a, int b, std::vector<PassedEntry> passed = {})
{
    StepReport r = click(3, 0);
    r.a = a;
    r.b = b;
    r.passed = std::move(passed);
    return r;
}

inline std::bitset<Vertices> vertexSet(std::initializer_list<int> vertices)
{
    std::bitset<Vertices> set;
    for (int v : vertices)
        set.set(std::size_t(v));
    return set;
}

inline drawing::Answers chosen(std::initializer_list<int> vertices)
{
    drawing::Answers answers;
    answers.chosen = vertexSet(vertices);
    return answers;
}

// The verdict on an answer: the vertices picked, and the right ones.
inline drawing::Answers verdict(std::initializer_list<int> picked, std::initializer_list<int> right)
{
    drawing::Answers answers;
    answers.picked = vertexSet(picked);
    answers.right = vertexSet(right);
    return answers;
}

inline std::vector<Case> cases()
{
    const QStringList defaults = GraphState::defaultEdges();
    const QStringList million = millionItems();
    QStringList parallel = repeated(QStringLiteral("1;2"), 50);
    parallel << repeated(QStringLiteral("0;5"), 2) << repeated(QStringLiteral("7;8"), 3)
             << repeated(QStringLiteral("3;4"), 4) << repeated(QStringLiteral("2;3"), 3)
             << repeated(QStringLiteral("9;9"), 2) << repeated(QStringLiteral("6;0"), 12);
    QStringList sevenLoops = repeated(QStringLiteral("6;6"), 7);
    sevenLoops << QStringLiteral("6;1") << QStringLiteral("5;6");
    const QStringList bothRing = {QStringLiteral("3;3"), QStringLiteral("3;5"), QStringLiteral("3;8")};

    return {
        {"empty list", {}, {}, {}},
        {"4-cycle with a chord", {"0;1", "1;2", "2;3", "3;0", "0;2"}, {}, {}},
        {"default graph", defaults, {}, {}},
        {"complete graph", completeGraph(), {}, {}},
        {"one loop among edges", {"3;3", "3;4", "2;3", "3;8", "3;1"}, {}, {}},
        {"two loops on one vertex", {"5;5", "5;5", "5;0", "5;4"}, {}, {}},
        {"seven loops on one vertex", sevenLoops, {}, {}},
        {"a loop on every vertex", loopsOnEveryVertex(), {}, {}},
        {"50 parallel edges and parallel groups", parallel, {}, {}},
        {"every pair and loop three times", completeGraph(3) + loopsOnEveryVertex(3), {}, {}},
        {"complete graph with a loop on every vertex", completeGraph() + loopsOnEveryVertex(), {}, {}},
        {"1,000,000 items", million, {}, {}},
        {"stage 0 reads edge E5", defaults, click(0, 4), {}},
        {"stage 1 reads one of three parallel arcs", {"1;2", "3;4", "2;1", "1;2"}, click(1, 2), {}},
        {"stage 1 reads a loop", {"0;1", "6;6", "6;2"}, click(1, 1), {}},
        {"stage 1 reads the last of 1,000,000 items", million, click(1, 999999), {}},
        {"stage 1 reads one of 50 parallel edges", parallel, click(1, 7), {}},
        {"stage 2 reads a row and writes its neighbours", defaults, stageTwo(2, {0, 1, 4, 5}), {}},
        {"stage 3 writes an edge and passes two", defaults, stageThree(2, 4, {{0, 2, 0}, {1, 2, 2}}), {}},
        {"chosen answer", defaults, stageTwo(1, {2, 4}), chosen({0, 3, 4, 5})},
        {"verdict beside the click's rings", defaults, stageTwo(2, {0, 1, 4, 5}), verdict({0, 2, 4, 9}, {0, 1, 4, 5})},
        {"verdict on a vertex read and written", bothRing, stageTwo(3, {3, 5, 8}), verdict({0, 3, 5}, {3, 5, 8})},
    };
}


// The point of an edge's curve at t, from 0 at a to 1 at b: two cubic pieces
// meeting at its middle.
inline QPointF cubicAt(QPointF p0, QPointF p1, QPointF p2, QPointF p3, qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

inline QPointF pointOn(const drawing::Arc &arc, qreal t)
{
    return t < 0.5 ? cubicAt(arc.from, arc.control1, arc.control2, arc.middle, 2 * t)
                   : cubicAt(arc.middle, arc.control3, arc.control4, arc.to, 2 * t - 1);
}

} // namespace drawingcases
