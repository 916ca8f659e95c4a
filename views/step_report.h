// What one click of the step button did, as the stepper reports it: the stage
// it ran in, whether it ended that stage or the whole cycle, which cells and
// items it read and wrote, and the facts behind them that the window puts
// into words. The window applies the report; the stepper calls nothing above.
#pragma once

#include <QVarLengthArray>

#include <vector>

// The lists and tables of the graph.
enum class View { lb, lbE, gridmi, gridms, gridls };

// One cell of a table (column, row) or one item of a list (row is its index,
// column 0).
struct Spot
{
    View view = View::lb;
    int col = 0;
    int row = 0;
    bool operator==(const Spot &o) const { return view == o.view && col == o.col && row == o.row; }
};

// An entry of the adjacency lists that stage 3 passed over: vertex in row
// row, listed already as item lbEIndex of the edge-list view.
struct PassedEntry
{
    int vertex = 0;
    int row = 0;
    int lbEIndex = 0;
};

// Cells and items of one click. A click of stages 0 to 2 touches at most a
// column or a row of ten cells plus one, which fit without a heap allocation.
using Spots = QVarLengthArray<Spot, 12>;

struct StepReport
{
    int stage = -1;          // the stage the click ran in; -1 when it ran none
    bool stageEnded = false; // its last step: the indicator moves on
    bool cycleEnded = false; // the rebuilt list has replaced lb: re-edit, commit, focus follow

    Spots read;
    Spots written;

    // Stage 0 and 1: the edge's index (item line of lb, column line + 1 of
    // gridmi); stage 2: the vertex row; stage 3: the row the scan began in.
    int line = -1;
    // Stage 0: the item's two vertices. Stage 1: the first and the last row's
    // vertex holding " 1" (-1 for a column without one). Stage 3: the edge
    // appended, lower vertex first (-1 when none was).
    int a = -1;
    int b = -1;
    bool alreadyJoined = false;  // stage 1: both " X" cells were there before (a parallel edge)
    QVarLengthArray<int, 10> neighbours; // stage 2: the vertices listed, in order
    std::vector<PassedEntry> passed; // stage 3: the entries passed over, in scan order
    int rowsScanned = 0;         // stage 3: rows the scan moved past
    int counted = 0;             // at the end of the cycle: CountE before the restart
    int rebuilt = 0;             // at the end of the cycle: the items rebuilt
};
