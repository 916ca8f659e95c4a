/*
 * Decides whether a typed edge may be added, compares edge lists as graphs, and brings the tables
 * of a GraphState in line at commit and re-edit. Both comparisons go through one normal form,
 * sorted pairs with the lower vertex first. commitViews takes CountE and lb as it finds them, so
 * both have to be settled before the call.
 */
#include "editing/edge_editor.h"

#include <algorithm>

namespace editor {

QString checkNewEdge(const QString &a, const QString &b, const ListBox &lb)
{
    // Equal texts are refused first, so two empty boxes get this message and not the one about
    // digits.
    if (a == b)
        return QStringLiteral("Не нужно пытаться соединить ребром одну и ту же вершину!");
    // The item as typed keeps the first box's vertex first.
    const QString forward = edgeitem::make(a, b);
    const QString backward = edgeitem::make(b, a);
    for (const QString &item : lb.items()) {
        if (item == forward || item == backward)
            return QStringLiteral("Такое ребро уже задано!");
    }
    const auto startsWithDigit = [](const QString &text) {
        return !text.isEmpty() && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
    };
    if (!startsWithDigit(a) || !startsWithDigit(b))
        return QStringLiteral("Вершина задаётся числом от 0 до 9");
    return QString();
}

namespace {

// The items as a sorted list of unordered pairs ("a;b" with a <= b).
QStringList pairMultiset(const QStringList &items)
{
    QStringList pairs;
    pairs.reserve(items.size());
    for (const QString &item : items) {
        int a = 0;
        int b = 0;
        // Both "7;2" and "2;7" become "2;7".
        pairs << (edgeitem::read(item, a, b) ? edgeitem::make(std::min(a, b), std::max(a, b)) : item);
    }
    pairs.sort();
    return pairs;
}

} // namespace

bool sameGraph(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    return pairMultiset(a) == pairMultiset(b);
}

bool allListed(const QStringList &items, const QStringList &list)
{
    const QStringList listed = pairMultiset(list);
    for (const QString &pair : pairMultiset(items)) {
        // Repeats do not count here: "1;2" twice is found in a list that has it once, and empty
        // items give true.
        if (!std::binary_search(listed.begin(), listed.end(), pair))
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
    gridmi.beginUpdate();
    gridmi.reserveRow(0, count + 1);
    // "E" and the number, counted up in place: a million headers are written
    // without making a million strings first.
    char16_t header[16] = {u'E', u'0'};
    qsizetype length = 2;
    for (int k = 1; k <= count; ++k) {
        qsizetype at = length - 1;
        // Nines roll over to zero from the right: E199 becomes E200 by raising the 1, while E99
        // has no digit left to raise and grows to E100.
        while (at > 0 && header[at] == u'9')
            header[at--] = u'0';
        if (at > 0) {
            ++header[at];
        } else {
            header[1] = u'1';
            header[length++] = u'0';
        }
        // fromRawData points at header instead of copying it, and the next pass overwrites header,
        // so a text kept beyond this pass needs characters of its own.
        gridmi.setCell(k, 0, QString::fromRawData(reinterpret_cast<const QChar *>(header), length));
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
