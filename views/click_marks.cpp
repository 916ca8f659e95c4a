#include "views/click_marks.h"

#include "views/stepper.h"

#include <QRect>

namespace clickmarks {
namespace {

void markSpot(GraphState &s, const Spot &spot, MarkKind kind)
{
    switch (spot.view) {
    case View::lb:
    case View::lbE:
        if (spot.row < s.lbE.Count())
            s.lbE.setMark(spot.row, kind);
        break;
    case View::gridmi: s.gridmi.setMark(spot.col, spot.row, kind); break;
    case View::gridms: s.gridms.setMark(spot.col, spot.row, kind); break;
    case View::gridls: s.gridls.setMark(spot.col, spot.row, kind); break;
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
    QRect cells;
    for (const Spot &spot : next)
        cells |= QRect(spot.col, spot.row, 1, 1);
    switch (next.front().view) {
    case View::lb:
    case View::lbE: state.lbE.setNextRead(next.front().row); break;
    case View::gridmi: state.gridmi.setNextRead(cells); break;
    case View::gridms: state.gridms.setNextRead(cells); break;
    case View::gridls: state.gridls.setNextRead(cells); break;
    }
}

} // namespace clickmarks
