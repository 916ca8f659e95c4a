#include "views/step_summary.h"

#include <QStringList>

#include <algorithm>

namespace summary {
namespace {

QString v(int vertex)
{
    return token::vertex(vertex);
}

QString e(int line)
{
    return token::edge(line + 1);
}

QString edge(int a, int b)
{
    return edgeitem::make(a, b);
}

// One of the three forms of a Russian noun after the number n: "1 ребро",
// "2 ребра", "5 рёбер"; 11 to 14 take the third.
QString plural(int n, const char *one, const char *few, const char *many)
{
    const int lastTwo = n % 100;
    const int last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QString::fromUtf8(many);
    if (last == 1)
        return QString::fromUtf8(one);
    if (last >= 2 && last <= 4)
        return QString::fromUtf8(few);
    return QString::fromUtf8(many);
}

QString verticesWord(int n)
{
    return plural(n, "вершина", "вершины", "вершин");
}

// "V1, V2, V4" in the given order. On screen a run of three or more
// consecutive vertices is written as its first and last: "V0–V3, V5".
template <typename List>
QString vertexNames(const List &vertices, Detail detail)
{
    QStringList names;
    const int count = int(vertices.size());
    for (int i = 0; i < count;) {
        int end = i + 1;
        while (end < count && vertices[end] == vertices[end - 1] + 1)
            ++end;
        if (detail == Detail::Screen && end - i >= 3) {
            names << v(vertices[i]) + QStringLiteral("–") + v(vertices[end - 1]);
        } else {
            for (int j = i; j < end; ++j)
                names << v(vertices[j]);
        }
        i = end;
    }
    return names.join(QStringLiteral(", "));
}

// Edge list -> incidence matrix: the item read and the column written. On
// screen the stage's last click leaves the zeros out to make room for the
// stage's end.
QString stageZero(const StepReport &r, Detail detail)
{
    const QString zeros = detail == Detail::Full || !r.stageEnded ? QStringLiteral(", в остальных нули") : QString();
    if (r.a == r.b)
        return QStringLiteral("Петля %1 → столбец %2: единица в строке %3%4")
            .arg(edge(r.a, r.b), e(r.line), v(r.a), zeros);
    return QStringLiteral("Ребро %1 → столбец %2: единицы в строках %3 и %4%5")
        .arg(edge(r.a, r.b), e(r.line), v(std::min(r.a, r.b)), v(std::max(r.a, r.b)), zeros);
}

// Incidence matrix -> adjacency matrix: the column read and the X pair. On
// screen the second cell is "наоборот", and the stage's last click leaves the
// edge's name out to make room for the stage's end.
QString stageOne(const StepReport &r, Detail detail)
{
    const bool full = detail == Detail::Full;
    const bool named = full || !r.stageEnded;
    const int first = r.a;
    const int last = r.b;
    if (first < 0)
        return QStringLiteral("Столбец %1: единиц нет — в матрицу смежности ничего не записано").arg(e(r.line));
    if (first == last) {
        const QString read = QStringLiteral("Столбец %1: единица только в строке %2 (петля%3)")
                                 .arg(e(r.line), v(first), named ? QStringLiteral(" ") + edge(first, first) : QString());
        if (r.alreadyJoined)
            return read + QStringLiteral(" → X на диагонали уже стоит")
                + (full ? QStringLiteral(": матрица смежности не различает кратные петли") : QString());
        return read + QStringLiteral(" → X на диагонали в строке %1").arg(v(first))
            + (full ? QStringLiteral(" столбца %1").arg(v(first)) : QString());
    }
    QString read = QStringLiteral("Столбец %1: единицы в строках %2 и %3").arg(e(r.line), v(first), v(last));
    if (named)
        read += QStringLiteral(" (ребро %1)").arg(edge(first, last));
    if (r.alreadyJoined)
        return read + (full ? QStringLiteral(" → X там уже стоят: матрица смежности не различает кратные рёбра")
                            : QStringLiteral(" → X уже стоят (кратное ребро)"));
    return read + QStringLiteral(" → X в строке %1 столбца %2 и ").arg(v(first), v(last))
        + (full ? QStringLiteral("в строке %1 столбца %2").arg(v(last), v(first)) : QStringLiteral("наоборот"));
}

// Adjacency matrix -> adjacency lists: the row read and the list written.
QString stageTwo(const StepReport &r, Detail detail)
{
    const bool full = detail == Detail::Full;
    if (r.line >= Vertices)
        return QStringLiteral("Строки %1 в матрице смежности нет (вершины V0–V9) — ничего не записано").arg(v(r.line));
    if (r.neighbours.isEmpty())
        return QStringLiteral("В строке %1 нет X — список %1 пуст").arg(v(r.line));
    const bool one = r.neighbours.size() == 1;
    QString text = QStringLiteral("Строка %1: X в %2 %3 — ")
                       .arg(v(r.line), one ? QStringLiteral("столбце") : QStringLiteral("столбцах"),
                            vertexNames(r.neighbours, detail));
    if (!full)
        text += QStringLiteral("это список %1").arg(v(r.line));
    else if (one)
        text += QStringLiteral("вершина %1 записана в список %2").arg(v(r.neighbours.front()), v(r.line));
    else
        text += QStringLiteral("эти вершины записаны в список %1").arg(v(r.line));
    if (r.neighbours.contains(r.line))
        text += QStringLiteral(" (%1 — петля)").arg(v(r.line));
    return text;
}

// What the end of a stage made, and in full also what it emptied; the edge
// list emptied at the end of stage 0 is said on screen as well.
QString stageEnd(int stage, Detail detail)
{
    const bool full = detail == Detail::Full;
    switch (stage) {
    case 0:
        return QStringLiteral("Матрица инцидентности готова, список рёбер очищен");
    case 1:
        return QStringLiteral("Матрица смежности готова")
            + (full ? QStringLiteral(", матрица инцидентности очищена") : QString());
    default:
        return QStringLiteral("Списки смежности готовы")
            + (full ? QStringLiteral(", в матрице смежности осталась только диагональ") : QString());
    }
}

// The entries stage 3 passed over, grouped by the list they stand in.
struct PassedList
{
    int row = 0;
    std::vector<int> vertices;
    QStringList edges; // the items of the edge list that were found, in order
};

std::vector<PassedList> passedLists(const StepReport &r)
{
    std::vector<PassedList> lists;
    for (const PassedEntry &p : r.passed) {
        if (lists.empty() || lists.back().row != p.row)
            lists.push_back({p.row, {}, {}});
        lists.back().vertices.push_back(p.vertex);
        // The scan looked the edge up with this entry's vertex first.
        lists.back().edges << edge(p.vertex, p.row);
    }
    return lists;
}

QString joined(const QStringList &parts)
{
    return parts.join(QStringLiteral(", "));
}

// Every entry passed over, the edges that were listed already, and from
// which list each came.
QString passedFull(const StepReport &r)
{
    const std::vector<PassedList> lists = passedLists(r);
    if (r.passed.size() == 1) {
        const PassedEntry &p = r.passed.front();
        if (p.vertex == p.row)
            return QStringLiteral("В списке %1 вершина %1: петля %2 уже записана — пропускаем")
                .arg(v(p.row), edge(p.vertex, p.row));
        return QStringLiteral("В списке %1 вершина %2: ребро %3 уже записано (из списка %2) — пропускаем")
            .arg(v(p.row), v(p.vertex), edge(p.vertex, p.row));
    }
    if (lists.size() == 1) {
        const PassedList &l = lists.front();
        return QStringLiteral("В списке %1 вершины %2: рёбра %3 уже записаны — пропускаем")
            .arg(v(l.row), vertexNames(l.vertices, Detail::Full), joined(l.edges));
    }
    QStringList parts;
    for (const PassedList &l : lists)
        parts << QStringLiteral("в списке %1 %2 %3 (%4)")
                     .arg(v(l.row), l.vertices.size() == 1 ? QStringLiteral("вершина") : QStringLiteral("вершины"),
                          vertexNames(l.vertices, Detail::Full), joined(l.edges));
    const int n = int(r.passed.size());
    return QStringLiteral("Пропускаем %1 %2, их рёбра уже записаны: %3")
        .arg(QString::number(n), verticesWord(n), parts.join(QStringLiteral("; ")));
}

// "Пропущено 4 вершины": the count of the entries passed over.
QString passedCount(int n)
{
    return QStringLiteral("%1 %2 %3")
        .arg(plural(n, "Пропущена", "Пропущено", "Пропущено"), QString::number(n), verticesWord(n));
}

// The edge the scan appended, lower vertex first; "в список рёбер" may be
// left out where the line has said much before it. A self-loop is the
// list's own vertex.
QString appended(const StepReport &r, bool whereTo = true)
{
    const QString where = whereTo ? QStringLiteral(" в список рёбер") : QString();
    if (r.a == r.b)
        return QStringLiteral("%1 в своём списке: петля %2 — добавляем%3").arg(v(r.a), edge(r.a, r.b), where);
    return QStringLiteral("В списке %1 вершина %2: ребра %3 ещё нет — добавляем%4")
        .arg(v(r.a), v(r.b), edge(r.a, r.b), where);
}

// On screen, a few entries passed over in the list where the edge was
// appended are named in one sentence with it; more, or in other lists, are
// counted.
QString appendedAfterPassed(const StepReport &r)
{
    constexpr std::size_t Named = 3;
    const std::vector<PassedList> lists = passedLists(r);
    const int n = int(r.passed.size());
    if (lists.size() > 1 || lists.front().row != r.a || r.passed.size() > Named)
        return passedCount(n) + QStringLiteral(", %1. ").arg(plural(n, "её ребро уже записано", "их рёбра уже записаны",
                                                                    "их рёбра уже записаны"))
            + appended(r, false);
    const PassedList &l = lists.front();
    const QString added = r.a == r.b ? QStringLiteral("%1 — петля %2, добавляем").arg(v(r.b), edge(r.a, r.b))
                                     : QStringLiteral("%1 — ребра %2 ещё нет, добавляем").arg(v(r.b), edge(r.a, r.b));
    return QStringLiteral("В списке %1: %2 пропускаем (%3 %4 %5); %6")
        .arg(v(r.a), vertexNames(l.vertices, Detail::Full), plural(n, "ребро", "рёбра", "рёбра"), joined(l.edges),
             plural(n, "уже записано", "уже записаны", "уже записаны"), added);
}

// On screen, the lists the last scan passed over. Each holds only edges
// written from a list before it, so the line names the lists, not their
// entries; more than three lists are "the rest".
QString listsPassedOver(const StepReport &r)
{
    constexpr std::size_t Named = 3;
    std::vector<int> rows;
    for (const PassedList &l : passedLists(r))
        rows.push_back(l.row);
    const int n = int(r.passed.size());
    const QString written = plural(n, "ребро уже записано", "рёбра уже записаны", "рёбра уже записаны");
    if (rows.size() == 1)
        return QStringLiteral("Список %1: его %2").arg(v(rows.front()), written);
    if (rows.size() > Named)
        return QStringLiteral("Остальные списки: их %1").arg(written);
    return QStringLiteral("Списки %1: их %2").arg(vertexNames(rows, Detail::Full), written);
}

// The end of the lists: how many edges came back of how many there were,
// and why fewer where parallel edges came back as one.
QString restart(const StepReport &r, Detail detail)
{
    const bool full = detail == Detail::Full;
    const QString count = full ? QStringLiteral("%1 %2 из %3").arg(QString::number(r.rebuilt), edgesWord(r.rebuilt),
                                                                  QString::number(r.counted))
                               : QStringLiteral("%1 из %2").arg(r.rebuilt).arg(r.counted);
    const QString merged = r.rebuilt < r.counted ? QStringLiteral(": кратные рёбра — по одному разу") : QString();
    return QStringLiteral("Список рёбер восстановлен (%1%2) и упорядочен%3; цикл начинается заново")
        .arg(count, merged, full ? QStringLiteral(" по возрастанию") : QString());
}

// Adjacency lists -> edge list: the entries passed over, then the edge
// appended or, at the end of the lists, the restart. On screen the restart
// names the lists passed over where every edge came back, and otherwise
// gives the room to why fewer did.
QString stageThree(const StepReport &r, Detail detail)
{
    const bool passed = !r.passed.empty();
    const bool full = detail == Detail::Full;
    if (r.cycleEnded) {
        if (passed && full)
            return passedFull(r) + QStringLiteral(". ") + restart(r, detail);
        if (passed && r.rebuilt == r.counted)
            return listsPassedOver(r) + QStringLiteral(". ") + restart(r, detail);
        return restart(r, detail);
    }
    if (r.a < 0) // the scan ran out of lists without the restart: not made by a click
        return passed ? passedFull(r) : QString();
    if (!passed)
        return appended(r);
    if (full)
        return passedFull(r) + QStringLiteral(". ") + appended(r);
    return appendedAfterPassed(r);
}

// The place the next click of stage 3 reads first: the cell under the
// cursor, or the first entry of a later list once the cursor's list is
// done. False when the lists hold nothing more.
bool nextEntry(const GraphState &s, int &col, int &row)
{
    col = s.StepCol;
    for (row = s.StepLine; row < Vertices; ++row) {
        if (!s.gridls.Cells(col, row).isEmpty())
            return true;
        col = 1;
    }
    return false;
}

// The entry the next click reads and the edge it looks up in the edge list,
// lower vertex first; a self-loop is the list's own vertex.
QString entryToRead(int row, int vertex)
{
    if (vertex == row)
        return QStringLiteral("%1 в своём списке — есть ли петля %2 в списке рёбер?").arg(v(row), edge(row, row));
    return QStringLiteral("список %1, вершина %2 — есть ли ребро %3 в списке рёбер?")
        .arg(v(row), v(vertex), edge(std::min(row, vertex), std::max(row, vertex)));
}

QString nextInLists(const GraphState &s)
{
    int col = 0;
    int row = 0;
    if (!nextEntry(s, col, row))
        return QStringLiteral("списки пройдены до конца — восстановленный список рёбер заменит исходный, "
                              "цикл начнётся заново");
    const QString entry = entryToRead(row, token::vertexOf(s.gridls.Cells(col, row)));
    if (row == s.StepLine)
        return entry;
    // The cursor's list is done: read to its end, or empty from the start.
    return QStringLiteral("список %1 %2; %3")
        .arg(v(s.StepLine), s.StepCol > 1 ? QStringLiteral("пройден") : QStringLiteral("пуст"), entry);
}

} // namespace

QString lastClick(const StepReport &r, Detail detail)
{
    QString text;
    switch (r.stage) {
    case 0: text = stageZero(r, detail); break;
    case 1: text = stageOne(r, detail); break;
    case 2: text = stageTwo(r, detail); break;
    case 3: return stageThree(r, detail);
    default: return QString();
    }
    if (r.stageEnded)
        text += QStringLiteral(". ") + stageEnd(r.stage, detail);
    return text;
}

QString nextClick(const GraphState &s, Detail)
{
    const QString next = QStringLiteral("Далее: ");
    switch (s.StepStage) {
    case 0:
        if (s.StepLine < 0 || s.StepLine >= s.lb.Count())
            return next + QStringLiteral("в списке рёбер нет строки для столбца %1").arg(e(s.StepLine));
        return next + QStringLiteral("ребро %1 из списка рёбер → столбец %2 матрицы инцидентности")
                          .arg(s.lb.itemList().at(s.StepLine), e(s.StepLine));
    case 1:
        return next + QStringLiteral("столбец %1 матрицы инцидентности → X в матрице смежности").arg(e(s.StepLine));
    case 2:
        if (s.StepLine >= Vertices)
            return next + QStringLiteral("строки %1 в матрице смежности нет — шаг ничего не запишет").arg(v(s.StepLine));
        return next + QStringLiteral("строка %1 матрицы смежности → список %1").arg(v(s.StepLine));
    case 3:
        return next + nextInLists(s);
    default:
        return QString();
    }
}

QString edgesWord(int n)
{
    return plural(n, "ребро", "ребра", "рёбер");
}

namespace {

// "ребро 2;7", or "петля 3;3" where both vertices are one.
bool isLoop(const QString &item)
{
    int a = 0;
    int b = 0;
    return edgeitem::read(item, a, b) && a == b;
}

} // namespace

QString edgeAdded(const QString &item)
{
    return isLoop(item) ? QStringLiteral("Добавлена петля %1").arg(item) : QStringLiteral("Добавлено ребро %1").arg(item);
}

QString edgeDeleted(const QString &item)
{
    return isLoop(item) ? QStringLiteral("Удалена петля %1").arg(item) : QStringLiteral("Удалено ребро %1").arg(item);
}

QString graphCommitted(int edges)
{
    return QStringLiteral("Граф задан: %1 %2").arg(QString::number(edges), edgesWord(edges));
}

QString graphFilled(int edges)
{
    return QStringLiteral("Случайный граф: %1 %2").arg(QString::number(edges), edgesWord(edges));
}

QString edgesPasted(int edges)
{
    return QStringLiteral("Вставлено %1 %2").arg(QString::number(edges), edgesWord(edges));
}

} // namespace summary
