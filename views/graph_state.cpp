/*
 * Lays out and empties the three tables and changes the edit list. The constructor fills lb
 * through replaceEdges, the same path a later replacement takes. After a change CountE is read
 * back from lb, not adjusted by one, so the two can't drift apart.
 */
#include "views/graph_state.h"

namespace {

// Empties columns 1..ColCount and rows first..RowCount: one column and one
// row beyond the shown ones.
void clearGrid(StringGrid &grid, int firstRow)
{
    grid.clearRange(1, grid.ColCount(), firstRow, grid.RowCount());
}

} // namespace

GraphState::GraphState(QObject *parent)
    : QObject(parent),
      gridmi(5, 11, 1, 1),
      gridms(11, 11, 1, 1),
      gridls(ListsColCount, 10, 1, 0)
{
    replaceEdges(defaultEdges());
}

QStringList GraphState::defaultEdges()
{
    return {QStringLiteral("0;2"), QStringLiteral("0;6"), QStringLiteral("1;2"), QStringLiteral("2;5"),
            QStringLiteral("3;5"), QStringLiteral("4;6"), QStringLiteral("1;4"), QStringLiteral("2;4")};
}

void GraphState::FormCreate()
{
    // Vertex 3 gets row 4 in gridmi and row and column 4 in gridms, since index 0 holds headers,
    // but row 3 in gridls, which has no header row.
    for (int k = 0; k <= 9; ++k) {
        gridmi.setCell(0, k + 1, token::vertex(k));
        gridms.setCell(0, k + 1, token::vertex(k));
        gridms.setCell(k + 1, 0, token::vertex(k));
        gridms.setCell(k + 1, k + 1, token::Diagonal);
        gridls.setCell(0, k, token::vertex(k));
    }
    StepStage = 0;
    StepLine = 0;
    CountE = 8;
}

void GraphState::ClearMatrixInced()
{
    clearGrid(gridmi, 1);
}

void GraphState::ClearMatrixOfV()
{
    clearGrid(gridms, 1);
    // The diagonal lies inside the cleared range, so its marks are put back.
    for (int i = 1; i <= 10; ++i)
        gridms.setCell(i, i, token::Diagonal);
}

void GraphState::ClearListsSm()
{
    // Clearing comes before narrowing: ColCount() must still include the extra column for its
    // cells to be emptied.
    clearGrid(gridls, 0);
    // A tenth neighbour widened the table; cleared, it is back to its size.
    gridls.setColCount(ListsColCount);
}

void GraphState::addEdge(const QString &item)
{
    lb.Add(item);
    CountE = lb.Count();
}

bool GraphState::deleteSelectedEdge()
{
    if (lb.ItemIndex() < 0)
        return false;
    lb.DeleteSelected();
    CountE = lb.Count();
    return true;
}

void GraphState::replaceEdges(const ItemList &items)
{
    lb.setItems(items);
    CountE = lb.Count();
}
