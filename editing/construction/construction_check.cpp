#include "editing/construction/construction_check.h"

#include <QHash>

#include <algorithm>

namespace construction {
namespace {

const QString RightNote = QStringLiteral("верно");
const QString GivenNote = QStringLiteral("показано");

// The form of a noun after "из N": the genitive singular where N ends in 1
// but not in 11 ("из 21 клетки"), the genitive plural otherwise ("из 12 клеток").
QString afterOf(int n, const QString &singular, const QString &plural)
{
    return n % 10 == 1 && n % 100 != 11 ? singular : plural;
}

// The mark a value stands for: " 0" in the incidence matrix and " O" on the
// adjacency matrix's diagonal are no mark.
QString markOf(const QString &value)
{
    return value == token::Zero || value == token::Diagonal ? QString() : value;
}

// "V3": the name of a vertex row or column of a table.
QString rowName(Kind kind, int row)
{
    return token::vertex(kind == Kind::Lists ? row : row - 1);
}

QString colName(Kind kind, int col)
{
    return kind == Kind::Incidence ? token::edge(col) : token::vertex(col - 1);
}

// "в столбце E5", "в столбцах E5, E7".
QString inColumns(const QStringList &cols)
{
    return (cols.size() == 1 ? QStringLiteral("в столбце ") : QStringLiteral("в столбцах ")) + cols.join(QStringLiteral(", "));
}

// The vertices of a list of "V" cells.
QString vertexNames(const QVector<int> &vertices)
{
    QStringList names;
    for (int v : vertices)
        names << token::vertex(v);
    return names.join(QStringLiteral(", "));
}

QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// The edge an item names, lower vertex first; "" for anything but a full pair.
QString edgeKey(const QString &item)
{
    int a = 0;
    int b = 0;
    if (item.size() != 3 || !edgeitem::read(item, a, b))
        return QString();
    return edgeitem::make(std::min(a, b), std::max(a, b));
}

// "лишнее ребро 3;4" and "лишние рёбра 3;4, 5;6": a phrase for one or many.
QString phrase(const QStringList &what, const QString &one, const QString &many)
{
    return (what.size() == 1 ? one : many).arg(what.join(QStringLiteral(", ")));
}

// The words of a row of the incidence or the adjacency matrix.
QString matrixRowWords(Kind kind, int row, const QStringList &extra, const QStringList &missing)
{
    const QString mark = kind == Kind::Incidence ? QStringLiteral("1") : QStringLiteral("X");
    QStringList parts;
    if (!extra.isEmpty()) {
        const QString adjective = extra.size() > 1 ? QStringLiteral("лишние")
                                  : kind == Kind::Incidence ? QStringLiteral("лишняя")
                                                            : QStringLiteral("лишний");
        parts << adjective + QLatin1Char(' ') + mark + QLatin1Char(' ') + inColumns(extra);
    }
    if (!missing.isEmpty())
        parts << QStringLiteral("не хватает ") + mark + QLatin1Char(' ') + inColumns(missing);
    return QStringLiteral("Строка %1: %2").arg(rowName(kind, row), parts.join(QStringLiteral("; ")));
}

// The words of one adjacency list against the list the conversion writes:
// what is missing, extra, written twice, a gap, the order. Empty when the
// row is right.
QString listRowWords(const Target &target, const LearnerTable &fill, int row)
{
    const Area &area = target.area;
    QVector<int> want;
    QVector<int> got; // the learner's vertices from left to right, gaps left out
    bool gap = false;
    bool emptySeen = false;
    bool differs = false;
    for (int col = area.firstCol; col <= area.lastCol(); ++col) {
        const int w = token::vertexOf(target.cell(col, row));
        const int g = token::vertexOf(fill.value(col, row));
        differs = differs || w != g;
        if (w >= 0)
            want << w;
        if (g < 0) {
            emptySeen = true;
            continue;
        }
        gap = gap || emptySeen;
        got << g;
    }
    if (!differs)
        return QString();

    QVector<int> missing;
    for (int v : want)
        if (!got.contains(v))
            missing << v;
    QVector<int> extra;
    QVector<int> repeated;
    QVector<int> kept; // first entries of the right vertices, in his order
    for (int v : got) {
        if (!want.contains(v)) {
            if (!extra.contains(v))
                extra << v;
        } else if (kept.contains(v)) {
            if (!repeated.contains(v))
                repeated << v;
        } else {
            kept << v;
        }
    }
    std::sort(extra.begin(), extra.end());
    std::sort(repeated.begin(), repeated.end());

    QStringList parts;
    if (!missing.isEmpty())
        parts << QStringLiteral("не хватает ") + vertexNames(missing);
    if (!extra.isEmpty())
        parts << (extra.size() == 1 ? QStringLiteral("лишняя ") : QStringLiteral("лишние ")) + vertexNames(extra);
    if (!repeated.isEmpty())
        parts << (repeated.size() == 1 ? QStringLiteral("повторяется ") : QStringLiteral("повторяются "))
                + vertexNames(repeated);
    if (gap)
        parts << QStringLiteral("пустая клетка внутри списка");
    if (!std::is_sorted(kept.begin(), kept.end()))
        parts << QStringLiteral("порядок не по возрастанию");
    return QStringLiteral("Список %1: %2").arg(token::vertex(row), parts.join(QStringLiteral("; ")));
}

Verdict checkTable(const Target &target, const LearnerTable &fill, Verdict v)
{
    const Area &area = target.area;
    for (int row = area.firstRow; row <= area.lastRow(); ++row) {
        QStringList extra;
        QStringList missing;
        for (int col = area.firstCol; col <= area.lastCol(); ++col) {
            const QString want = markOf(target.cell(col, row));
            const QString got = markOf(fill.value(col, row));
            CellVerdict &cell = v.cells[area.index(col, row)];
            if (got == want) {
                cell.mark = fill.isGiven(col, row) ? Mark::Given : want.isEmpty() ? Mark::EmptyCorrect : Mark::Right;
                cell.note = cell.mark == Mark::Given ? GivenNote : RightNote;
                ++(cell.mark == Mark::Given ? v.given : v.right);
                continue;
            }
            cell.mark = Mark::Wrong;
            if (want.isEmpty())
                extra << colName(v.kind, col);
            else if (got.isEmpty())
                missing << colName(v.kind, col);
            switch (v.kind) {
            case Kind::Incidence:
                cell.note = want.isEmpty() ? QStringLiteral("лишняя") : QStringLiteral("не хватает 1");
                break;
            case Kind::Adjacency:
                cell.note = want.isEmpty() ? QStringLiteral("лишний") : QStringLiteral("не хватает X");
                break;
            default:
                cell.note = got.isEmpty() ? QStringLiteral("не хватает вершины") : QStringLiteral("неверно");
                break;
            }
        }
        if (v.kind == Kind::Lists) {
            const QString words = listRowWords(target, fill, row);
            if (!words.isEmpty())
                v.lines << words;
        } else if (!extra.isEmpty() || !missing.isEmpty()) {
            v.lines << matrixRowWords(v.kind, row, extra, missing);
        }
    }
    v.total = area.count();
    return v;
}

// The learner's rows of the edge list sorted out against the target's items.
struct EdgeRows
{
    QVector<int> matchedTo;  // per row: the target item it is, -1 for none
    QVector<bool> matched;   // per target item: some row is it
    QVector<int> wrong;      // rows with an extra, repeated or unfinished item
    QVector<int> empty;      // empty rows
};

EdgeRows sortEdgeRows(const Target &target, const LearnerTable &fill)
{
    QHash<QString, int> index;
    for (int i = 0; i < target.items.size(); ++i)
        index.insert(edgeKey(target.items.at(i)), i);
    EdgeRows e;
    e.matched.fill(false, int(target.items.size()));
    for (int row = 0; row < target.area.rows; ++row) {
        const QString value = fill.value(0, row);
        const int i = index.value(edgeKey(value), -1);
        e.matchedTo << (i >= 0 && !e.matched.at(i) ? i : -1);
        if (value.isEmpty())
            e.empty << row;
        else if (e.matchedTo.last() < 0)
            e.wrong << row;
        else
            e.matched[i] = true;
    }
    return e;
}

Verdict checkEdges(const Target &target, const LearnerTable &fill, Verdict v)
{
    const EdgeRows e = sortEdgeRows(target, fill);
    QStringList extra;
    QStringList repeated;
    QStringList unfinished;
    QStringList higherFirst;
    QStringList asWritten;
    int lastMatched = -1;
    for (int row = 0; row < target.area.rows; ++row) {
        const QString value = fill.value(0, row);
        CellVerdict &cell = v.cells[row];
        const int i = e.matchedTo.at(row);
        if (value.isEmpty()) {
            cell.mark = fill.isGiven(0, row) ? Mark::Given : Mark::EmptyCorrect;
            cell.counted = false;
            cell.note = cell.mark == Mark::Given ? GivenNote : QString();
        } else if (i >= 0) {
            cell.mark = fill.isGiven(0, row) ? Mark::Given : Mark::Right;
            cell.note = cell.mark == Mark::Given ? GivenNote : RightNote;
            ++(cell.mark == Mark::Given ? v.given : v.right);
            v.orderMatches = v.orderMatches && i > lastMatched;
            lastMatched = std::max(lastMatched, i);
            if (cell.mark == Mark::Right && value != target.items.at(i)) {
                higherFirst << value;
                asWritten << target.items.at(i);
            }
        } else {
            cell.mark = Mark::Wrong;
            const QString key = edgeKey(value);
            if (key.isEmpty()) {
                cell.note = QStringLiteral("не дописано");
                unfinished << QString::number(row + 1);
            } else if (target.items.contains(key)) {
                cell.note = QStringLiteral("повтор");
                if (!repeated.contains(key))
                    repeated << key;
            } else {
                cell.note = QStringLiteral("лишнее ребро");
                extra << value;
            }
        }
    }
    QStringList missing;
    for (int i = 0; i < target.items.size(); ++i)
        if (!e.matched.at(i))
            missing << target.items.at(i);

    QStringList parts;
    if (!extra.isEmpty())
        parts << phrase(extra, QStringLiteral("лишнее ребро %1"), QStringLiteral("лишние рёбра %1"));
    if (!repeated.isEmpty())
        parts << phrase(repeated, QStringLiteral("ребро %1 повторяется"), QStringLiteral("рёбра %1 повторяются"));
    if (!unfinished.isEmpty())
        parts << phrase(unfinished, QStringLiteral("ребро в строке %1 не дописано"),
                        QStringLiteral("рёбра в строках %1 не дописаны"));
    if (!missing.isEmpty())
        parts << phrase(missing, QStringLiteral("не хватает ребра %1"), QStringLiteral("не хватает рёбер %1"));
    if (!v.orderMatches)
        parts << QStringLiteral("порядок не такой, как у преобразования (это не ошибка)");
    if (!higherFirst.isEmpty())
        parts << (higherFirst.size() == 1 ? QStringLiteral("ребро %1 преобразование пишет как %2 (это не ошибка)")
                                          : QStringLiteral("рёбра %1 преобразование пишет как %2 (это не ошибка)"))
                     .arg(higherFirst.join(QStringLiteral(", ")), asWritten.join(QStringLiteral(", ")));
    if (!parts.isEmpty())
        v.lines << capitalised(parts.join(QStringLiteral("; ")));
    v.total = int(target.items.size()) + int(e.wrong.size());
    return v;
}

// The value a cell shows, in words: "1", "X", "O", "V4", "3;4", "пусто".
QString shownValue(const LearnerTable &fill, int col, int row)
{
    const QString text = fill.text(col, row).trimmed();
    return text.isEmpty() ? QStringLiteral("пусто") : text;
}

} // namespace

Mark Verdict::mark(int col, int row) const
{
    return area.contains(col, row) ? cells.at(area.index(col, row)).mark : Mark::EmptyCorrect;
}

QString Verdict::scoreWords() const
{
    QString words = countWords(right, total, kind);
    if (given > 0)
        words += QStringLiteral(", показано: %1").arg(given);
    return words;
}

QString countWords(int right, int total, Kind kind)
{
    const QString noun = kind == Kind::Edges ? afterOf(total, QStringLiteral("ребра"), QStringLiteral("рёбер"))
                                             : afterOf(total, QStringLiteral("клетки"), QStringLiteral("клеток"));
    return QStringLiteral("Верно %1 из %2 %3").arg(right).arg(total).arg(noun);
}

Verdict check(const Target &target, const LearnerTable &fill)
{
    Verdict v;
    v.stage = target.stage;
    v.kind = target.kind;
    v.area = target.area;
    v.cells.resize(target.area.count());
    return target.kind == Kind::Edges ? checkEdges(target, fill, std::move(v)) : checkTable(target, fill, std::move(v));
}

Verdict showAnswer(const Target &target, LearnerTable &fill)
{
    if (target.kind != Kind::Edges) {
        const Verdict before = check(target, fill);
        const Area &area = target.area;
        for (int row = area.firstRow; row <= area.lastRow(); ++row)
            for (int col = area.firstCol; col <= area.lastCol(); ++col)
                if (before.mark(col, row) == Mark::Wrong)
                    fill.give(col, row, target.cell(col, row));
        return check(target, fill);
    }

    const EdgeRows e = sortEdgeRows(target, fill);
    QStringList missing;
    for (int i = 0; i < target.items.size(); ++i)
        if (!e.matched.at(i))
            missing << target.items.at(i);
    // The missing items go first where a wrong item stands, then into the
    // empty rows; a wrong item no missing one replaces is taken out. The
    // area has a row for every item, so none is left over.
    QVector<int> places = e.wrong;
    places += e.empty;
    for (int k = 0; k < places.size(); ++k) {
        const int row = places.at(k);
        if (k < missing.size())
            fill.give(0, row, missing.at(k));
        else if (k < e.wrong.size())
            fill.give(0, row, QString());
    }
    return check(target, fill);
}

QString nameCell(const LearnerTable &fill, int col, int row)
{
    if (!fill.contains(col, row))
        return QString();
    QString place;
    switch (fill.kind()) {
    case Kind::Incidence:
    case Kind::Adjacency:
        place = rowName(fill.kind(), row) + QStringLiteral(", ") + colName(fill.kind(), col);
        break;
    case Kind::Lists:
        place = QStringLiteral("Список %1, место %2").arg(token::vertex(row)).arg(col);
        break;
    case Kind::Edges:
        place = QStringLiteral("Строка %1").arg(row + 1);
        break;
    }
    return QStringLiteral("%1: %2").arg(place, shownValue(fill, col, row));
}

QString describeCell(const Verdict &verdict, const LearnerTable &fill, int col, int row)
{
    if (!verdict.area.contains(col, row))
        return QString();
    const QString &note = verdict.cell(col, row).note;
    const QString name = nameCell(fill, col, row);
    return note.isEmpty() ? name : QStringLiteral("%1 — %2").arg(name, note);
}

} // namespace construction
