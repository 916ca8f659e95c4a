// What the benchmarks share: the size they run at and the graphs they build.
#pragma once

#include "views/graph_state.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QStringList>
#include <string>

namespace bench {

// Widgets need an application: one for the whole run, on the offscreen
// platform with a 1920 x 1080 screen unless another platform is asked for.
// The offscreen platform with a 1920 x 1080 screen, unless another platform
// is asked for; before the application is made.
inline void useBenchScreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        static QTemporaryFile screen;
        if (screen.open()) {
            screen.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            screen.flush();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
}

inline void ensureApplication()
{
    if (QApplication::instance())
        return;
    useBenchScreen();
    static int argc = 1;
    static char name[] = "virlan_bench";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

constexpr int Million = 1000000;

// Item i of a large graph: "a;b" with a != b, every vertex pair showing up.
inline QString edgeItem(int i)
{
    const int a = i % 10;
    const int b = (a + 1 + (i / 10) % 9) % 10;
    return edgeitem::make(a, b);
}

inline QStringList edgeItems(int count)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items << edgeItem(i);
    return items;
}

// The saved form of edgeItems(count): "a b" lines joined by CR LF.
inline std::string savedForm(int count)
{
    std::string bytes;
    bytes.reserve(std::size_t(count) * 5);
    for (int i = 0; i < count; ++i) {
        const QString item = edgeItem(i);
        if (i > 0)
            bytes += "\r\n";
        bytes += char(item.at(0).unicode());
        bytes += ' ';
        bytes += char(item.at(2).unicode());
    }
    return bytes;
}

// The incidence matrix a complete stage 0 leaves for these items: " 1" in
// the rows of an edge's two ends, " 0" in the others.
inline void fillIncidence(GraphState &graph, const QStringList &items)
{
    graph.gridmi.beginUpdate();
    for (int col = 1; col <= int(items.size()); ++col) {
        const QString &item = items.at(col - 1);
        const int a = item.at(0).digitValue();
        const int b = item.at(2).digitValue();
        for (int v = 0; v <= 9; ++v)
            graph.gridmi.setCell(col, v + 1, v == a || v == b ? token::One : token::Zero);
    }
    graph.gridmi.endUpdate();
}

} // namespace bench
