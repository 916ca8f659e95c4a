#include "editing/edge_editor.h"

#include <cstdio>

namespace editor {

QString checkNewEdge(const QString &a, const QString &b, const ListBox &lb)
{
    if (a == b)
        return QStringLiteral("Не нужно пытаться соединить ребром одну и ту же вершину!");
    const QString forward = edgeItem(a, b);
    const QString backward = edgeItem(b, a);
    for (const QString &item : lb.items()) {
        if (item == forward || item == backward)
            return QStringLiteral("Такое ребро уже задано!");
    }
    const auto startsWithDigit = [](const QString &text) {
        return !text.isEmpty() && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
    };
    if (!startsWithDigit(a) || !startsWithDigit(b))
        return QStringLiteral("Вершина задаётся числом от 1 до 9");
    return QString();
}

QString edgeItem(const QString &a, const QString &b)
{
    return a + QLatin1Char(';') + b;
}

QString emptyGraphMessage()
{
    return QStringLiteral("Не имеет смысла создавать пустой граф!");
}

void writeEdgeHeaders(StringGrid &gridmi, int count)
{
    gridmi.beginUpdate();
    gridmi.reserveRow(0, count + 1);
    char header[16];
    for (int k = 1; k <= count; ++k) {
        const int length = std::snprintf(header, sizeof header, "E%d", k);
        gridmi.setCell(k, 0, QLatin1String(header, length));
    }
    gridmi.endUpdate();
}

void commitViews(GraphState &state)
{
    state.gridmi.beginUpdate();
    state.gridmi.setColCount(state.CountE + 1);
    writeEdgeHeaders(state.gridmi, state.CountE);
    state.gridmi.endUpdate();
    state.lbE.Assign(state.lb);
}

void resetViews(GraphState &state)
{
    state.ClearMatrixInced();
    state.ClearMatrixOfV();
    state.ClearListsSm();
    state.StepStage = 0;
    state.StepLine = 0;
}

} // namespace editor
