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

// The cell of an entry to write that the learner has: his or shown.
void markHad(Verdict &v, CellVerdict &cell, bool given)
{
    cell.counted = true;
    cell.mark = given ? Mark::Given : Mark::Right;
    cell.note = given ? GivenNote : RightNote;
    ++(given ? v.given : v.right);
}

// A cell where nothing was to be written and nothing is: an empty one, or an
// entry «Показать ответ» took out.
void markEmpty(CellVerdict &cell, bool given, const QString &note)
{
    cell.mark = given ? Mark::Given : Mark::EmptyCorrect;
    cell.note = given ? GivenNote : note;
}

void markWrong(CellVerdict &cell, const QString &note, const QString &answer)
{
    cell.counted = true;
    cell.mark = Mark::Wrong;
    cell.note = note;
    cell.answer = answer;
}

// The incidence and the adjacency matrix: each cell is its own, so a mark
// in the wrong cell is one missing and one extra.
Verdict checkMatrix(const Target &target, const LearnerTable &fill, Verdict v)
{
    const Area &area = target.area;
    const bool incidence = v.kind == Kind::Incidence;
    for (int row = area.firstRow; row <= area.lastRow(); ++row) {
        QStringList extra;
        QStringList missing;
        for (int col = area.firstCol; col <= area.lastCol(); ++col) {
            const QString want = markOf(target.cell(col, row));
            const QString got = markOf(fill.value(col, row));
            CellVerdict &cell = v.cells[area.index(col, row)];
            if (!want.isEmpty())
                ++v.total;
            if (got == want && want.isEmpty()) {
                markEmpty(cell, fill.isGiven(col, row), RightNote);
            } else if (got == want) {
                markHad(v, cell, fill.isGiven(col, row));
            } else if (want.isEmpty()) {
                markWrong(cell, incidence ? QStringLiteral("лишняя") : QStringLiteral("лишний"), target.cell(col, row));
                extra << colName(v.kind, col);
                ++v.extra;
            } else {
                markWrong(cell, incidence ? QStringLiteral("не хватает 1") : QStringLiteral("не хватает X"),
                          target.cell(col, row));
                missing << colName(v.kind, col);
            }
        }
        if (!extra.isEmpty() || !missing.isEmpty())
            v.lines << matrixRowWords(v.kind, row, extra, missing);
    }
    return v;
}

// One adjacency list against the list the conversion writes, as a set of
// neighbours: the first entry of each neighbour is right, a repeat or a
// vertex that is no neighbour is wrong and takes the place of a missing
// neighbour while one is left, else it is extra. The missing neighbours
// left over mark the row's empty places from the left.
void checkList(const Target &target, const LearnerTable &fill, int row, Verdict &v)
{
    const Area &area = target.area;
    QVector<int> want;
    for (int col = area.firstCol; col <= area.lastCol(); ++col) {
        const int w = token::vertexOf(target.cell(col, row));
        if (w >= 0)
            want << w;
    }
    v.total += int(want.size());

    QVector<int> kept;      // the right neighbours, in his order
    QVector<int> wrongCols; // the wrong entries, left to right
    QVector<int> emptyCols;
    bool gap = false;
    for (int col = area.firstCol; col <= area.lastCol(); ++col) {
        const int g = token::vertexOf(fill.value(col, row));
        CellVerdict &cell = v.cells[area.index(col, row)];
        if (g < 0) {
            emptyCols << col;
            continue;
        }
        gap = gap || !emptyCols.isEmpty();
        if (want.contains(g) && !kept.contains(g)) {
            kept << g;
            markHad(v, cell, fill.isGiven(col, row));
        } else {
            wrongCols << col;
        }
    }
    QVector<int> missing;
    for (int w : want)
        if (!kept.contains(w))
            missing << w;

    QStringList instead;
    QVector<int> extra;
    QVector<int> repeated;
    for (int k = 0; k < wrongCols.size(); ++k) {
        const int col = wrongCols.at(k);
        const int g = token::vertexOf(fill.value(col, row));
        CellVerdict &cell = v.cells[area.index(col, row)];
        if (k < missing.size()) {
            const QString right = token::vertex(missing.at(k));
            markWrong(cell, QStringLiteral("вместо ") + right, right);
            instead << QStringLiteral("%1 вместо %2").arg(token::vertex(g), right);
            continue;
        }
        const bool repeat = want.contains(g);
        markWrong(cell, repeat ? QStringLiteral("повтор") : QStringLiteral("лишняя"), QString());
        QVector<int> &list = repeat ? repeated : extra;
        if (!list.contains(g))
            list << g;
        ++v.extra;
    }
    const QVector<int> unplaced = missing.mid(std::min(missing.size(), wrongCols.size()));
    for (int k = 0; k < int(emptyCols.size()); ++k) {
        const int col = emptyCols.at(k);
        CellVerdict &cell = v.cells[area.index(col, row)];
        if (k < unplaced.size())
            markWrong(cell, QStringLiteral("не хватает ") + token::vertex(unplaced.at(k)), token::vertex(unplaced.at(k)));
        else
            markEmpty(cell, fill.isGiven(col, row), QString());
    }
    std::sort(extra.begin(), extra.end());
    std::sort(repeated.begin(), repeated.end());

    QStringList parts = instead;
    if (!unplaced.isEmpty())
        parts << QStringLiteral("не хватает ") + vertexNames(unplaced);
    if (!extra.isEmpty())
        parts << (extra.size() == 1 ? QStringLiteral("лишняя ") : QStringLiteral("лишние ")) + vertexNames(extra);
    if (!repeated.isEmpty())
        parts << (repeated.size() == 1 ? QStringLiteral("повторяется ") : QStringLiteral("повторяются "))
                + vertexNames(repeated);
    if (gap)
        parts << QStringLiteral("пустая клетка внутри списка (это не ошибка)");
    if (!std::is_sorted(kept.begin(), kept.end()))
        parts << QStringLiteral("порядок не по возрастанию (это не ошибка)");
    if (!parts.isEmpty())
        v.lines << QStringLiteral("Список %1: %2").arg(token::vertex(row), parts.join(QStringLiteral("; ")));
}

Verdict checkLists(const Target &target, const LearnerTable &fill, Verdict v)
{
    for (int row = target.area.firstRow; row <= target.area.lastRow(); ++row)
        checkList(target, fill, row, v);
    return v;
}

// The edge list as a set of edges: each target item is right in the first
// row that names it, either vertex first. A row with an extra, repeated or
// unfinished item takes the place of a missing item while one is left
// ("Строка 3: 1;4 вместо 1;3"), else it is extra; the missing items left
// over mark the empty rows from the top.
Verdict checkEdges(const Target &target, const LearnerTable &fill, Verdict v)
{
    QHash<QString, int> index;
    for (int i = 0; i < target.items.size(); ++i)
        index.insert(edgeKey(target.items.at(i)), i);
    v.total = int(target.items.size());

    QVector<bool> matched(target.items.size(), false);
    QVector<int> wrongRows;
    QVector<int> emptyRows;
    QStringList higherFirst;
    QStringList asWritten;
    int lastMatched = -1;
    for (int row = 0; row < target.area.rows; ++row) {
        const QString value = fill.value(0, row);
        const int i = index.value(edgeKey(value), -1);
        if (value.isEmpty()) {
            emptyRows << row;
        } else if (i < 0 || matched.at(i)) {
            wrongRows << row;
        } else {
            matched[i] = true;
            markHad(v, v.cells[row], fill.isGiven(0, row));
            v.orderMatches = v.orderMatches && i > lastMatched;
            lastMatched = std::max(lastMatched, i);
            if (!fill.isGiven(0, row) && value != target.items.at(i)) {
                higherFirst << value;
                asWritten << target.items.at(i);
            }
        }
    }
    QStringList missing;
    for (int i = 0; i < target.items.size(); ++i)
        if (!matched.at(i))
            missing << target.items.at(i);

    QStringList rowLines;
    for (int k = 0; k < wrongRows.size(); ++k) {
        const int row = wrongRows.at(k);
        const QString value = fill.value(0, row);
        const QString key = edgeKey(value);
        CellVerdict &cell = v.cells[row];
        QString words;
        if (k < missing.size()) {
            markWrong(cell, QStringLiteral("вместо ") + missing.at(k), missing.at(k));
            words = QStringLiteral("%1 вместо %2").arg(value, missing.at(k));
        } else if (key.isEmpty()) {
            markWrong(cell, QStringLiteral("не дописано"), QString());
            words = QStringLiteral("ребро %1 не дописано").arg(value);
        } else if (index.contains(key)) {
            markWrong(cell, QStringLiteral("повтор"), QString());
            words = QStringLiteral("ребро %1 повторяется").arg(value);
        } else {
            markWrong(cell, QStringLiteral("лишнее ребро"), QString());
            words = QStringLiteral("лишнее ребро %1").arg(value);
        }
        if (k >= missing.size())
            ++v.extra;
        v.lines << QStringLiteral("Строка %1: %2").arg(row + 1).arg(words);
    }
    const QStringList unplaced = missing.mid(std::min(missing.size(), wrongRows.size()));
    for (int k = 0; k < int(emptyRows.size()); ++k) {
        const int row = emptyRows.at(k);
        if (k < unplaced.size())
            markWrong(v.cells[row], QStringLiteral("не хватает ") + unplaced.at(k), unplaced.at(k));
        else
            markEmpty(v.cells[row], fill.isGiven(0, row), QString());
    }
    if (!unplaced.isEmpty())
        v.lines << phrase(unplaced, QStringLiteral("Не хватает ребра %1"), QStringLiteral("Не хватает рёбер %1"));

    QStringList remarks;
    if (!v.orderMatches)
        remarks << QStringLiteral("порядок не такой, как у преобразования (это не ошибка)");
    if (!higherFirst.isEmpty())
        remarks << (higherFirst.size() == 1 ? QStringLiteral("ребро %1 преобразование пишет как %2 (это не ошибка)")
                                            : QStringLiteral("рёбра %1 преобразование пишет как %2 (это не ошибка)"))
                       .arg(higherFirst.join(QStringLiteral(", ")), asWritten.join(QStringLiteral(", ")));
    if (!remarks.isEmpty())
        v.lines << capitalised(remarks.join(QStringLiteral("; ")));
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
    if (extra > 0)
        words += QStringLiteral("; лишних: %1").arg(extra);
    return words;
}

QString ofEntries(int right, int total, Kind kind)
{
    QString noun;
    switch (kind) {
    case Kind::Incidence: noun = afterOf(total, QStringLiteral("единицы"), QStringLiteral("единиц")); break;
    case Kind::Adjacency:
        noun = afterOf(total, QStringLiteral("крестика X"), QStringLiteral("крестиков X"));
        break;
    case Kind::Lists: noun = afterOf(total, QStringLiteral("соседа"), QStringLiteral("соседей")); break;
    case Kind::Edges: noun = afterOf(total, QStringLiteral("ребра"), QStringLiteral("рёбер")); break;
    }
    return QStringLiteral("%1 из %2 %3").arg(right).arg(total).arg(noun);
}

QString countWords(int right, int total, Kind kind)
{
    return QStringLiteral("Верно ") + ofEntries(right, total, kind);
}

Verdict check(const Target &target, const LearnerTable &fill)
{
    Verdict v;
    v.stage = target.stage;
    v.kind = target.kind;
    v.area = target.area;
    v.cells.resize(target.area.count());
    switch (target.kind) {
    case Kind::Lists: return checkLists(target, fill, std::move(v));
    case Kind::Edges: return checkEdges(target, fill, std::move(v));
    default: return checkMatrix(target, fill, std::move(v));
    }
}

Verdict showAnswer(const Target &target, LearnerTable &fill)
{
    const Verdict before = check(target, fill);
    const Area &area = target.area;
    for (int row = area.firstRow; row <= area.lastRow(); ++row)
        for (int col = area.firstCol; col <= area.lastCol(); ++col)
            if (before.mark(col, row) == Mark::Wrong)
                fill.give(col, row, before.cell(col, row).answer);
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
