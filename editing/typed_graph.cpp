#include "editing/typed_graph.h"

#include "editing/edge_editor.h"
#include "editing/files/edge_list_format.h"
#include "views/tokens.h"

#include <QList>

#include <algorithm>
#include <array>
#include <vector>

namespace typed {

namespace {

// A word of the text and where it stands, from 1.
struct Cell
{
    QString text;
    int line = 0;
    int column = 0;
};

struct Row
{
    QList<Cell> cells;
    int line = 0;
    int end = 0; // the column just after the row's last character
};

// An edge read and the cell it was read from, for the editor's rules.
struct Found
{
    int a = 0;
    int b = 0;
    Cell at;
};

// The graph is built afresh, so edges read before the failure do not get out with the error.
Graph failure(Shape shape, const QString &error, int line = 0, int column = 0)
{
    Graph g;
    g.shape = shape;
    g.error = error;
    g.line = line;
    g.column = column;
    return g;
}

Graph failure(Shape shape, const QString &error, const Cell &at)
{
    return failure(shape, error, at.line, at.column);
}

// "V3" or "v3" (Latin or Cyrillic), for a header or a list; -1 otherwise.
int vertexLabel(const QString &word)
{
    // isDigit() also accepts the digits of other scripts; the bound at '9' leaves only 0 to 9. The
    // result can therefore index a table of ten vertices without another check. "V10" has three
    // characters and is no label.
    if (word.size() != 2 || !word.at(1).isDigit() || word.at(1).unicode() > u'9')
        return -1;
    const char16_t v = word.at(0).unicode();
    if (v != u'V' && v != u'v' && v != u'В' && v != u'в')
        return -1;
    return word.at(1).unicode() - u'0';
}

// "V3" or "3": a vertex in a list; -1 otherwise.
int listedVertex(const QString &word)
{
    if (word.size() == 1 && word.at(0) >= QLatin1Char('0') && word.at(0) <= QLatin1Char('9'))
        return word.at(0).unicode() - u'0';
    return vertexLabel(word);
}

// "E1", "e12" (Latin or Cyrillic): an incidence matrix's column header.
bool isEdgeLabel(const QString &word)
{
    if (word.size() < 2)
        return false;
    const char16_t e = word.at(0).unicode();
    if (e != u'E' && e != u'e' && e != u'Е' && e != u'е')
        return false;
    return std::all_of(word.begin() + 1, word.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool isLabel(const QString &word)
{
    return vertexLabel(word) >= 0 || isEdgeLabel(word);
}

// A matrix cell's value: 1 for "1" and X (Latin or Cyrillic), 0 for "0", O
// and an empty cell between two tabs; -1 for anything else.
int cellValue(const QString &word)
{
    if (word.isEmpty())
        return 0;
    if (word.size() != 1)
        return -1;
    switch (word.at(0).unicode()) {
    case u'1':
    case u'X':
    case u'x':
    case u'Х':
    case u'х':
        return 1;
    case u'0':
    case u'O':
    case u'o':
    case u'О':
    case u'о':
        return 0;
    default:
        return -1;
    }
}

bool isCrossOrNought(const QString &word)
{
    // "0", "1" and an empty cell are left out because they prove nothing: digits also stand in
    // edge lines. Only a letter marks the text as a table of crosses and noughts.
    return cellValue(word) >= 0 && word != QLatin1String("0") && word != QLatin1String("1") && !word.isEmpty();
}

// "0110" or "XOOX": a row typed without spaces.
bool isCompactRow(const QString &word)
{
    return word.size() > 1 && std::all_of(word.begin(), word.end(), [](QChar c) { return cellValue(c) >= 0; });
}

// The lines of text as rows of words. A line with a tab is split at its tabs
// (a copied table: an empty cell is a cell); any other at blanks. Blank
// lines are left out.
QList<Row> rowsOf(const QStringList &lines)
{
    QList<Row> rows;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        Row row;
        row.line = i + 1;
        // The end is taken from the whole line, trailing blanks included; a row with too few cells
        // is reported there.
        row.end = int(line.size()) + 1;
        if (line.contains(QLatin1Char('\t'))) {
            qsizetype start = 0;
            for (;;) {
                // Two tabs in a row give an empty cell, and a tab at the line's end gives one
                // more. "V0", tab, tab, "1" becomes three cells at columns 1, 4 and 5, the middle
                // one empty. Splitting at blanks would lose that cell and shift the rest of the
                // row to the left.
                const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
                const QString field = line.mid(start, tab < 0 ? -1 : tab - start);
                qsizetype lead = 0;
                while (lead < field.size() && field.at(lead).isSpace())
                    ++lead;
                row.cells << Cell{field.trimmed(), row.line, int(start + lead) + 1};
                if (tab < 0)
                    break;
                start = tab + 1;
            }
        } else {
            qsizetype at = 0;
            while (at < line.size()) {
                while (at < line.size() && line.at(at).isSpace())
                    ++at;
                const qsizetype start = at;
                while (at < line.size() && !line.at(at).isSpace())
                    ++at;
                if (at > start)
                    row.cells << Cell{line.mid(start, at - start), row.line, int(start) + 1};
            }
        }
        // A line without words has no cells at all, and all_of is true for it too. A row that is
        // kept thus has at least one cell with text, which the later calls of first() rely on. Its
        // line number was set from the text, so the lines left out do not shift the places of
        // errors.
        if (std::all_of(row.cells.begin(), row.cells.end(), [](const Cell &c) { return c.text.isEmpty(); }))
            continue;
        rows << row;
    }
    return rows;
}

// A compact row's word split into cells of one character.
void splitCompact(Row &row)
{
    QList<Cell> cells;
    for (const Cell &cell : std::as_const(row.cells)) {
        // A cell that already has a value is kept whole, the empty one included. "0110" at column
        // 4 becomes four cells at columns 4 to 7, so an error can still point at a single
        // character. "V3" stays one cell, since V is no cell value.
        if (cellValue(cell.text) < 0 && isCompactRow(cell.text)) {
            for (int k = 0; k < cell.text.size(); ++k)
                cells << Cell{cell.text.mid(k, 1), cell.line, cell.column + k};
        } else {
            cells << cell;
        }
    }
    row.cells = cells;
}

QString vertexName(int v)
{
    return token::vertex(v);
}

// The editor's rules on what was read: no loop, and no edge twice, also
// none of listed; the first that fails decides.
Graph apply(Shape shape, const QList<Found> &found, const QStringList &listed)
{
    // The table is filled in both directions, so "2 0" after "0 2" is found as a repeat. The
    // vertices in found index it unchecked: a reader must hand over only numbers from 0 to
    // Vertices - 1. A listed item that cannot be read or lies outside the table is passed over.
    // The edges come out in the order they were found.
    std::array<std::array<bool, Vertices>, Vertices> seen {};
    for (const QString &item : listed) {
        int a = 0;
        int b = 0;
        if (edgeitem::read(item, a, b) && a < Vertices && b < Vertices)
            seen[std::size_t(a)][std::size_t(b)] = seen[std::size_t(b)][std::size_t(a)] = true;
    }
    Graph g;
    g.shape = shape;
    for (const Found &f : found) {
        if (f.a == f.b)
            return failure(shape, QStringLiteral("Не нужно пытаться соединить ребром одну и ту же вершину!"), f.at);
        if (seen[std::size_t(f.a)][std::size_t(f.b)])
            return failure(shape, QStringLiteral("Такое ребро уже задано!"), f.at);
        seen[std::size_t(f.a)][std::size_t(f.b)] = seen[std::size_t(f.b)][std::size_t(f.a)] = true;
        g.edges << edgeitem::make(f.a, f.b);
    }
    return g;
}

// ---- Edge lines, by the edge list file's reading rules.

bool isFileSeparator(QChar c)
{
    // Character 26 is kept out of the separators because it ends the text. The carriage return of
    // a line end is a separator like a blank, so this path needs no stripped lines.
    return (c.unicode() <= 32 && c.unicode() != 26) || c == QLatin1Char(';') || c == QLatin1Char(',');
}

// The words of the text as the file's reader sees them: between separators,
// after a byte order mark, up to a Ctrl-Z. A word longer than the reader's
// longest number is several numbers, one each so many characters.
QList<Cell> fileWords(const QString &text, bool splitLong)
{
    constexpr int MaxNumberRun = 32;
    QList<Cell> words;
    int line = 1;
    qsizetype lineStart = 0;
    qsizetype at = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    const qsizetype end = std::min(text.size(), text.indexOf(QChar(26)) < 0 ? text.size() : text.indexOf(QChar(26)));
    while (at < end) {
        if (isFileSeparator(text.at(at))) {
            if (text.at(at) == QLatin1Char('\n')) {
                ++line;
                lineStart = at + 1;
            }
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < end && !isFileSeparator(text.at(at)))
            ++at;
        const QString word = text.mid(start, at - start);
        if (!splitLong) {
            words << Cell{word, line, int(start - lineStart) + 1};
            continue;
        }
        // The pieces have to match the numbers the file's reader counts, because readEdgeLines
        // finds an edge's place by its index among them. A word of 40 characters gives two cells,
        // of 32 and 8 characters, the second 32 columns further on.
        for (qsizetype k = 0; k < word.size(); k += MaxNumberRun)
            words << Cell{word.mid(k, MaxNumberRun), line, int(start - lineStart + k) + 1};
    }
    return words;
}

// The pairs come from the edge list file's own reader, so typed lines and files follow the same
// rules. That reader gives no columns; fileWords walks the same text again to find where a word
// stands.
Graph readEdgeLines(const QString &text, const QStringList &listed)
{
    const QByteArray bytes = text.toUtf8();
    const edgefile::ReadResult result = edgefile::readPairs(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!result.ok()) {
        // The reader names the line and the word; the word's column is where
        // it first stands on that line (the same word earlier would have failed first).
        const QByteArray token(result.token.data(), qsizetype(result.token.size()));
        const QList<Cell> words = fileWords(text, false);
        // If no word matches below, the error still names the reader's line, at column 1.
        Cell at{QString::fromUtf8(token), int(result.line), 1};
        // Pairs are taken from the front, so the number left without a partner is the last word of
        // the text: in "0 2 5" it is the 5.
        if (result.error == edgefile::ReadError::UnpairedNumber) {
            if (!words.isEmpty())
                at = words.last();
        } else {
            for (const Cell &w : words) {
                // The token is compared as UTF-8 and as a beginning, so one that holds only the
                // head of a long word still finds that word. The message then shows the word from
                // the text.
                if (w.line == int(result.line) && w.text.toUtf8().startsWith(token)) {
                    at = w;
                    break;
                }
            }
        }
        QString shown = at.text.left(20);
        if (shown.size() < at.text.size())
            shown += QStringLiteral("…");
        switch (result.error) {
        case edgefile::ReadError::UnpairedNumber:
            return failure(Shape::EdgeLines,
                           QStringLiteral("у вершины %1 нет пары: ребро — это две вершины, например «0 2»").arg(shown),
                           at);
        case edgefile::ReadError::NotAVertex:
        case edgefile::ReadError::NotANumber:
        case edgefile::ReadError::None:
            break;
        }
        return failure(Shape::EdgeLines, QStringLiteral("«%1» — не вершина. Вершина задаётся числом от 0 до 9").arg(shown),
                       at);
    }
    const QList<Cell> words = fileWords(text, true);
    QList<Found> found;
    for (std::size_t i = 0; i < result.pairs.size(); ++i) {
        const Cell at = 2 * i < std::size_t(words.size()) ? words.at(qsizetype(2 * i)) : Cell{};
        found << Found{result.pairs[i].a, result.pairs[i].b, at};
    }
    return apply(Shape::EdgeLines, found, listed);
}

// ---- Matrices.

// The rows of a matrix without its headers, and what the headers said.
struct Matrix
{
    QList<Row> rows;     // data cells only
    QList<Cell> columns; // the header row's labels, if there is one
    bool vertexColumns = false;
    bool edgeColumns = false;
};

// Takes off the headers, splits compact rows, settles which matrix it is and only then reads
// edges: from the upper half of an adjacency matrix, or column by column from an incidence matrix.
// The rows are taken by value because the headers are removed from them. There must be at least
// one row, with at least one cell that has text.
Graph readMatrix(QList<Row> rows)
{
    Matrix m;
    // A header row: every word a label, V… over an adjacency matrix, E… over an incidence matrix.
    if (std::all_of(rows.first().cells.begin(), rows.first().cells.end(),
                    [](const Cell &c) { return c.text.isEmpty() || isLabel(c.text); })) {
        for (const Cell &c : std::as_const(rows.first().cells)) {
            if (!c.text.isEmpty())
                m.columns << c;
        }
        // The first label decides the kind and the others must agree: "V0 E1" fails at E1. The
        // empty corner cell over a header column was left out above, so the number of columns
        // counts labels only, just as the rows below lose their own label before they are
        // measured.
        m.vertexColumns = vertexLabel(m.columns.first().text) >= 0;
        m.edgeColumns = !m.vertexColumns;
        for (const Cell &c : std::as_const(m.columns)) {
            if ((vertexLabel(c.text) >= 0) != m.vertexColumns)
                return failure(m.vertexColumns ? Shape::AdjacencyMatrix : Shape::IncidenceMatrix,
                               QStringLiteral("в строке заголовков «%1» среди %2: заголовки — либо V0, V1…, "
                                              "либо E1, E2…")
                                   .arg(c.text, m.vertexColumns ? QStringLiteral("вершин") : QStringLiteral("рёбер")),
                               c);
        }
        rows.removeFirst();
        if (rows.isEmpty())
            return failure(m.vertexColumns ? Shape::AdjacencyMatrix : Shape::IncidenceMatrix,
                           QStringLiteral("под строкой заголовков нет ни одной строки матрицы"), m.columns.first());
    }
    bool crosses = false;
    for (int expected = 0; expected < rows.size(); ++expected) {
        Row &row = rows[expected];
        // A header column: the row's vertex, which must come in order.
        if (!row.cells.isEmpty() && vertexLabel(row.cells.first().text) >= 0) {
            const Cell label = row.cells.takeFirst();
            // Rows may come without labels, but a label that is there must match its place. Below
            // this point the row's index alone is its vertex, so rows out of order would silently
            // swap vertices.
            if (vertexLabel(label.text) != expected)
                return failure(m.edgeColumns ? Shape::IncidenceMatrix : Shape::AdjacencyMatrix,
                               QStringLiteral("здесь должна начинаться строка %1, а стоит «%2»: строки идут от V0 по порядку")
                                   .arg(vertexName(expected), label.text),
                               label);
        }
        splitCompact(row);
        for (const Cell &c : std::as_const(row.cells))
            crosses = crosses || isCrossOrNought(c.text);
    }
    const int rowCount = int(rows.size());
    // Without a header the first row sets the width for the others, and the message about a wrong
    // width then names row V0 instead of the columns.
    const int colCount = m.columns.isEmpty() ? int(rows.first().cells.size()) : int(m.columns.size());

    // Which matrix: the headers say, or X and O; a square one that is not
    // symmetric, with one or two ones in each column, is an incidence matrix.
    std::vector<std::vector<int>> value(std::size_t(rowCount), std::vector<int>(std::size_t(colCount), 0));
    // For a square matrix without labels or letters this choice is provisional; it is looked at
    // again once the values are known. A matrix of 4 rows and 5 columns without them is an
    // incidence matrix at once.
    Shape shape = m.vertexColumns || crosses ? Shape::AdjacencyMatrix
                  : m.edgeColumns             ? Shape::IncidenceMatrix
                  : rowCount == colCount      ? Shape::AdjacencyMatrix
                                              : Shape::IncidenceMatrix;
    // This has to come before a row's index is used as a vertex, since apply() does not check it.
    // The place is the first row too many. A row that held only its label has no cells left by
    // now, so its line is given instead.
    if (rowCount > Vertices)
        return failure(shape,
                       QStringLiteral("в матрице %1 строк, а вершин только десять, от V0 до V9").arg(rowCount),
                       rows.at(Vertices).cells.isEmpty() ? Cell{QString(), rows.at(Vertices).line, 1}
                                                         : rows.at(Vertices).cells.first());
    for (int r = 0; r < rowCount; ++r) {
        const Row &row = rows.at(r);
        if (row.cells.size() != colCount) {
            // With a width of 4, a row of five cells is reported at its fifth, and a row of three
            // just after its last character, where the missing cell would stand.
            const Cell at = row.cells.size() > colCount ? row.cells.at(colCount) : Cell{QString(), row.line, row.end};
            return failure(shape,
                           QStringLiteral("в строке %1 клеток: %2, а %3 — %4")
                               .arg(vertexName(r))
                               .arg(row.cells.size())
                               .arg(m.columns.isEmpty() ? QStringLiteral("в строке V0") : QStringLiteral("столбцов"))
                               .arg(colCount),
                           at);
        }
        for (int c = 0; c < colCount; ++c) {
            const Cell &cell = row.cells.at(c);
            const int v = cellValue(cell.text);
            if (v < 0)
                return failure(shape,
                               QStringLiteral("«%1» — не клетка матрицы: в ней пишут 0 или 1, X или O")
                                   .arg(cell.text.left(20)),
                               cell);
            value[std::size_t(r)][std::size_t(c)] = v;
        }
    }
    // Reads the value at (c, r) as well as at (r, c), so it may be called only for a square
    // matrix. In the condition below that holds: without V labels and letters, the shape is
    // AdjacencyMatrix only when the rows and columns are equal in number.
    const auto symmetric = [&] {
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < r; ++c)
                if (value[std::size_t(r)][std::size_t(c)] != value[std::size_t(c)][std::size_t(r)])
                    return false;
        return true;
    };
    const auto columnsHoldEdges = [&] {
        for (int c = 0; c < colCount; ++c) {
            int ones = 0;
            for (int r = 0; r < rowCount; ++r)
                ones += value[std::size_t(r)][std::size_t(c)];
            if (ones < 1 || ones > 2)
                return false;
        }
        return true;
    };
    // Rows "1 0 1", "1 1 0", "0 1 1" are not symmetric and have two ones in each column, so they
    // are read as the edges 0-1, 1-2 and 0-2. Rows "0 1", "1 0" also fit as columns of edges, but
    // are symmetric and stay an adjacency matrix. One that fits neither way stays one too and gets
    // the message about symmetry.
    if (shape == Shape::AdjacencyMatrix && !m.vertexColumns && !crosses && !symmetric() && columnsHoldEdges())
        shape = Shape::IncidenceMatrix;

    QList<Found> found;
    if (shape == Shape::AdjacencyMatrix) {
        // V labels or letters can bring a matrix here that is not square. It must be stopped
        // before the loops below, which use a column's number as a row's.
        if (rowCount != colCount)
            return failure(shape,
                           QStringLiteral("матрица смежности квадратная, а в этой строк %1, столбцов %2")
                               .arg(rowCount)
                               .arg(colCount),
                           rows.last().cells.isEmpty() ? Cell{QString(), rows.last().line, 1} : rows.last().cells.first());
        for (int r = 0; r < rowCount; ++r) {
            for (int c = 0; c < r; ++c) {
                if (value[std::size_t(r)][std::size_t(c)] != value[std::size_t(c)][std::size_t(r)]) {
                    // The message quotes what was typed, not the value: X and 1 count as equal,
                    // and an empty cell, which would show as nothing, is named in words.
                    const auto shown = [&](int rr, int cc) { return rows.at(rr).cells.at(cc).text.isEmpty()
                                                                        ? QStringLiteral("пусто")
                                                                        : QStringLiteral("«%1»").arg(rows.at(rr).cells.at(cc).text); };
                    return failure(shape,
                                   QStringLiteral("матрица смежности не симметрична: в строке %1, столбце %2 — %3, "
                                                  "а в строке %2, столбце %1 — %4")
                                       .arg(vertexName(r), vertexName(c), shown(r, c), shown(c, r)),
                                   rows.at(r).cells.at(c));
                }
            }
        }
        for (int r = 0; r < rowCount; ++r) {
            const Cell &diagonal = rows.at(r).cells.at(r);
            // O on the diagonal is the table's own mark; X or 1 there a loop.
            const bool loop = value[std::size_t(r)][std::size_t(r)] == 1;
            // A loop is handed on as an edge from r to r, so that apply() refuses it in the
            // editor's words at the diagonal cell.
            if (loop)
                found << Found{r, r, diagonal};
            // Symmetry is proved by now, so the upper half holds all edges, each once and with the
            // lower vertex first. Row V0 "0 1 0 1" gives 0-1 and 0-3; reading the lower half as
            // well would make them repeats.
            for (int c = r + 1; c < colCount; ++c) {
                if (value[std::size_t(r)][std::size_t(c)])
                    found << Found{r, c, rows.at(r).cells.at(c)};
            }
        }
        return apply(shape, found, {});
    }

    // The rows with a one in a column are the ends of its edge, gathered from the top, so the
    // lower vertex comes first: a column 0, 1, 0, 1 gives the edge 1-3. A third one fails at its
    // own cell. A single one becomes an edge from the vertex to itself, which apply() then refuses
    // as a loop.
    for (int c = 0; c < colCount; ++c) {
        const QString name = m.columns.isEmpty() ? token::edge(c + 1) : m.columns.at(c).text;
        QList<int> ends;
        for (int r = 0; r < rowCount; ++r) {
            if (!value[std::size_t(r)][std::size_t(c)])
                continue;
            ends << r;
            if (ends.size() == 3)
                return failure(shape,
                               QStringLiteral("в столбце %1 больше двух единиц: у ребра два конца, у петли один")
                                   .arg(name),
                               rows.at(r).cells.at(c));
        }
        if (ends.isEmpty())
            return failure(shape,
                           QStringLiteral("в столбце %1 нет ни одной единицы: у ребра два конца, у петли один")
                               .arg(name),
                           m.columns.isEmpty() ? rows.first().cells.at(c) : m.columns.at(c));
        const Cell &at = rows.at(ends.first()).cells.at(c);
        found << Found{ends.first(), ends.size() == 2 ? ends.last() : ends.first(), at};
    }
    return apply(shape, found, {});
}

// ---- Adjacency lists.

Graph readLists(const QStringList &lines, bool colons)
{
    // Lists are gathered for the whole text first and compared with each other afterwards, because
    // a neighbour's own list may stand further down. With colons the vertex is what stands before
    // the first one; without them it is the first word of the line.
    const Shape shape = Shape::AdjacencyLists;
    struct List
    {
        int line = 0; // 0 while the vertex has no list
        QList<Cell> neighbours;
    };
    std::array<List, Vertices> lists {};
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        Cell head;
        qsizetype rest = 0;
        // Blank lines are skipped here rather than removed earlier, so that i + 1 stays the line's
        // number in the text.
        if (line.trimmed().isEmpty())
            continue;
        if (colons) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon < 0) {
                qsizetype lead = 0;
                while (lead < line.size() && line.at(lead).isSpace())
                    ++lead;
                return failure(shape, QStringLiteral("нет двоеточия: строка списка пишется «V0: V2 V6» или «0: 2 6»"),
                               i + 1, int(lead) + 1);
            }
            qsizetype lead = 0;
            while (lead < colon && line.at(lead).isSpace())
                ++lead;
            head = Cell{line.mid(lead, colon - lead).trimmed(), i + 1, int(lead) + 1};
            // Columns are counted from the start of the line, not from the colon: "V0: V2, V6" has
            // its neighbours at columns 5 and 9. A second colon stays part of its word, which then
            // fails as no vertex.
            rest = colon + 1;
        }
        // The rest's words, split at blanks, commas and semicolons.
        QList<Cell> words;
        for (qsizetype at = rest; at < line.size();) {
            const auto separates = [](QChar c) { return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';'); };
            while (at < line.size() && separates(line.at(at)))
                ++at;
            const qsizetype start = at;
            while (at < line.size() && !separates(line.at(at)))
                ++at;
            if (at > start)
                words << Cell{line.mid(start, at - start), i + 1, int(start) + 1};
        }
        if (!colons)
            head = words.takeFirst();
        const int u = listedVertex(head.text);
        if (u < 0)
            return failure(shape,
                           head.text.isEmpty() ? QStringLiteral("перед двоеточием нет вершины")
                                               : QStringLiteral("«%1» — не вершина: вершины — V0…V9 или 0…9")
                                                     .arg(head.text.left(20)),
                           head);
        if (lists[std::size_t(u)].line)
            return failure(shape,
                           QStringLiteral("список вершины %1 уже задан в строке %2")
                               .arg(vertexName(u))
                               .arg(lists[std::size_t(u)].line),
                           head);
        // The line also marks the list as given. "V3:" with nothing after it is a valid empty
        // list, and a second line for V3 is refused.
        lists[std::size_t(u)].line = i + 1;
        for (const Cell &w : std::as_const(words)) {
            if (listedVertex(w.text) < 0)
                return failure(shape,
                               QStringLiteral("«%1» — не вершина: вершины — V0…V9 или 0…9").arg(w.text.left(20)), w);
        }
        lists[std::size_t(u)].neighbours = words;
    }

    // Every neighbour listed from both ends, as often from each.
    const auto count = [&](int u, int v) {
        return std::count_if(lists[std::size_t(u)].neighbours.begin(), lists[std::size_t(u)].neighbours.end(),
                             [v](const Cell &c) { return listedVertex(c.text) == v; });
    };
    for (int u = 0; u < Vertices; ++u) {
        for (const Cell &w : std::as_const(lists[std::size_t(u)].neighbours)) {
            const int v = listedVertex(w.text);
            // The end that names the other more often is at fault. "V0: V2 V2" with "V2: V0"
            // counts 2 against 1 and fails at V0's first V2. A vertex without a list counts as 0,
            // so naming it fails too. If both ends name each other twice, the counts agree and
            // apply() refuses the repeat. A loop is left to apply() as well.
            if (v != u && count(u, v) > count(v, u))
                return failure(shape,
                               QStringLiteral("%2 есть в списке %1, а %1 в списке %2 — нет: ребро пишут в списках "
                                              "обеих его вершин")
                                   .arg(vertexName(u), vertexName(v)),
                               w);
        }
    }
    QList<Found> found;
    for (int u = 0; u < Vertices; ++u) {
        for (const Cell &w : std::as_const(lists[std::size_t(u)].neighbours)) {
            const int v = listedVertex(w.text);
            // Both ends list an edge, so it is taken from the lower one only: "V0: V2" gives 0-2,
            // and the V0 in V2's list is passed over. Equality stays in, or a loop would vanish
            // without an error.
            if (v >= u)
                found << Found{u, v, w};
        }
    }
    return apply(shape, found, {});
}

} // namespace

QString Graph::located() const
{
    if (line <= 0)
        return error;
    // The error is filled in last, since it may quote typed text that has a "%1" of its own.
    return QStringLiteral("Строка %1, столбец %2: %3").arg(line).arg(column).arg(error);
}

// The tests run from the surest sign to the weakest: a colon, nothing but V labels, the look of a
// table, and edge lines for the rest. The length is checked before the text is split. The stripped
// lines serve lists and matrices; the edge line reader gets the text as it came and handles the
// byte order mark and line ends itself.
Graph read(const QString &text, const QStringList &listed)
{
    if (text.size() > MaxChars)
        return failure(Shape::Empty,
                       QStringLiteral("Текст длиннее %1 знаков, он не прочитан: граф на десяти вершинах "
                                      "занимает гораздо меньше.")
                           .arg(MaxChars));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);
    const QList<Row> rows = rowsOf(lines);
    // Blank text is no error: the graph comes back with no message set.
    if (rows.isEmpty())
        return Graph{};

    // Lists: "V0: V2 V6" lines, or only vertex names, each line's first its vertex.
    if (text.contains(QLatin1Char(':')))
        return readLists(lines, true);
    bool allVertexNames = true;
    bool crosses = false;
    int cells = 0;
    int others = 0;
    qsizetype widest = 0;
    for (const Row &row : rows) {
        // Only a copy is split, for counting: "0110" counts as four cells and a width of 4. The
        // rows stay as typed for readMatrix, which splits them itself once the labels are off.
        // Labels count neither as cells nor as others.
        Row split = row;
        splitCompact(split);
        widest = std::max(widest, split.cells.size());
        for (const Cell &c : std::as_const(split.cells)) {
            allVertexNames = allVertexNames && vertexLabel(c.text) >= 0;
            crosses = crosses || isCrossOrNought(c.text);
            if (cellValue(c.text) >= 0)
                ++cells;
            else if (!isLabel(c.text))
                ++others;
        }
    }
    if (allVertexNames)
        return readLists(lines, false);
    const bool header = std::all_of(rows.first().cells.begin(), rows.first().cells.end(),
                                    [](const Cell &c) { return c.text.isEmpty() || isLabel(c.text); });
    // A table, as opposed to edge lines: a header row, or rows mostly of 0
    // and 1 (or X and O) wider than an edge's two vertices, or of X and O.
    const bool mostlyCells = cells > others && rows.size() > 1;
    // The width settles texts of only 0 and 1. Rows "0 1", "1 0" are two wide and are read as edge
    // lines, where the second repeats the first and is refused; three cells in a row make it a
    // matrix. "XO", "OX" is a matrix even at width 2, because of its letters.
    if ((header && rows.size() > 1) || (mostlyCells && (crosses || widest > 2)))
        return readMatrix(rows);
    return readEdgeLines(text, listed);
}

bool replacesList(Shape shape)
{
    // These are the shapes whose readers give apply() an empty list, so that an edge already
    // listed is no repeat in them. A new shape has to be settled in both places alike.
    return shape == Shape::IncidenceMatrix || shape == Shape::AdjacencyMatrix || shape == Shape::AdjacencyLists;
}

QString edgeLines(const QStringList &edges)
{
    QStringList lines;
    // "0;2" becomes "0 2". Two words to a line keep the width at 2, so read() takes the text back
    // as edge lines even when all its vertices are 0 and 1.
    for (const QString &item : edges)
        lines << QString(item).replace(QLatin1Char(';'), QLatin1Char(' '));
    return lines.join(QLatin1Char('\n'));
}

} // namespace typed
