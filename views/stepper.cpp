#include "views/stepper.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace stepper {
namespace {

// Edge list -> incidence matrix: the column of edge StepLine + 1.
bool stageZero(GraphState &s, StepReport &r)
{
    const int line = s.StepLine;
    const QString item = s.lb.Items(line);
    r.line = line;
    r.read.push_back({View::lb, 0, line});
    const int col = line + 1;
    // The 2nd vertex is first looked at in the first row that the 1st does
    // not match, so an unreadable 2nd vertex fails there, after the rows before.
    const int a = edgeitem::first(item);
    int b = -1;
    for (int i = 0; i < Vertices; ++i) {
        if (a != i && b < 0)
            b = edgeitem::second(item);
        s.gridmi.setCell(col, i + 1, a == i || b == i ? token::One : token::Zero);
        r.written.push_back({View::gridmi, col, i + 1});
    }
    r.a = a;
    r.b = b;
    ++s.StepLine;
    if (s.StepLine < s.CountE)
        return false;
    s.lbE.Clear();
    s.StepLine = 0;
    return true;
}

// Incidence matrix -> adjacency matrix: the " X" pair of edge StepLine + 1.
bool stageOne(GraphState &s, StepReport &r)
{
    const int col = s.StepLine + 1;
    r.line = s.StepLine;
    int first = -1;
    int last = -1;
    for (int row = 1; row <= Vertices; ++row) {
        r.read.push_back({View::gridmi, col, row});
        if (s.gridmi.Cells(col, row) == token::One) {
            if (first < 0)
                first = row - 1;
            last = row - 1;
        }
    }
    r.a = first;
    r.b = last;
    // A column with no end marks no pair.
    if (first >= 0) {
        // The two cells are always written together: one tells for both.
        r.alreadyJoined = s.gridms.Cells(first + 1, last + 1) == token::Joined;
        s.gridms.setCell(first + 1, last + 1, token::Joined);
        s.gridms.setCell(last + 1, first + 1, token::Joined);
        r.written.push_back({View::gridms, first + 1, last + 1});
        if (first != last)
            r.written.push_back({View::gridms, last + 1, first + 1});
    }
    ++s.StepLine;
    if (s.StepLine < s.CountE)
        return false;
    s.ClearMatrixInced();
    s.StepLine = 0;
    return true;
}

// Adjacency matrix -> adjacency lists: the list of vertex StepLine.
bool stageTwo(GraphState &s, StepReport &r)
{
    r.line = s.StepLine;
    s.StepCol = 1;
    for (int i = 0; i < Vertices; ++i) {
        r.read.push_back({View::gridms, i + 1, s.StepLine + 1});
        if (s.gridms.Cells(i + 1, s.StepLine + 1) == token::Joined) {
            // A tenth neighbour widens the table, so that it can be seen.
            if (s.StepCol >= s.gridls.ColCount())
                s.gridls.setColCount(s.StepCol + 1);
            s.gridls.setCell(s.StepCol, s.StepLine, token::vertex(i));
            r.written.push_back({View::gridls, s.StepCol, s.StepLine});
            r.neighbours.push_back(i);
            ++s.StepCol;
        }
    }
    ++s.StepLine;
    if (s.StepLine < stageTwoEnd(s.CountE))
        return false;
    s.ClearMatrixOfV();
    s.StepLine = 0;
    s.StepCol = 1;
    return true;
}

// Adjacency lists -> edge list: scans on to the next edge not yet listed and
// appends it, lower vertex first. Returns true when the scan has passed the
// last row: the cycle is over.
bool stageThree(GraphState &s, StepReport &r)
{
    r.line = s.StepLine;
    for (;;) {
        const QString cell = s.gridls.Cells(s.StepCol, s.StepLine);
        if (cell.isEmpty()) {
            ++s.StepLine;
            ++r.rowsScanned;
            if (s.StepLine >= Vertices)
                break;
            s.StepCol = 1;
            continue;
        }
        r.read.push_back({View::gridls, s.StepCol, s.StepLine});
        const int k = token::vertexOf(cell);
        ++s.StepCol;
        const int listed = int(s.lbE.itemList().indexOf(edgeitem::make(k, s.StepLine)));
        if (listed >= 0) { // listed already from its other end
            r.read.push_back({View::lbE, 0, listed});
            r.passed.push_back({k, s.StepLine, listed});
            continue;
        }
        s.lbE.Add(edgeitem::make(s.StepLine, k));
        r.written.push_back({View::lbE, 0, s.lbE.Count() - 1});
        r.a = s.StepLine;
        r.b = k;
        break;
    }
    return s.StepLine >= Vertices;
}

} // namespace

int stageTwoEnd(int countE)
{
    return std::max(countE + 1, Vertices);
}

int rebuiltEdges(const ItemList &items)
{
    // The bytes that occur, in one pass; the texts that are no edge by themselves.
    std::array<bool, 256> occurs {};
    const QByteArray &codes = items.codes();
    for (const char code : codes)
        occurs[static_cast<unsigned char>(code)] = true;
    std::bitset<Vertices * Vertices> pairs;
    for (int code = 0; code < Vertices * Vertices; ++code) {
        if (occurs[std::size_t(code)])
            pairs.set(std::size_t(std::min(code / 10, code % 10) * Vertices + std::max(code / 10, code % 10)));
    }
    if (items.hasOtherTexts()) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            int a = 0;
            int b = 0;
            if (items.code(i) == ItemList::NotAnEdge && items.read(i, a, b))
                pairs.set(std::size_t(std::min(a, b) * Vertices + std::max(a, b)));
        }
    }
    return int(pairs.count());
}

int clicksPerCycle(int countE, int rebuilt)
{
    return 2 * countE + stageTwoEnd(countE) + rebuilt + 1;
}

int clicksMade(const GraphState &s)
{
    switch (s.StepStage) {
    case 0: return s.StepLine;
    case 1: return s.CountE + s.StepLine;
    case 2: return 2 * s.CountE + s.StepLine;
    case 3: return 2 * s.CountE + stageTwoEnd(s.CountE) + s.lbE.Count();
    default: return 0;
    }
}

bool ItemInLbE(const GraphState &state, const QString &text)
{
    return state.lbE.itemList().contains(text);
}

StepReport stepClick(GraphState &s)
{
    StepReport r;
    r.stage = s.StepStage;
    switch (s.StepStage) {
    case 0:
        r.stageEnded = stageZero(s, r);
        break;
    case 1:
        r.stageEnded = stageOne(s, r);
        break;
    case 2:
        r.stageEnded = stageTwo(s, r);
        break;
    case 3:
        r.cycleEnded = stageThree(s, r);
        break;
    default:
        r.stage = -1;
        break;
    }
    if (r.stageEnded)
        ++s.StepStage;
    if (r.cycleEnded) {
        // The rebuilt list becomes the edit list; parallel edges come back as
        // one, and the count follows the rebuilt list.
        r.counted = s.CountE;
        s.StepStage = 0;
        s.replaceEdges(s.lbE.itemList());
        r.rebuilt = s.CountE;
    }
    return r;
}

std::vector<Spot> nextRead(const GraphState &s)
{
    std::vector<Spot> spots;
    switch (s.StepStage) {
    case 0:
        if (s.StepLine >= 0 && s.StepLine < s.lb.Count())
            spots.push_back({View::lb, 0, s.StepLine});
        break;
    case 1:
        for (int row = 1; row <= Vertices; ++row)
            spots.push_back({View::gridmi, s.StepLine + 1, row});
        break;
    case 2:
        for (int col = 1; col <= Vertices; ++col)
            spots.push_back({View::gridms, col, s.StepLine + 1});
        break;
    case 3:
        if (s.StepLine < Vertices)
            spots.push_back({View::gridls, s.StepCol, s.StepLine});
        break;
    default:
        break;
    }
    return spots;
}

} // namespace stepper
