/*
 * Works out the finished table or edge list of a conversion stage by letting the stepper play that
 * stage to its end on a separate copy of the graph state, then reading the cells of the stage's
 * area. unavailableReason has to give an empty text first, because expected does not repeat its
 * checks on stage, edge count or position. The overload taking edges builds a fresh state, clicks
 * forward to the wanted stage and hands over to the first one.
 */
#include "editing/construction/construction_target.h"

#include "editing/edge_editor.h"
#include "views/stepper.h"

#include <algorithm>

namespace construction {
namespace {

// Every cell of the table, one column and one row beyond its counts, where
// the clearings reach and a tenth adjacency-list entry stands.
void copyGrid(const StringGrid &from, StringGrid &to)
{
    to.setColCount(from.ColCount());
    for (int row = 0; row <= from.RowCount(); ++row) {
        for (int col = 0; col <= from.ColCount(); ++col)
            to.setCell(col, row, from.Cells(col, row));
    }
}

// Only the fields named here reach the copy, so a field that the stepper comes to depend on has to
// be added, or the replay would start from its default.
void copyState(const GraphState &from, GraphState &to)
{
    to.lb.setItems(from.lb.itemList());
    to.lbE.setItems(from.lbE.itemList());
    copyGrid(from.gridmi, to.gridmi);
    copyGrid(from.gridms, to.gridms);
    copyGrid(from.gridls, to.gridls);
    to.CountE = from.CountE;
    to.StepStage = from.StepStage;
    to.StepLine = from.StepLine;
    to.StepCol = from.StepCol;
}

bool atStageStart(const GraphState &s)
{
    if (s.StepLine != 0)
        return false;
    // Stage 3 fills the edge-list view, which its start finds empty.
    return s.StepStage != 3 || (s.lbE.Count() == 0 && s.StepCol == 1);
}

// For edges the row count is the larger of the two: CountE 5 with 3 items gives 5 rows, CountE 3
// with 4 items gives 4.
Area areaOf(Kind kind, int countE, int items)
{
    switch (kind) {
    case Kind::Incidence: return {1, 1, countE, Vertices};
    case Kind::Adjacency: return {1, 1, Vertices, Vertices};
    case Kind::Lists: return {1, 0, Vertices, Vertices};
    case Kind::Edges: return {0, 0, 1, std::max(countE, items)};
    }
    return {};
}

} // namespace

Kind kindOf(int stage)
{
    switch (stage) {
    case 1: return Kind::Adjacency;
    case 2: return Kind::Lists;
    case 3: return Kind::Edges;
    default: return Kind::Incidence;
    }
}

QString Target::cell(int col, int row) const
{
    // Without the bounds test a cell outside would alias another: in a 10 by 10 area starting at
    // column 1 and row 1, column 11 of row 1 gives index 10, which is column 1 of row 2.
    return area.contains(col, row) ? cells.at(area.index(col, row)) : QString();
}

QString unavailableReason(const GraphState &s)
{
    if (s.StepStage < 0 || s.StepStage > 3)
        return QStringLiteral("Преобразование не идёт.");
    if (s.CountE < 1)
        return QStringLiteral("В графе нет рёбер.");
    if (s.CountE > MaxEdges)
        return QStringLiteral("Построить самому можно граф не больше чем из %1 рёбер, а в этом %2.")
            .arg(MaxEdges)
            .arg(s.CountE);
    if (!atStageStart(s))
        return QStringLiteral("Построить представление самому можно только в начале этапа.");
    if (s.StepStage == 0) {
        if (s.lb.Count() < s.CountE)
            return QStringLiteral("В списке рёбер %1 элементов, а преобразование прочтёт %2: оно остановится.")
                .arg(s.lb.Count())
                .arg(s.CountE);
        for (int i = 0; i < s.CountE; ++i) {
            int a = 0;
            int b = 0;
            if (!s.lb.itemList().read(i, a, b))
                return QStringLiteral("Элемент «%1» — не ребро: преобразование на нём остановится.")
                    .arg(s.lb.itemList().at(i));
        }
    }
    return QString();
}

Target expected(const GraphState &state)
{
    GraphState copy;
    copyState(state, copy);

    Target t;
    t.stage = state.StepStage;
    t.kind = kindOf(t.stage);
    // Each stage ends after at most CountE + 1 clicks, or ten rows, or one
    // click per edge among ten vertices and the last scan.
    const int limit = state.CountE + Vertices * Vertices + 2;
    // The break is tested after the click, so the click that ends the stage has already written
    // into the copy.
    for (int click = 0; click < limit; ++click) {
        const StepReport r = stepper::stepClick(copy);
        if (r.stageEnded || r.cycleEnded || r.stage != t.stage)
            break;
    }

    // Taken before the area, whose row count depends on the number of items.
    if (t.kind == Kind::Edges)
        t.items = copy.lbE.items();
    t.area = areaOf(t.kind, state.CountE, int(t.items.size()));
    t.cells.resize(t.area.count());
    for (int row = t.area.firstRow; row <= t.area.lastRow(); ++row) {
        for (int col = t.area.firstCol; col <= t.area.lastCol(); ++col) {
            QString &cell = t.cells[t.area.index(col, row)];
            switch (t.kind) {
            case Kind::Incidence: cell = copy.gridmi.Cells(col, row); break;
            case Kind::Adjacency: cell = copy.gridms.Cells(col, row); break;
            case Kind::Lists: cell = copy.gridls.Cells(col, row); break;
            case Kind::Edges: cell = row < t.items.size() ? t.items.at(row) : QString(); break;
            }
        }
    }
    return t;
}

Target expected(const QStringList &edges, int stage)
{
    GraphState s;
    s.FormCreate();
    s.replaceEdges(edges);
    editor::commitViews(s);
    // A negative stage in the report ends the loop, which could otherwise spin on a StepStage that
    // never reaches the wanted one.
    while (s.StepStage < stage) {
        const StepReport r = stepper::stepClick(s);
        if (r.stage < 0)
            break;
    }
    return expected(s);
}

} // namespace construction
