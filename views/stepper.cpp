#include "views/stepper.h"

#include "views/failures.h"

#include <algorithm>

namespace stepper {
namespace {

// A vertex of an item is one character, converted by itself as a decimal number.
int vertexDigit(const QString &item, int position)
{
    const QString text = item.mid(position, 1);
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return text.at(0).unicode() - '0';
    throw ConvertError(text);
}

// Edge list -> incidence matrix: the column of edge StepLine + 1.
bool stageZero(GraphState &s)
{
    const QString item = s.lb.Items(s.StepLine);
    const int col = s.StepLine + 1;
    for (int i = 0; i <= 9; ++i) {
        // The 2nd vertex is looked at only for rows that the 1st does not match.
        const bool end = vertexDigit(item, 0) == i || vertexDigit(item, 2) == i;
        s.gridmi.setCell(col, i + 1, end ? token::One : token::Zero);
    }
    ++s.StepLine;
    if (s.StepLine < s.CountE)
        return false;
    s.lbE.Clear();
    s.StepLine = 0;
    return true;
}

// Incidence matrix -> adjacency matrix: the " X" pair of edge StepLine + 1.
bool stageOne(GraphState &s)
{
    const int col = s.StepLine + 1;
    int first = -1;
    int last = -1;
    for (int row = 1; row <= 10; ++row) {
        if (s.gridmi.Cells(col, row) == token::One) {
            if (first < 0)
                first = row - 1;
            last = row - 1;
        }
    }
    // A column with no end marks no pair.
    if (first >= 0) {
        s.gridms.setCell(first + 1, last + 1, token::Joined);
        s.gridms.setCell(last + 1, first + 1, token::Joined);
    }
    ++s.StepLine;
    if (s.StepLine < s.CountE)
        return false;
    s.ClearMatrixInced();
    s.StepLine = 0;
    return true;
}

// Adjacency matrix -> adjacency lists: the list of vertex StepLine.
bool stageTwo(GraphState &s)
{
    s.StepCol = 1;
    for (int i = 0; i <= 9; ++i) {
        if (s.gridms.Cells(i + 1, s.StepLine + 1) == token::Joined) {
            s.gridls.setCell(s.StepCol, s.StepLine, token::vertex(i));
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
// appends it, lower vertex first; after the last row the cycle restarts.
void stageThree(GraphState &s, StepperHost &host)
{
    for (;;) {
        const QString cell = s.gridls.Cells(s.StepCol, s.StepLine);
        if (cell.isEmpty()) {
            ++s.StepLine;
            if (s.StepLine >= 10)
                break;
            s.StepCol = 1;
            continue;
        }
        const QString k = cell.mid(1, 1);
        ++s.StepCol;
        const QString line = QString::number(s.StepLine);
        if (ItemInLbE(s, k + QLatin1Char(';') + line))
            continue; // listed already from its other end
        s.lbE.Add(line + QLatin1Char(';') + k);
        break;
    }
    if (s.StepLine < 10)
        return;

    s.StepStage = 0;
    s.lb.Assign(s.lbE);
    // Parallel edges come back as one: the count follows the rebuilt list.
    s.CountE = s.lb.Count();
    host.reEdit();
    host.commit();
    host.focusStepButton();
}

} // namespace

int stageTwoEnd(int countE)
{
    return std::max(countE + 1, 10);
}

bool ItemInLbE(const GraphState &state, const QString &text)
{
    return state.lbE.items().contains(text);
}

void stepClick(GraphState &s, StepperHost &host)
{
    bool ended = false;
    switch (s.StepStage) {
    case 0:
        ended = stageZero(s);
        break;
    case 1:
        ended = stageOne(s);
        break;
    case 2:
        ended = stageTwo(s);
        break;
    case 3:
        stageThree(s, host);
        break;
    default:
        break;
    }
    if (ended) {
        host.stageEnded(s.StepStage);
        ++s.StepStage;
    }
}

} // namespace stepper
