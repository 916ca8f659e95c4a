// The whole graph as the window holds it: the edit list, the edge-list view,
// the three tables and the four counters of the step-by-step conversion.
// Nothing else keeps a copy of the graph.
#pragma once

#include "views/list_box.h"
#include "views/string_grid.h"
#include "views/tokens.h"

#include <QObject>

class GraphState : public QObject
{
    Q_OBJECT
public:
    explicit GraphState(QObject *parent = nullptr);

    // The adjacency lists' columns: the vertex and nine neighbours. A tenth
    // neighbour (a self-loop besides all nine others) adds one more.
    static constexpr int ListsColCount = 10;

    // The edges a new window starts with.
    static QStringList defaultEdges();

    // Vertex headers and diagonal marks into the tables, counters to their start.
    void FormCreate();

    // Each writes "" over its table's data cells, one column and one row beyond
    // the shown ones; the headers stay.
    void ClearMatrixInced();
    void ClearMatrixOfV();
    void ClearListsSm();

    // The only writers of the edit list; each keeps CountE equal to lb's count.
    // Appends an item at the end of lb; nothing becomes selected.
    void addEdge(const QString &item);
    // Removes the selected item of lb; false, and nothing changes, when none is selected.
    bool deleteSelectedEdge();
    // Replaces all items of lb, in their order.
    void replaceEdges(const ItemList &items);

    ListBox lb;   // the edit list: source of the conversion
    ListBox lbE;  // the edge-list view
    StringGrid gridmi; // incidence matrix: columns are edges, rows vertices
    StringGrid gridms; // adjacency matrix
    StringGrid gridls; // adjacency lists: row r lists the neighbours of vertex r

    int CountE = 0;    // edges: equal to lb's items between operations
    int StepStage = 0; // 0..3: the conversion that runs
    int StepLine = 0;  // position within the stage
    int StepCol = 1;   // column cursor in gridls during stages 2 and 3
};
