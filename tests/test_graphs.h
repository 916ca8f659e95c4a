// What several suites share: graphs to test with, and a committed conversion
// clicked through as the window clicks it.
#pragma once

#include "editing/edge_editor.h"
#include "views/graph_state.h"
#include "views/stepper.h"

#include <QStringList>

namespace testgraphs {

// Every pair of the ten vertices once, lower vertex first; with loops, each
// vertex's self-loop among its pairs.
inline QStringList complete(bool withLoops = false)
{
    QStringList edges;
    for (int a = 0; a < Vertices; ++a)
        for (int b = withLoops ? a : a + 1; b < Vertices; ++b)
            edges << edgeitem::make(a, b);
    return edges;
}

// The graphs that going back through the clicks is tried on: the default
// graph, a self-loop, parallel edges, the complete graph, one edge between
// the two highest vertices, and a vertex with ten neighbours.
struct NamedGraph
{
    const char *name;
    QStringList edges;
};
inline QList<NamedGraph> historyGraphs()
{
    QStringList tenth {QStringLiteral("7;7")};
    for (int v = 0; v < Vertices; ++v)
        if (v != 7)
            tenth << edgeitem::make(7, v);
    return {{"default graph", GraphState::defaultEdges()},
            {"self-loop", {QStringLiteral("3;3"), QStringLiteral("0;3"), QStringLiteral("3;7")}},
            {"parallel edges", {QStringLiteral("1;2"), QStringLiteral("2;1"), QStringLiteral("1;2"), QStringLiteral("0;5")}},
            {"complete graph", complete()},
            {"8;9", {QStringLiteral("8;9")}},
            {"ten neighbours", tenth}};
}

// A committed graph and its clicks, with the restart's re-edit and commit
// done as the window does them.
struct Conversion
{
    GraphState s;

    explicit Conversion(const QStringList &edges)
    {
        s.FormCreate();
        s.replaceEdges(edges);
        editor::commitViews(s);
    }
    StepReport click()
    {
        StepReport r = stepper::stepClick(s);
        if (r.cycleEnded) {
            editor::resetViews(s);
            editor::commitViews(s);
        }
        return r;
    }
    // The state before click number n, counted from 1.
    void clickUpTo(int n)
    {
        for (int i = 1; i < n; ++i)
            click();
    }
    // The report of click number n, counted from 1.
    StepReport clickNumber(int n)
    {
        clickUpTo(n);
        return click();
    }
};

} // namespace testgraphs
