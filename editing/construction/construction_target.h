// What a learner who builds a stage's whole target by himself («Построй сам»)
// must arrive at: the cells, or the items, that the conversion writes over
// the whole stage, found by running the stepper on a copy of the graph.
#pragma once

#include "views/graph_state.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace construction {

// The representation each stage builds: stage 0 the incidence matrix,
// 1 the adjacency matrix, 2 the adjacency lists, 3 the edge list.
enum class Kind { Incidence, Adjacency, Lists, Edges };
Kind kindOf(int stage);

// The cells the learner fills, in the target table's own columns and rows:
// incidence matrix columns 1..CountE and rows 1..10, adjacency matrix
// columns and rows 1..10, adjacency lists columns 1..10 (a tenth entry
// included) and rows 0..9, edge list column 0 and one row per item.
struct Area
{
    int firstCol = 0;
    int firstRow = 0;
    int cols = 0;
    int rows = 0;

    int lastCol() const { return firstCol + cols - 1; }
    int lastRow() const { return firstRow + rows - 1; }
    bool contains(int col, int row) const
    {
        return col >= firstCol && col <= lastCol() && row >= firstRow && row <= lastRow();
    }
    int count() const { return cols * rows; }
    // The place of a cell in a row-major vector of the area's cells.
    int index(int col, int row) const { return (row - firstRow) * cols + (col - firstCol); }
};

// Above this many edges the learner is not offered to build a stage by hand:
// the incidence matrix alone would be more than six hundred cells.
constexpr int MaxEdges = 60;

struct Target
{
    int stage = -1;
    Kind kind = Kind::Incidence;
    Area area;
    // The edge list: the rebuilt items in the conversion's order, lower vertex
    // first. Its rows in the area are at least as many as CountE, so that
    // every item of the source fits.
    QStringList items;

    // The token the conversion leaves in the cell: " 1" or " 0", " X", " O"
    // on a diagonal without a loop, "V3", an edge item; "" where it writes
    // nothing, and outside the area.
    QString cell(int col, int row) const;

    QVector<QString> cells; // row-major over the area
};

// Why the learner cannot build the running stage's target now, in a sentence
// for the window; "" when he can. He can at a stage's start only, on a graph
// of 1 to MaxEdges edges, and at stage 0 only when every item the stage
// reads is an edge.
QString unavailableReason(const GraphState &state);

// The running stage's target: the stepper run on a copy of the state to the
// stage's end, so that it is what the conversion will write. The state itself
// is not changed. Only where unavailableReason is "".
Target expected(const GraphState &state);

// The target of stage 0..3 in the first cycle of a committed graph of these
// edges.
Target expected(const QStringList &edges, int stage);

} // namespace construction
