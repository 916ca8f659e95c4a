/*
 * Decides whether a typed edge may join the list, compares edge lists as graphs, and brings the
 * tables and counters in line at commit and re-edit. Both comparisons turn each list into a
 * PairMultiset, in which an edge and its reverse share one slot, so neither direction nor order
 * matters. commitViews reads CountE and lb, so both must be set before it runs.
 */
#include "editing/edge_editor.h"

#include <algorithm>
#include <array>

namespace editor {

QString checkNewEdge(const QString &a, const QString &b, const ListBox &lb)
{
    if (a == b)
        return QStringLiteral("Не нужно пытаться соединить ребром одну и ту же вершину!");
    // The item as typed keeps the first box's vertex first.
    const QString forward = edgeitem::make(a, b);
    const QString backward = edgeitem::make(b, a);
    if (lb.itemList().contains(forward) || lb.itemList().contains(backward))
        return QStringLiteral("Такое ребро уже задано!");
    const auto startsWithDigit = [](const QString &text) {
        return !text.isEmpty() && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
    };
    if (!startsWithDigit(a) || !startsWithDigit(b))
        return QStringLiteral("Вершина задаётся числом от 0 до 9");
    return QString();
}

namespace {

// The items as unordered pairs: how often each pair "a;b" with a <= b
// stands in them, and, sorted, the items that are read as no pair.
struct PairMultiset
{
    std::array<qsizetype, 100> pairs {};
    QStringList others;

    explicit PairMultiset(const ItemList &items)
    {
        // The edges by their bytes in one pass; the texts beside one by one.
        const QByteArray &codes = items.codes();
        // One slot for each byte value, so codes that are no edge can be counted without a range
        // test; the loop below folds in just 0..99.
        std::array<qsizetype, 256> byCode {};
        for (const char code : codes)
            ++byCode[static_cast<unsigned char>(code)];
        // A code is the first vertex times ten plus the second: 73 and 37 both go to slot 37, so
        // "7;3" and "3;7" add up there.
        for (int code = 0; code < 100; ++code)
            pairs[std::size_t(unordered(code / 10, code % 10))] += byCode[std::size_t(code)];
        if (!items.hasOtherTexts())
            return;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.code(i) != ItemList::NotAnEdge)
                continue;
            int a = 0;
            int b = 0;
            if (items.read(i, a, b))
                ++pairs[std::size_t(unordered(a, b))];
            else
                others << items.at(i);
        }
        // Sorted, so that == ignores the order of the texts and allListed can use a binary search.
        others.sort();
    }
    static int unordered(int a, int b) { return std::min(a, b) * 10 + std::max(a, b); }
    bool operator==(const PairMultiset &o) const { return pairs == o.pairs && others == o.others; }
};

} // namespace

bool sameGraph(const ItemList &a, const ItemList &b)
{
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    return PairMultiset(a) == PairMultiset(b);
}

bool allListed(const ItemList &items, const ItemList &list)
{
    const PairMultiset listed(list);
    const PairMultiset wanted(items);
    for (std::size_t pair = 0; pair < wanted.pairs.size(); ++pair) {
        // Presence is enough, counts are not compared: "1;2" twice in items is covered by one
        // "2;1" in list.
        if (wanted.pairs[pair] > 0 && listed.pairs[pair] == 0)
            return false;
    }
    for (const QString &other : wanted.others) {
        if (!std::binary_search(listed.others.begin(), listed.others.end(), other))
            return false;
    }
    return true;
}

QString emptyGraphMessage()
{
    return QStringLiteral("Не имеет смысла создавать пустой граф!");
}

void writeEdgeHeaders(StringGrid &gridmi, int count)
{
    gridmi.numberCells(0, QLatin1Char('E'), count);
}

void commitViews(GraphState &state)
{
    state.gridmi.beginUpdate();
    // Column 0 stands before the edge columns, so 3 edges need 4 columns.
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
