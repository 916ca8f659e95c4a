/*
 * Turns a step's report into marks on the list and the three grids, and the stepper's forecast
 * into an outline of the cells read next. Both live in GraphState and are cleared before being set
 * anew. inView() draws on the report first and on the outline last, so it depends on
 * outlineNextRead() having run for the same state.
 */
#include "views/click_marks.h"

#include "views/stepper.h"

#include <QRect>

#include <algorithm>

namespace clickmarks {
namespace {

// The data cells a table shows: a mark or an outline elsewhere (a row
// beyond V9 that a click looked at) would mark nothing anyone can see.
QRect shownCells(const StringGrid &grid)
{
    // One fixed column and five in all give columns 1..4. With no data cells the rectangle is
    // empty and contains nothing.
    return QRect(grid.FixedCols(), grid.FixedRows(), std::max(0, grid.ColCount() - grid.FixedCols()),
                 std::max(0, grid.RowCount() - grid.FixedRows()));
}

void markCell(StringGrid &grid, const Spot &spot, MarkKind kind)
{
    if (shownCells(grid).contains(spot.col, spot.row))
        grid.setMark(spot.col, spot.row, kind);
}

void markSpot(GraphState &s, const Spot &spot, MarkKind kind)
{
    switch (spot.view) {
    // Both list views share the marks of lbE.
    case View::lb:
    case View::lbE:
        if (spot.row < s.lbE.Count())
            s.lbE.setMark(spot.row, kind);
        break;
    case View::gridmi: markCell(s.gridmi, spot, kind); break;
    case View::gridms: markCell(s.gridms, spot, kind); break;
    case View::gridls: markCell(s.gridls, spot, kind); break;
    }
}

void clearMarks(GraphState &s)
{
    s.lbE.clearMarks();
    s.gridmi.clearMarks();
    s.gridms.clearMarks();
    s.gridls.clearMarks();
}

void clearOutline(GraphState &s)
{
    s.lbE.setNextRead(-1);
    s.gridmi.setNextRead(QRect());
    s.gridms.setNextRead(QRect());
    s.gridls.setNextRead(QRect());
}

} // namespace

void show(GraphState &state, const StepReport &report)
{
    clearMarks(state);
    if (report.cycleEnded)
        return;
    // Reads are marked first, so a spot both read and written gets its Written mark last. At the
    // end of a stage only the writes are marked.
    if (!report.stageEnded)
        for (const Spot &spot : report.read)
            markSpot(state, spot, MarkKind::Read);
    for (const Spot &spot : report.written)
        markSpot(state, spot, MarkKind::Written);
}

void outlineNextRead(GraphState &state, bool show)
{
    clearOutline(state);
    const std::vector<Spot> next = show ? stepper::nextRead(state) : std::vector<Spot>();
    if (next.empty())
        return;
    // The union is a bounding rectangle: columns 1 and 4 of a row outline 1..4. Its view is taken
    // from the first spot, so all the spots are treated as lying in that one.
    QRect cells;
    for (const Spot &spot : next)
        cells |= QRect(spot.col, spot.row, 1, 1);
    switch (next.front().view) {
    case View::lb:
    case View::lbE: state.lbE.setNextRead(next.front().row); break;
    // Cutting to the shown cells leaves an empty rectangle, and so no outlined cell, when the next
    // read lies outside the table.
    case View::gridmi: state.gridmi.setNextRead(cells & shownCells(state.gridmi)); break;
    case View::gridms: state.gridms.setNextRead(cells & shownCells(state.gridms)); break;
    case View::gridls: state.gridls.setNextRead(cells & shownCells(state.gridls)); break;
    }
}

QRect inView(View view, const StepReport &report, const GraphState &state)
{
    const auto cellsOf = [view](const Spots &spots) {
        QRect cells;
        for (const Spot &spot : spots) {
            // Asking for lbE also accepts spots reported under lb; asking for lb does not accept
            // those of lbE.
            if (spot.view == view || (view == View::lbE && spot.view == View::lb))
                cells |= QRect(spot.col, spot.row, 1, 1);
        }
        return cells;
    };
    // Written cells win over read ones; the two are not joined.
    QRect cells = cellsOf(report.written);
    if (cells.isEmpty())
        cells = cellsOf(report.read);
    if (!cells.isEmpty())
        return cells;
    switch (view) {
    case View::gridmi: return state.gridmi.nextRead();
    case View::gridms: return state.gridms.nextRead();
    case View::gridls: return state.gridls.nextRead();
    case View::lbE: {
        // A row of -1 means no outline; otherwise the list row becomes a one-cell rectangle in
        // column 0.
        const int next = state.lbE.nextRead();
        return next >= 0 ? QRect(0, next, 1, 1) : QRect();
    }
    case View::lb: break;
    }
    return QRect();
}

} // namespace clickmarks
