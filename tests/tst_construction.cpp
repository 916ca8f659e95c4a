// Building a stage's whole target by oneself: the target is what the
// conversion writes over the stage; the learner's fill takes only the values
// of its kind; the check marks each cell, counts and names the mistakes by
// row; «Показать ответ» fills what is wrong; the tally of the checks.
#include "test_graphs.h"
#include "editing/construction/construction_attempts.h"
#include "editing/construction/construction_check.h"
#include "editing/construction/construction_fill.h"
#include "editing/construction/construction_target.h"

#include <QtTest>

using namespace construction;
using testgraphs::Conversion;

namespace {

// The conversion's value with the "no mark" tokens as empty: what a
// learner who fills only the marks writes.
QString markOf(const QString &value)
{
    // Zero and Diagonal tokens both become an empty string; anything else passes through
    // untouched. The "right" fill therefore leaves the cells where nothing goes unwritten, and the
    // answer test uses the same rule to tell a filled-in mark from a cell that merely holds a
    // token.
    return value == token::Zero || value == token::Diagonal ? QString() : value;
}

// A cell named as the mistakes name it: the row "V3", the column "E5" (the
// incidence matrix), "V5" (the adjacency matrix) or the place "3" (the lists).
// Vertices beyond V9 give cells beyond the area.
int rowOf(Kind kind, const QString &name)
{
    // The first character is dropped and the rest read as a number. Both matrices keep row 0 for
    // headings, so V3 is row 4 there, while the lists have no heading row and V3 is row 3. V10
    // gives row 11 or row 10, one past the last row in either case, which is how the rows about
    // refused values reach outside the table.
    const int v = name.mid(1).toInt();
    return kind == Kind::Lists ? v : v + 1;
}

int colOf(Kind kind, const QString &name)
{
    // E5 is column 5 because edge columns are numbered from 1, V5 is column 6 because vertices are
    // numbered from 0 behind a heading column, and a list place is the column itself. The edge
    // list does not come here: fill() writes its single column 0 directly.
    switch (kind) {
    case Kind::Incidence: return name.mid(1).toInt();
    case Kind::Adjacency: return name.mid(1).toInt() + 1;
    default: return name.toInt();
    }
}

// The learner's fill from a short text: "right" (the conversion's marks) or
// "empty", then edits after "|":
//   "V3 E5=1", "V3 E5=0", "V3 V5=X", "V2 3=V4", "V3 E5=" a cell;
//   "V2: V0 _ V5" a whole adjacency list from place 1 ("_" an empty place);
//   "0;2 2;0 3;" the whole edge list from its first row.
// Returns the number of values the table refused.
int fill(LearnerTable &table, const Target &target, const QString &text)
{
    // Refusals are counted and not asserted here, so a row can state how many it expects. An empty
    // value goes through setValue() too and has to be accepted, or clearing a cell would show up
    // as a refusal.
    int refused = 0;
    const auto set = [&](int col, int row, const QString &value) {
        if (!table.setValue(col, row, value))
            ++refused;
    };
    const Area &area = target.area;
    // Statements apply from left to right, so "right | V2 E1=" first writes the whole answer and
    // then empties one cell. An empty text still yields one empty statement; for the edge list
    // that statement clears the rows, which is how the empty edge list is written.
    const QStringList statements = text.split(QLatin1Char('|'));
    for (const QString &raw : statements) {
        const QString statement = raw.trimmed();
        if (statement == QLatin1String("right")) {
            // The walk covers the target's own area, so none of these writes should be refused. It
            // takes the expected values from the target and not from a second calculation, which
            // keeps "right" correct for whatever graph the row uses.
            for (int row = area.firstRow; row <= area.lastRow(); ++row)
                for (int col = area.firstCol; col <= area.lastCol(); ++col)
                    set(col, row, markOf(target.cell(col, row)));
        } else if (statement == QLatin1String("empty")) {
            // A table just made from its target is already empty, so there is nothing to do. The
            // word gives the later edits something to follow, and it does not clear what an
            // earlier statement in the same text wrote.
            continue;
        } else if (target.kind == Kind::Edges) {
            const QStringList items = statement.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The loop runs to the longer of the text and the table. A short text empties the rows
            // left over, and a text longer than the table tries the rows past the end, so that
            // their refusal is counted.
            for (int row = 0; row < std::max(int(items.size()), area.rows); ++row)
                set(0, row, row < items.size() ? items.at(row) : QString());
        } else if (statement.contains(QLatin1Char(':'))) {
            const QString name = statement.section(QLatin1Char(':'), 0, 0);
            // Splitting drops empty parts, so a gap in the list cannot be written with extra
            // spaces; the "_" entry stands for it and is turned into an empty value below.
            const QStringList entries = statement.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Places count from 1, which is also the column. Ten is the table's width: a list of
            // three entries clears places 4 to 10, and a list of eleven makes one write at place
            // 11, which the table turns down.
            for (int place = 1; place <= std::max(int(entries.size()), area.cols); ++place) {
                const QString entry = place <= entries.size() ? entries.at(place - 1) : QString();
                set(place, rowOf(target.kind, name), entry == QLatin1String("_") ? QString() : entry);
            }
        } else {
            const QString where = statement.section(QLatin1Char('='), 0, 0);
            QString value = statement.section(QLatin1Char('='), 1);
            // The matrix cells hold their marks with a leading space, " 1", " 0" and " X", while
            // list entries such as V4 have none. Without the added space a bare mark would not be
            // the text that the conversion's own cells are compared with.
            if (value == QLatin1String("1") || value == QLatin1String("0") || value == QLatin1String("X"))
                value.prepend(QLatin1Char(' '));
            set(colOf(target.kind, where.section(QLatin1Char(' '), 1)), rowOf(target.kind, where.section(QLatin1Char(' '), 0, 0)),
                value);
        }
    }
    return refused;
}

// Target and table are kept together because check(), showAnswer() and describeCell() are
// meaningful only for a table built from that same target.
struct Filled
{
    Target target;
    LearnerTable table;
    int refused = 0;
};

// The order matters: the table takes its size and kind from the target, and fill() reads the
// target for both the answer and the area. The result is returned before any check, so the caller
// decides whether to look at the verdict, show the answer or do both.
Filled filled(const QStringList &edges, int stage, const QString &text)
{
    Filled f;
    f.target = expected(edges, stage);
    f.table = LearnerTable(f.target);
    f.refused = fill(f.table, f.target, text);
    return f;
}

// Three graphs cover the cases where the stages count differently. The loop graph has five ends to
// write, not six, because 3;3 touches a single vertex. In the parallel graph 0;2 and 2;0 are two
// columns of the incidence matrix (six ones in all) but one pair everywhere else: four X, four
// neighbours, and two edges for an edge list of three rows.
const QStringList DefaultGraph = GraphState::defaultEdges();
const QStringList LoopGraph = {QStringLiteral("0;2"), QStringLiteral("3;3"), QStringLiteral("3;5")};
const QStringList ParallelGraph = {QStringLiteral("0;2"), QStringLiteral("2;0"), QStringLiteral("1;3")};

// A self-loop of V7 and edges to all nine others: ten entries in V7's list.
QStringList tenNeighbours()
{
    // The graph is picked by its position, so a graph appended to historyGraphs() would change
    // what the rows below test. They rely on V7 having ten neighbours and each of the other nine
    // vertices having just V7, which makes the total of 19.
    return testgraphs::historyGraphs().last().edges;
}

} // namespace

// Qt Test finds the private slots and runs them in the order declared. A slot ending in _data
// fills a table, and the slot of the same name without the ending then runs once for each row,
// reading the columns with QFETCH. Column names and types in the two must match, or the fetch
// fails when the test runs. No table or target is shared between rows: each run builds its own.
class TestConstruction : public QObject
{
    Q_OBJECT
private slots:
    void checkFill_data();
    void checkFill();
    void targetIsWhatTheConversionWrites_data();
    void targetIsWhatTheConversionWrites();
    void offeredAtStageStartOnly_data();
    void offeredAtStageStartOnly();
    void clicksAndKeysPutValuesOfTheKind_data();
    void clicksAndKeysPutValuesOfTheKind();
    void typingMovesOn_data();
    void typingMovesOn();
    void showAnswerFillsWhatIsWrong_data();
    void showAnswerFillsWhatIsWrong();
    void cellDescriptions_data();
    void cellDescriptions();
    void countWordsAgreeWithTheNumber_data();
    void countWordsAgreeWithTheNumber();
    void attemptsSummary_data();
    void attemptsSummary();
};

// Each row gives a graph, a stage and a fill, and the exact Russian text expected back. Score and
// mistakes are separate columns because they answer different questions: an entry too many leaves
// the count of right ones whole and appears as an extra, and some lines are remarks that cost
// nothing.
void TestConstruction::checkFill_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("refused"); // values the table did not take
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("mistakes"); // the lines, joined by "\n"

    const QStringList d = DefaultGraph;

    // The incidence matrix of the default graph: 8 edges, 16 ones to write.
    QTest::newRow("incidence, right") << d << 0 << "right" << 0 << "Верно 16 из 16 единиц" << "";
    // A typed 0 where nothing goes is as good as an empty cell: it is neither refused, counted nor
    // listed.
    QTest::newRow("incidence, typed zeros are empty")
        << d << 0 << "right | V1 E1=0 | V9 E8=0" << 0 << "Верно 16 из 16 единиц" << "";
    QTest::newRow("incidence, a missing 1")
        << d << 0 << "right | V2 E1=" << 0 << "Верно 15 из 16 единиц" << "Строка V2: не хватает 1 в столбце E1";
    QTest::newRow("incidence, a 0 where 1 goes")
        << d << 0 << "right | V3 E5=0" << 0 << "Верно 15 из 16 единиц" << "Строка V3: не хватает 1 в столбце E5";
    // The extra 1 does not lower the score, 16 of 16 stays, but one wrong cell is marked. This is
    // what separates "all there" from "all right".
    QTest::newRow("incidence, an extra 1")
        << d << 0 << "right | V7 E5=1" << 0 << "Верно 16 из 16 единиц; лишних: 1" << "Строка V7: лишняя 1 в столбце E5";
    QTest::newRow("incidence, two extra in a row")
        << d << 0 << "right | V7 E5=1 | V7 E6=1" << 0 << "Верно 16 из 16 единиц; лишних: 2"
        << "Строка V7: лишние 1 в столбцах E5, E6";
    // In a matrix a misplaced mark is two faults, one missing and one extra, and they are reported
    // under their own rows. They are not paired into a single mistake as the lists and the edge
    // list do it.
    QTest::newRow("incidence, the wrong row")
        << d << 0 << "right | V2 E1= | V3 E1=1" << 0 << "Верно 15 из 16 единиц; лишних: 1"
        << "Строка V2: не хватает 1 в столбце E1\nСтрока V3: лишняя 1 в столбце E1";
    // Two ones for 0;2, one for the loop 3;3 and two for 3;5 make five.
    QTest::newRow("incidence, a loop right") << LoopGraph << 0 << "right" << 0 << "Верно 5 из 5 единиц" << "";
    QTest::newRow("incidence, a loop left out")
        << LoopGraph << 0 << "right | V3 E2=" << 0 << "Верно 4 из 5 единиц" << "Строка V3: не хватает 1 в столбце E2";
    QTest::newRow("incidence, a loop given a second end")
        << LoopGraph << 0 << "right | V4 E2=1" << 0 << "Верно 5 из 5 единиц; лишних: 1"
        << "Строка V4: лишняя 1 в столбце E2";
    // Columns E1 and E2 describe the same pair of vertices, yet each is checked by itself:
    // emptying E2 costs two ones of six even though E1 says the same thing.
    QTest::newRow("incidence, parallel edges have two columns")
        << ParallelGraph << 0 << "right | V0 E2= | V2 E2=" << 0 << "Верно 4 из 6 единиц"
        << "Строка V0: не хватает 1 в столбце E2\nСтрока V2: не хватает 1 в столбце E2";
    // V10 would be row 11 and E9 column 9, while the default graph fills rows 1 to 10 and columns
    // 1 to 8. Both writes are refused and the correct answer beneath them must stay as it was.
    QTest::newRow("incidence, beyond V9 and the last edge")
        << d << 0 << "right | V10 E1=1 | V0 E9=1" << 2 << "Верно 16 из 16 единиц" << "";
    QTest::newRow("incidence, only ones where they go") << d << 0 << "empty | V0 E1=1 | V2 E1=1 | V0 E2=1 | V6 E2=1"
                                                        << 0 << "Верно 4 из 16 единиц"
                                                        << "Строка V1: не хватает 1 в столбцах E3, E7\n"
                                                           "Строка V2: не хватает 1 в столбцах E3, E4, E8\n"
                                                           "Строка V3: не хватает 1 в столбце E5\n"
                                                           "Строка V4: не хватает 1 в столбцах E6, E7, E8\n"
                                                           "Строка V5: не хватает 1 в столбцах E4, E5\n"
                                                           "Строка V6: не хватает 1 в столбце E6";
    QTest::newRow("incidence, empty scores nothing") << d << 0 << "empty" << 0 << "Верно 0 из 16 единиц"
                                                     << "Строка V0: не хватает 1 в столбцах E1, E2\n"
                                                        "Строка V1: не хватает 1 в столбцах E3, E7\n"
                                                        "Строка V2: не хватает 1 в столбцах E1, E3, E4, E8\n"
                                                        "Строка V3: не хватает 1 в столбце E5\n"
                                                        "Строка V4: не хватает 1 в столбцах E6, E7, E8\n"
                                                        "Строка V5: не хватает 1 в столбцах E4, E5\n"
                                                        "Строка V6: не хватает 1 в столбцах E2, E6";
    // Two of the three zeros stand where a 1 goes and one stands where nothing goes. The outcome
    // has to be the same as for the empty table, so typing zeros can neither earn a point nor be
    // charged as an extra.
    QTest::newRow("incidence, all zeros score nothing")
        << d << 0 << "empty | V0 E1=0 | V1 E1=0 | V2 E3=0" << 0 << "Верно 0 из 16 единиц"
        << "Строка V0: не хватает 1 в столбцах E1, E2\n"
           "Строка V1: не хватает 1 в столбцах E3, E7\n"
           "Строка V2: не хватает 1 в столбцах E1, E3, E4, E8\n"
           "Строка V3: не хватает 1 в столбце E5\n"
           "Строка V4: не хватает 1 в столбцах E6, E7, E8\n"
           "Строка V5: не хватает 1 в столбцах E4, E5\n"
           "Строка V6: не хватает 1 в столбцах E2, E6";

    // The adjacency matrix: an X for each end of each edge, a loop's one on the diagonal.
    QTest::newRow("adjacency, right") << d << 1 << "right" << 0 << "Верно 16 из 16 крестиков X" << "";
    QTest::newRow("adjacency, a missing X")
        << d << 1 << "right | V6 V0=" << 0 << "Верно 15 из 16 крестиков X" << "Строка V6: не хватает X в столбце V0";
    QTest::newRow("adjacency, an extra X")
        << d << 1 << "right | V3 V4=X" << 0 << "Верно 16 из 16 крестиков X; лишних: 1" << "Строка V3: лишний X в столбце V4";
    // The edge 0;2 is drawn as 0;3. Two X are missing and two are extra, giving 14 of 16 and
    // "лишних: 2". Row V0 has both faults, and its line names the extra one before the missing
    // one.
    QTest::newRow("adjacency, the wrong row")
        << d << 1 << "right | V0 V2= | V2 V0= | V0 V3=X | V3 V0=X" << 0 << "Верно 14 из 16 крестиков X; лишних: 2"
        << "Строка V0: лишний X в столбце V3; не хватает X в столбце V2\n"
           "Строка V2: не хватает X в столбце V0\n"
           "Строка V3: лишний X в столбце V0";
    QTest::newRow("adjacency, a loop right") << LoopGraph << 1 << "right" << 0 << "Верно 5 из 5 крестиков X" << "";
    QTest::newRow("adjacency, a loop left out")
        << LoopGraph << 1 << "right | V3 V3=" << 0 << "Верно 4 из 5 крестиков X"
        << "Строка V3: не хватает X в столбце V3";
    QTest::newRow("adjacency, a loop that is not there")
        << d << 1 << "right | V5 V5=X" << 0 << "Верно 16 из 16 крестиков X; лишних: 1" << "Строка V5: лишний X в столбце V5";
    // The pair 0;2 written twice still marks the same two cells, so two pairs give four X, not the
    // six that the incidence matrix asks for.
    QTest::newRow("adjacency, parallel edges mark one pair")
        << ParallelGraph << 1 << "right" << 0 << "Верно 4 из 4 крестиков X" << "";
    QTest::newRow("adjacency, beyond V9") << d << 1 << "right | V10 V1=X | V1 V10=X" << 2 << "Верно 16 из 16 крестиков X" << "";
    QTest::newRow("adjacency, two edges marked")
        << d << 1 << "empty | V0 V2=X | V2 V0=X | V0 V6=X | V6 V0=X" << 0 << "Верно 4 из 16 крестиков X"
        << "Строка V1: не хватает X в столбцах V2, V4\n"
           "Строка V2: не хватает X в столбцах V1, V4, V5\n"
           "Строка V3: не хватает X в столбце V5\n"
           "Строка V4: не хватает X в столбцах V1, V2, V6\n"
           "Строка V5: не хватает X в столбцах V2, V3\n"
           "Строка V6: не хватает X в столбце V4";
    QTest::newRow("adjacency, empty scores nothing") << d << 1 << "empty" << 0 << "Верно 0 из 16 крестиков X"
                                                     << "Строка V0: не хватает X в столбцах V2, V6\n"
                                                        "Строка V1: не хватает X в столбцах V2, V4\n"
                                                        "Строка V2: не хватает X в столбцах V0, V1, V4, V5\n"
                                                        "Строка V3: не хватает X в столбце V5\n"
                                                        "Строка V4: не хватает X в столбцах V1, V2, V6\n"
                                                        "Строка V5: не хватает X в столбцах V2, V3\n"
                                                        "Строка V6: не хватает X в столбцах V0, V4";

    // The adjacency lists: the neighbours of each vertex, as a set.
    QTest::newRow("lists, right") << d << 2 << "right" << 0 << "Верно 16 из 16 соседей" << "";
    QTest::newRow("lists, a missing neighbour")
        << d << 2 << "right | V2: V0 V1 V4" << 0 << "Верно 15 из 16 соседей" << "Список V2: не хватает V5";
    QTest::newRow("lists, an extra neighbour")
        << d << 2 << "right | V3: V5 V7" << 0 << "Верно 16 из 16 соседей; лишних: 1" << "Список V3: лишняя V7";
    // V4 stands in the place of the missing V5, so the two are joined into one mistake: the score
    // drops by one and no extra is counted. The row before it has nothing missing, and there the
    // surplus entry becomes an extra.
    QTest::newRow("lists, a wrong neighbour is one mistake")
        << d << 2 << "right | V3: V4" << 0 << "Верно 15 из 16 соседей" << "Список V3: V4 вместо V5";
    // Every remaining entry has moved one place to the left. Compared place by place the whole
    // list would be wrong; compared as a set, it lacks one neighbour.
    QTest::newRow("lists, a missing first neighbour costs one")
        << d << 2 << "right | V2: V1 V4 V5" << 0 << "Верно 15 из 16 соседей" << "Список V2: не хватает V0";
    QTest::newRow("lists, out of order")
        << d << 2 << "right | V2: V0 V4 V1 V5" << 0 << "Верно 16 из 16 соседей"
        << "Список V2: порядок не по возрастанию (это не ошибка)";
    QTest::newRow("lists, the wrong row")
        << d << 2 << "right | V3: V0 V1 V4 V5" << 0 << "Верно 16 из 16 соседей; лишних: 3" << "Список V3: лишние V0, V1, V4";
    // The first V2 is right and the second is counted as an extra, with wording of its own so the
    // learner does not read that V2 is no neighbour.
    QTest::newRow("lists, a neighbour twice")
        << d << 2 << "right | V0: V2 V2 V6" << 0 << "Верно 16 из 16 соседей; лишних: 1" << "Список V0: повторяется V2";
    QTest::newRow("lists, a gap")
        << d << 2 << "right | V0: V2 _ V6" << 0 << "Верно 16 из 16 соседей"
        << "Список V0: пустая клетка внутри списка (это не ошибка)";
    // The list should be V0 V1 V4 V5. V5 and the first V1 are right; the second V1, V7 and V8 are
    // left over, and V0 and V4 are missing. Leftovers are matched with missing ones in order, V1
    // for V0 and V7 for V4, and V8 remains as the one extra. Two missing give 14 of 16. The gap
    // and the order are added as remarks after the mistakes.
    QTest::newRow("lists, several faults in one list")
        << d << 2 << "right | V2: V5 V1 V1 _ V7 V8" << 0 << "Верно 14 из 16 соседей; лишних: 1"
        << "Список V2: V1 вместо V0; V7 вместо V4; лишняя V8; пустая клетка внутри списка (это не ошибка); "
           "порядок не по возрастанию (это не ошибка)";
    QTest::newRow("lists, a loop right") << LoopGraph << 2 << "right" << 0 << "Верно 5 из 5 соседей" << "";
    QTest::newRow("lists, a loop left out")
        << LoopGraph << 2 << "right | V3: V5" << 0 << "Верно 4 из 5 соседей" << "Список V3: не хватает V3";
    QTest::newRow("lists, a parallel edge listed twice")
        << ParallelGraph << 2 << "right | V0: V2 V2" << 0 << "Верно 4 из 4 соседей; лишних: 1" << "Список V0: повторяется V2";
    QTest::newRow("lists, ten neighbours right") << tenNeighbours() << 2 << "right" << 0 << "Верно 19 из 19 соседей" << "";
    QTest::newRow("lists, the loop left out of ten")
        << tenNeighbours() << 2 << "right | V7: V0 V1 V2 V3 V4 V5 V6 V8 V9" << 0 << "Верно 18 из 19 соседей"
        << "Список V7: не хватает V7";
    // One refusal is for the value, V10 in a place that exists, the other for the place, 11 in a
    // table ten wide. The full score shows that the refused V10 left the V4 already in that cell
    // alone.
    QTest::newRow("lists, V10 and an eleventh place")
        << d << 2 << "right | V2 3=V10 | V2 11=V3" << 2 << "Верно 16 из 16 соседей" << "";
    QTest::newRow("lists, an eleventh neighbour")
        << tenNeighbours() << 2 << "right | V7: V0 V1 V2 V3 V4 V5 V6 V7 V8 V9 V9" << 1 << "Верно 19 из 19 соседей" << "";
    QTest::newRow("lists, three lists written")
        << d << 2 << "empty | V0: V2 V6 | V1: V2 V4 | V2: V0 V1 V4 V5" << 0 << "Верно 8 из 16 соседей"
        << "Список V3: не хватает V5\n"
           "Список V4: не хватает V1, V2, V6\n"
           "Список V5: не хватает V2, V3\n"
           "Список V6: не хватает V0, V4";
    QTest::newRow("lists, empty scores nothing") << d << 2 << "empty" << 0 << "Верно 0 из 16 соседей"
                                                 << "Список V0: не хватает V2, V6\n"
                                                    "Список V1: не хватает V2, V4\n"
                                                    "Список V2: не хватает V0, V1, V4, V5\n"
                                                    "Список V3: не хватает V5\n"
                                                    "Список V4: не хватает V1, V2, V6\n"
                                                    "Список V5: не хватает V2, V3\n"
                                                    "Список V6: не хватает V0, V4";

    // The edge list: the target's edges, as a set, and whatever else the learner wrote.
    QTest::newRow("edges, right") << d << 3 << "0;2 0;6 1;2 1;4 2;4 2;5 3;5 4;6" << 0 << "Верно 8 из 8 рёбер" << "";
    // This is the order in which the default graph lists its edges; the conversion writes them
    // sorted by their lower vertex. The order is remarked on without costing a point.
    QTest::newRow("edges, right in another order")
        << d << 3 << "0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4" << 0 << "Верно 8 из 8 рёбер"
        << "Порядок не такой, как у преобразования (это не ошибка)";
    QTest::newRow("edges, the higher vertex first")
        << d << 3 << "2;0 0;6 1;2 1;4 2;4 2;5 3;5 4;6" << 0 << "Верно 8 из 8 рёбер"
        << "Ребро 2;0 преобразование пишет как 0;2 (это не ошибка)";
    // The seven edges have all moved up a row. They are matched as a set, so only 0;2 is missing,
    // and since those present still follow the conversion's order there is no remark about it.
    QTest::newRow("edges, a missing edge")
        << d << 3 << "0;6 1;2 1;4 2;4 2;5 3;5 4;6" << 0 << "Верно 7 из 8 рёбер" << "Не хватает ребра 0;2";
    QTest::newRow("edges, a wrong edge is one mistake")
        << d << 3 << "0;2 0;6 1;3 1;4 2;4 2;5 3;5 4;6" << 0 << "Верно 7 из 8 рёбер" << "Строка 3: 1;3 вместо 1;2";
    // Two judgements are made independently. 3;4 is paired with the missing 0;2 and costs one, and
    // among the right edges 1;2 comes before 0;6, which brings the remark about the order.
    QTest::newRow("edges, the wrong edge and another order")
        << d << 3 << "1;2 3;4 0;6 1;4 2;4 2;5 3;5 4;6" << 0 << "Верно 7 из 8 рёбер"
        << "Строка 2: 3;4 вместо 0;2\nПорядок не такой, как у преобразования (это не ошибка)";
    QTest::newRow("edges, two wrong edges")
        << d << 3 << "0;3 0;6 1;2 1;4 2;4 2;5 3;6 4;6" << 0 << "Верно 6 из 8 рёбер"
        << "Строка 1: 0;3 вместо 0;2\nСтрока 7: 3;6 вместо 3;5";
    // The table has as many rows as the graph has edges, three, but the conversion writes two
    // because the parallel pair merges. The spare third row is where an extra edge can be written
    // at all.
    QTest::newRow("edges, an extra edge")
        << ParallelGraph << 3 << "0;2 1;3 0;1" << 0 << "Верно 2 из 2 рёбер; лишних: 1" << "Строка 3: лишнее ребро 0;1";
    // Two edges are wrong and one, 1;3, is missing. The first wrong edge is taken as standing for
    // it; the second has nothing left to stand for and becomes the extra.
    QTest::newRow("edges, a wrong edge and an extra one")
        << ParallelGraph << 3 << "0;1 0;2 1;2" << 0 << "Верно 1 из 2 рёбер; лишних: 1"
        << "Строка 1: 0;1 вместо 1;3\nСтрока 3: лишнее ребро 1;2";
    // 2;0 and 0;2 are one edge whichever end is written first, so the second row repeats the
    // first. It is named as the learner wrote it.
    QTest::newRow("edges, a parallel edge written twice")
        << ParallelGraph << 3 << "0;2 2;0 1;3" << 0 << "Верно 2 из 2 рёбер; лишних: 1" << "Строка 2: ребро 2;0 повторяется";
    // With both edges already written nothing is missing that "4;" could stand for, so it is an
    // extra with its own wording. Further down the same "4;" on a list that lacks 4;6 is reported
    // as written in its place.
    QTest::newRow("edges, an unfinished pair beyond the edges")
        << ParallelGraph << 3 << "0;2 1;3 4;" << 0 << "Верно 2 из 2 рёбер; лишних: 1" << "Строка 3: ребро 4; не дописано";
    QTest::newRow("edges, a loop right") << LoopGraph << 3 << "0;2 3;3 3;5" << 0 << "Верно 3 из 3 рёбер" << "";
    QTest::newRow("edges, a loop left out")
        << LoopGraph << 3 << "0;2 3;5" << 0 << "Верно 2 из 3 рёбер" << "Не хватает ребра 3;3";
    QTest::newRow("edges, one edge") << QStringList {"8;9"} << 3 << "8;9" << 0 << "Верно 1 из 1 ребра" << "";
    // The refused item leaves its row empty, so the mistake is a missing edge and not a wrong one.
    QTest::newRow("edges, a vertex beyond V9")
        << d << 3 << "0;2 0;6 1;2 1;4 2;4 2;5 3;5 10;4" << 1 << "Верно 7 из 8 рёбер" << "Не хватает ребра 4;6";
    QTest::newRow("edges, an unfinished pair")
        << d << 3 << "0;2 0;6 1;2 1;4 2;4 2;5 3;5 4;" << 0 << "Верно 7 из 8 рёбер" << "Строка 8: 4; вместо 4;6";
    QTest::newRow("edges, four written")
        << d << 3 << "0;2 0;6 1;2 1;4" << 0 << "Верно 4 из 8 рёбер" << "Не хватает рёбер 2;4, 2;5, 3;5, 4;6";
    QTest::newRow("edges, empty scores nothing") << d << 3 << "" << 0 << "Верно 0 из 8 рёбер"
                                                 << "Не хватает рёбер 0;2, 0;6, 1;2, 1;4, 2;4, 2;5, 3;5, 4;6";
}

void TestConstruction::checkFill()
{
    QFETCH(QStringList, edges);
    QFETCH(int, stage);
    // This local name hides the function fill() for the rest of the test body, so the filling goes
    // through filled().
    QFETCH(QString, fill);
    QFETCH(int, refused);
    QFETCH(QString, score);
    QFETCH(QString, mistakes);

    const Filled f = filled(edges, stage, fill);
    QCOMPARE(f.refused, refused);
    const Verdict v = check(f.target, f.table);
    QCOMPARE(v.stage, stage);
    QCOMPARE(v.scoreWords(), score);
    QCOMPARE(v.lines.join(QLatin1Char('\n')), mistakes);

    // The cells' marks add up to the score: each entry to write is a right
    // cell or a wrong one (missing, or another entry in its place), each
    // extra entry a wrong cell; empty cells where nothing goes count nothing.
    int right = 0;
    // Right and wrong marks are counted afresh from the cells, to be set against the numbers that
    // the verdict reports for itself.
    int wrong = 0;
    for (const CellVerdict &cell : v.cells) {
        // Given can come only from showing the answer, which has not happened here. An
        // EmptyCorrect cell, typed zeros included, must be the one kind that is left out of the
        // count.
        QVERIFY(cell.mark != Mark::Given);
        QCOMPARE(cell.counted, cell.mark != Mark::EmptyCorrect);
        right += cell.mark == Mark::Right;
        wrong += cell.mark == Mark::Wrong;
    }
    QCOMPARE(right, v.right);
    // For the list fill "V3: V5 V7" this is 16 - 16 + 1 = 1, the cell with V7. For "V3: V4" it is
    // 16 - 15 + 0 = 1: the wrong entry and the missing one share a cell and must not be counted
    // twice.
    QCOMPARE(wrong, v.total - v.right + v.extra);
    // All right when every word said is a remark, no mistake.
    bool onlyRemarks = true;
    // Mistakes and remarks in one line are joined by "; " with a space. The space is essential to
    // the split, as edges such as 0;2 contain a semicolon themselves. With no lines at all the
    // flag stays true, as it should for a faultless fill.
    for (const QString &line : v.lines)
        for (const QString &part : line.split(QStringLiteral("; ")))
            onlyRemarks = onlyRemarks && part.endsWith(QStringLiteral("(это не ошибка)"));
    QCOMPARE(v.allRight(), onlyRemarks);
    // The order belongs to the edge list's verdict alone. The comparison ignores case because the
    // remark opens its line with a capital letter there.
    if (stage == 3)
        QCOMPARE(v.orderMatches, !mistakes.contains(QStringLiteral("порядок"), Qt::CaseInsensitive));
}

// Every history graph is run through all four stages, and the row name joins the graph's name with
// the stage number so that a failure points at both.
void TestConstruction::targetIsWhatTheConversionWrites_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("stage");
    for (const testgraphs::NamedGraph &g : testgraphs::historyGraphs())
        for (int stage = 0; stage <= 3; ++stage)
            QTest::addRow("%s, stage %d", g.name, stage) << g.edges << stage;
}

void TestConstruction::targetIsWhatTheConversionWrites()
{
    QFETCH(QStringList, edges);
    QFETCH(int, stage);

    // The target is taken from the window's own state at the stage's start,
    // in the second cycle, which runs on the rebuilt list.
    Conversion c(edges);
    // Clicks run until the first cycle has ended, then until the wanted stage is reached; for
    // stage 0 the second loop does nothing. Both loops have no other exit, so a graph the
    // conversion cannot finish would leave the test running and must not be among the history
    // graphs.
    while (!c.click().cycleEnded) {
    }
    while (c.s.StepStage != stage)
        c.click();
    QCOMPARE(unavailableReason(c.s), QString());
    // The edge count and the source list are recorded before expected() is called and before the
    // stage runs, so later comparisons refer to the moment the target was made.
    const int countE = c.s.CountE;
    const QStringList lbBefore = c.s.lb.items();
    // Working out the target must not move the conversion it is read from. Stage, line and source
    // list are checked straight after, since a state carried forward here would make the
    // comparison below agree for the wrong reason.
    const Target t = expected(c.s);
    QCOMPARE(c.s.StepStage, stage);
    QCOMPARE(c.s.StepLine, 0);
    QCOMPARE(c.s.lb.items(), lbBefore);

    // The real conversion now runs the stage to its end. The last stage closes the cycle, so both
    // flags are watched.
    for (;;) {
        const StepReport r = c.click();
        if (r.stageEnded || r.cycleEnded)
            break;
    }
    QCOMPARE(t.stage, stage);
    QCOMPARE(t.kind, kindOf(stage));
    // The edge list is a list box and not a grid, so its items are compared directly. The table is
    // as long as the edge count, which may exceed the number of items written; such rows must read
    // as empty and not fail.
    if (stage == 3) {
        QCOMPARE(t.items, c.s.lbE.items());
        QCOMPARE(t.area.rows, countE);
        for (int row = 0; row < t.area.rows; ++row)
            QCOMPARE(t.cell(0, row), row < t.items.size() ? t.items.at(row) : QString());
        return;
    }
    // Only the incidence matrix has a width that depends on the graph, one column for each edge.
    // The other two are always as wide as there are vertices. The cells are compared raw, spaces
    // and "no mark" tokens included, because the table is checked against exactly these texts.
    const StringGrid &grid = stage == 0 ? c.s.gridmi : stage == 1 ? c.s.gridms : c.s.gridls;
    QCOMPARE(t.area.cols, stage == 0 ? countE : Vertices);
    QCOMPARE(t.area.rows, Vertices);
    for (int row = t.area.firstRow; row <= t.area.lastRow(); ++row)
        for (int col = t.area.firstCol; col <= t.area.lastCol(); ++col)
            QCOMPARE(t.cell(col, row), grid.Cells(col, row));
}

void TestConstruction::offeredAtStageStartOnly_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("reason");

    // The default graph needs 8, 8, 10 and 9 clicks for its four stages, so 8, 16 and 26 are the
    // starts of stages and 35 is back at stage 0. One click more than a start is already too late.
    const QStringList d = DefaultGraph;
    QStringList many;
    // The loop includes MaxEdges itself and so makes one edge too many, 61 with the limit of 60
    // that the message names. Dropping the first by mid(1) leaves the largest graph still allowed.
    // Pairs repeat, which shows that the limit counts items and not distinct pairs.
    for (int i = 0; i <= MaxEdges; ++i)
        many << edgeitem::make(i % 9, 9);

    QTest::newRow("stage 0 start") << d << 0 << "";
    QTest::newRow("stage 1 start") << d << 8 << "";
    QTest::newRow("stage 2 start") << d << 16 << "";
    QTest::newRow("stage 3 start") << d << 26 << "";
    QTest::newRow("after the restart") << d << 35 << "";
    QTest::newRow("stage 0 under way") << d << 1 << "Построить представление самому можно только в начале этапа.";
    QTest::newRow("stage 2 under way") << d << 17 << "Построить представление самому можно только в начале этапа.";
    QTest::newRow("stage 3 under way") << d << 27 << "Построить представление самому можно только в начале этапа.";
    QTest::newRow("the most edges") << many.mid(1) << 0 << "";
    QTest::newRow("too many edges") << many << 0 << "Построить самому можно граф не больше чем из 60 рёбер, а в этом 61.";
    // A malformed item is named at the start, before the conversion has reached it, since no whole
    // target could be worked out past it.
    QTest::newRow("an item that is not an edge")
        << QStringList {"0;2", "a;2"} << 0 << "Элемент «a;2» — не ребро: преобразование на нём остановится.";
}

void TestConstruction::offeredAtStageStartOnly()
{
    QFETCH(QStringList, edges);
    QFETCH(int, clicks);
    QFETCH(QString, reason);

    Conversion c(edges);
    for (int i = 0; i < clicks; ++i)
        c.click();
    QCOMPARE(unavailableReason(c.s), reason);
}

// Two results are checked for an action: whether it was taken and what the cell shows afterwards.
// They are independent. A separator is taken and changes nothing, and a refused key must leave the
// old text standing.
void TestConstruction::clicksAndKeysPutValuesOfTheKind_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action"); // "click", "Delete", "Backspace" or the text typed
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("text"); // what the cell shows after

    QTest::newRow("incidence, click marks 1") << 0 << 1 << 1 << "" << "click" << true << " 1";
    QTest::newRow("incidence, click takes 1 away") << 0 << 1 << 1 << " 1" << "click" << true << "";
    // A typed 0 counts as "no mark" for the click, so the click sets a 1 instead of emptying the
    // cell as it does on a 1.
    QTest::newRow("incidence, click on 0 marks 1") << 0 << 1 << 1 << " 0" << "click" << true << " 1";
    QTest::newRow("incidence, key 1") << 0 << 3 << 4 << "" << "1" << true << " 1";
    QTest::newRow("incidence, key 0 over 1") << 0 << 3 << 4 << " 1" << "0" << true << " 0";
    QTest::newRow("incidence, key x refused") << 0 << 3 << 4 << " 1" << "x" << false << " 1";
    QTest::newRow("incidence, Delete") << 0 << 3 << 4 << " 1" << "Delete" << true << "";
    QTest::newRow("incidence, beyond the last edge") << 0 << 9 << 1 << "" << "click" << false << "";
    QTest::newRow("adjacency, click marks X") << 1 << 2 << 5 << "" << "click" << true << " X";
    QTest::newRow("adjacency, click takes X away") << 1 << 2 << 5 << " X" << "click" << true << "";
    QTest::newRow("adjacency, key x") << 1 << 2 << 5 << "" << "x" << true << " X";
    QTest::newRow("adjacency, key X") << 1 << 2 << 5 << "" << "X" << true << " X";
    // The Cyrillic letters look like X, and "ч" is what the X key gives on a Russian layout. All
    // of them are taken so that the learner need not switch the keyboard.
    QTest::newRow("adjacency, Cyrillic х") << 1 << 2 << 5 << "" << "х" << true << " X";
    QTest::newRow("adjacency, Cyrillic Х") << 1 << 2 << 5 << "" << "Х" << true << " X";
    QTest::newRow("adjacency, the X key on a Russian layout") << 1 << 2 << 5 << "" << "ч" << true << " X";
    QTest::newRow("adjacency, key 1 refused") << 1 << 2 << 5 << "" << "1" << false << "";
    // A diagonal cell with no entry shows O and not an empty text. Delete there is taken although
    // there was nothing to remove, and taking a loop's X away brings the O back.
    QTest::newRow("adjacency, the diagonal shows O") << 1 << 4 << 4 << "" << "Delete" << true << " O";
    QTest::newRow("adjacency, a loop on the diagonal") << 1 << 4 << 4 << "" << "click" << true << " X";
    QTest::newRow("adjacency, the loop taken away") << 1 << 4 << 4 << " X" << "Backspace" << true << " O";
    // Clicks walk a list cell through V0 to V9 and then to empty, so the next click would start
    // over at V0.
    QTest::newRow("lists, click starts at V0") << 2 << 1 << 3 << "" << "click" << true << "V0";
    QTest::newRow("lists, click goes on") << 2 << 1 << 3 << "V3" << "click" << true << "V4";
    QTest::newRow("lists, click after V9 empties") << 2 << 1 << 3 << "V9" << "click" << true << "";
    QTest::newRow("lists, a digit") << 2 << 10 << 9 << "V3" << "7" << true << "V7";
    // The letter is accepted and waits for nothing: the cell keeps V3 until a digit comes. This is
    // what lets "V2" be typed in full with the same result as "2".
    QTest::newRow("lists, V typed before the digit") << 2 << 2 << 0 << "V3" << "V" << true << "V3";
    QTest::newRow("lists, Cyrillic В typed before the digit") << 2 << 2 << 0 << "" << "в" << true << "";
    QTest::newRow("lists, a letter refused") << 2 << 2 << 0 << "V3" << "x" << false << "V3";
    QTest::newRow("lists, Backspace") << 2 << 2 << 0 << "V3" << "Backspace" << true << "";
    QTest::newRow("lists, no eleventh place") << 2 << 11 << 0 << "" << "3" << false << "";
    QTest::newRow("edges, click refused") << 3 << 0 << 0 << "" << "click" << false << "";
    QTest::newRow("edges, the first vertex") << 3 << 0 << 0 << "" << "3" << true << "3;";
    QTest::newRow("edges, the separator typed") << 3 << 0 << 0 << "3;" << ";" << true << "3;";
    QTest::newRow("edges, the second vertex") << 3 << 0 << 0 << "3;" << "4" << true << "3;4";
    // A full pair has no room for a third digit, so the digit becomes the first vertex of a new
    // pair and the old one is dropped: 3;1 followed by 0 gives "0;".
    QTest::newRow("edges, a digit on a full pair starts it over") << 3 << 0 << 0 << "3;1" << "0" << true << "0;";
    // A space is taken even on an empty row, so that pairs may be typed with spaces between them.
    // A semicolon on an empty row is refused further down, as there is no first vertex for it to
    // follow.
    QTest::newRow("edges, a space on an empty row separates") << 3 << 0 << 1 << "" << " " << true << "";
    QTest::newRow("lists, a comma separates") << 2 << 2 << 0 << "V3" << "," << true << "V3";
    QTest::newRow("incidence, a space separates") << 0 << 3 << 4 << " 1" << " " << true << " 1";
    QTest::newRow("edges, no separator first") << 3 << 0 << 0 << "" << ";" << false << "";
    QTest::newRow("edges, Delete") << 3 << 0 << 0 << "3;4" << "Delete" << true << "";
    QTest::newRow("edges, no row beyond the list") << 3 << 0 << 8 << "" << "3" << false << "";
}

void TestConstruction::clicksAndKeysPutValuesOfTheKind()
{
    QFETCH(int, stage);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(bool, taken);
    QFETCH(QString, text);

    // Every row starts on a fresh table of the default graph: eight edges, hence eight incidence
    // columns and eight rows, 0 to 7, in the edge list. The starting value has to be accepted,
    // otherwise the action would be tried on the wrong cell contents.
    LearnerTable table(expected(DefaultGraph, stage));
    if (!start.isEmpty())
        QVERIFY(table.setValue(col, row, start));
    bool result = false;
    if (action == QLatin1String("click"))
        result = table.click(col, row);
    else if (action == QLatin1String("Delete"))
        result = table.keyPress(col, row, Qt::Key_Delete, QString()).taken;
    else if (action == QLatin1String("Backspace"))
        result = table.keyPress(col, row, Qt::Key_Backspace, QString()).taken;
    else
        result = table.keyPress(col, row, 0, action).taken;
    QCOMPARE(result, taken);
    QCOMPARE(table.text(col, row), text);
}

namespace {

// "1,1= 1|2,1=V2": cells of a table as "col,row=text", text as the cell shows it.
QVector<std::pair<QPoint, QString>> cellsOf(const QString &text)
{
    // The point holds the column in x and the row in y. The text after "=" is not trimmed, since "
    // 1" with its space is what the cell shows, and nothing after "=" means an empty cell. An
    // empty input gives no cells.
    QVector<std::pair<QPoint, QString>> cells;
    for (const QString &cell : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString place = cell.section(QLatin1Char('='), 0, 0);
        cells.append({QPoint(place.section(QLatin1Char(','), 0, 0).toInt(), place.section(QLatin1Char(','), 1).toInt()),
                      cell.section(QLatin1Char('='), 1)});
    }
    return cells;
}

} // namespace

// The rows fix where the keys go after each entry. The matrices run on into the next row, a
// vertex's list stops at its own end, and the edge list moves down only once a pair is complete.
void TestConstruction::typingMovesOn_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("before"); // cells filled first
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("keys"); // typed one by one; "<" is Backspace, "#" Delete
    QTest::addColumn<QString>("after");
    QTest::addColumn<QPoint>("at"); // where the keys go on

    QTest::newRow("incidence, digits go along the row") << 0 << "" << QPoint(1, 1) << "101"
                                                        << "1,1= 1|2,1= 0|3,1= 1" << QPoint(4, 1);
    // The first 1 has already moved the keys on, so the space after it must not skip a cell. The
    // comma and space together are just as harmless.
    QTest::newRow("incidence, spaces and commas separate") << 0 << "" << QPoint(1, 1) << "1 0, 1"
                                                           << "1,1= 1|2,1= 0|3,1= 1" << QPoint(4, 1);
    // From column 8 of row 1 the keys go to column 1 of row 2, over the heading column, and the
    // second 1 takes them to column 2.
    QTest::newRow("incidence, the last column goes on in the next row") << 0 << "" << QPoint(8, 1) << "11"
                                                                        << "8,1= 1|1,2= 1" << QPoint(2, 2);
    // There is no cell to go on to, so the keys stay and the 0 overwrites the 1 just typed.
    QTest::newRow("incidence, the last cell keeps the keys") << 0 << "" << QPoint(8, 10) << "10"
                                                             << "8,10= 0" << QPoint(8, 10);
    QTest::newRow("incidence, a refused key stays") << 0 << "" << QPoint(3, 2) << "x" << "3,2=" << QPoint(3, 2);
    QTest::newRow("incidence, typed over a filled cell") << 0 << "1,1= 1" << QPoint(1, 1) << "0"
                                                         << "1,1= 0" << QPoint(2, 1);
    QTest::newRow("incidence, Delete stays") << 0 << "1,1= 1" << QPoint(1, 1) << "#" << "1,1=" << QPoint(1, 1);
    // The cell under the keys is empty, so Backspace steps back to the previous cell, here the end
    // of the row above, and empties it. Delete in the row before this one clears in place and does
    // not move.
    QTest::newRow("incidence, Backspace goes back over a row's start") << 0 << "8,1= 1" << QPoint(1, 2) << "<"
                                                                      << "8,1=" << QPoint(8, 1);
    QTest::newRow("adjacency, X moves on") << 1 << "" << QPoint(2, 1) << "xх" << "2,1= X|3,1= X" << QPoint(4, 1);
    QTest::newRow("lists, «2 6» is V2 and V6") << 2 << "" << QPoint(1, 0) << "2 6" << "1,0=V2|2,0=V6|3,0="
                                               << QPoint(3, 0);
    QTest::newRow("lists, «26» too") << 2 << "" << QPoint(1, 0) << "26" << "1,0=V2|2,0=V6" << QPoint(3, 0);
    QTest::newRow("lists, «V2, V6» too") << 2 << "" << QPoint(1, 0) << "V2, V6" << "1,0=V2|2,0=V6" << QPoint(3, 0);
    // The next list belongs to another vertex, so the keys do not run on into it: 4 is written at
    // place 10, stays there, and 5 replaces it.
    QTest::newRow("lists, a list ends at its row's end") << 2 << "" << QPoint(10, 3) << "45" << "10,3=V5|1,4="
                                                         << QPoint(10, 3);
    QTest::newRow("lists, typed over a filled place") << 2 << "1,0=V5" << QPoint(1, 0) << "2" << "1,0=V2"
                                                      << QPoint(2, 0);
    QTest::newRow("lists, Backspace takes a typo back") << 2 << "" << QPoint(1, 0) << "3<2" << "1,0=V2|2,0="
                                                        << QPoint(2, 0);
    // The first 0 gives "0;" and keeps the keys on the row, the 2 completes 0;2 and moves them
    // down, and the space between the pairs is swallowed on the empty second row.
    QTest::newRow("edges, «0 2 0 6» is two rows") << 3 << "" << QPoint(0, 0) << "0 2 0 6" << "0,0=0;2|0,1=0;6|0,2="
                                                  << QPoint(0, 2);
    QTest::newRow("edges, «0;2,1-4» too") << 3 << "" << QPoint(0, 0) << "0;2,1-4" << "0,0=0;2|0,1=1;4"
                                          << QPoint(0, 2);
    QTest::newRow("edges, the first vertex stays") << 3 << "" << QPoint(0, 0) << "0" << "0,0=0;" << QPoint(0, 0);
    QTest::newRow("edges, typed over a filled row") << 3 << "0,0=3;4" << QPoint(0, 0) << "13" << "0,0=1;3"
                                                    << QPoint(0, 1);
    QTest::newRow("edges, the last row keeps the keys") << 3 << "" << QPoint(0, 7) << "46" << "0,7=4;6"
                                                        << QPoint(0, 7);
    // After 0;2 the keys are on the empty second row. Backspace returns to the first and removes
    // the whole pair, not just its second vertex, so 1 and 3 then make 1;3 there.
    QTest::newRow("edges, Backspace takes a pair back") << 3 << "" << QPoint(0, 0) << "02<13" << "0,0=1;3|0,1="
                                                        << QPoint(0, 1);
}

void TestConstruction::typingMovesOn()
{
    QFETCH(int, stage);
    QFETCH(QString, before);
    QFETCH(QPoint, start);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(QPoint, at);

    LearnerTable table(expected(DefaultGraph, stage));
    for (const auto &cell : cellsOf(before))
        QVERIFY(table.setValue(cell.first.x(), cell.first.y(), cell.second));
    QPoint place = start;
    for (QChar key : keys) {
        const int code = key == QLatin1Char('<') ? Qt::Key_Backspace : key == QLatin1Char('#') ? Qt::Key_Delete : 0;
        const LearnerTable::Entry entry = table.keyPress(place.x(), place.y(), code, code ? QString() : QString(key));
        // The table does not remember a current cell: it returns the one to go on to and the
        // caller keeps it. A refused key leaves the place alone, so the next key is tried on the
        // same cell.
        if (entry.taken)
            place = QPoint(entry.col, entry.row);
    }
    for (const auto &cell : cellsOf(after))
        QCOMPARE(table.text(cell.first.x(), cell.first.y()), cell.second);
    QCOMPARE(place, at);
}

// The score after showing the answer still counts just what the learner earned, with the entries
// filled in for him reported apart as "показано". Extras that are merely removed are not reported
// as shown.
void TestConstruction::showAnswerFillsWhatIsWrong_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("score"); // after «Показать ответ»

    const QStringList d = DefaultGraph;
    // Three cells are wrong. The 1s at V2 E1 and V3 E5 are filled in and make "показано: 2"; the
    // extra 1 at V3 E1 is simply taken out. The learner keeps his 14.
    QTest::newRow("incidence") << d << 0 << "right | V2 E1= | V3 E1=1 | V3 E5=0" << "Верно 14 из 16 единиц, показано: 2";
    QTest::newRow("adjacency, a loop") << LoopGraph << 1 << "right | V3 V3= | V5 V5=X"
                                       << "Верно 4 из 5 крестиков X, показано: 1";
    QTest::newRow("lists, out of order") << d << 2 << "right | V2: V0 V4 V1 V5" << "Верно 16 из 16 соседей";
    QTest::newRow("lists, a wrong and an extra neighbour") << d << 2 << "right | V3: V4 V7"
                                                           << "Верно 15 из 16 соседей, показано: 1";
    QTest::newRow("lists, empty") << d << 2 << "empty" << "Верно 0 из 16 соседей, показано: 16";
    QTest::newRow("edges, extra and missing")
        << d << 3 << "1;2 3;4 0;6 1;4 2;4 2;5 3;5 4;" << "Верно 6 из 8 рёбер, показано: 2";
    // Both edges were already written and only the repeat goes, so nothing has been shown and the
    // score stays whole.
    QTest::newRow("edges, a repeat taken out") << ParallelGraph << 3 << "0;2 2;0 1;3" << "Верно 2 из 2 рёбер";
    QTest::newRow("edges, empty") << d << 3 << "" << "Верно 0 из 8 рёбер, показано: 8";
}

void TestConstruction::showAnswerFillsWhatIsWrong()
{
    QFETCH(QStringList, edges);
    QFETCH(int, stage);
    QFETCH(QString, fill);
    QFETCH(QString, score);

    // Not const, since showAnswer() changes the table. The verdict from before is kept to tell
    // afterwards which cells were allowed to change.
    Filled f = filled(edges, stage, fill);
    const Verdict before = check(f.target, f.table);
    const Verdict after = showAnswer(f.target, f.table);
    QCOMPARE(after.scoreWords(), score);
    // Complete covers shown entries as well as earned ones: 14 earned and 2 shown fill all 16. The
    // lines that may remain are remarks, as in the list that was correct but out of order.
    QVERIFY(after.complete());
    for (const QString &line : after.lines)
        QVERIFY2(line.endsWith(QStringLiteral("(это не ошибка)")), qPrintable(line));
    // What the learner had right stays his, and so do the empty cells where
    // nothing goes; only the wrong cells take the answer.
    const Area &area = f.target.area;
    for (int row = area.firstRow; row <= area.lastRow(); ++row) {
        for (int col = area.firstCol; col <= area.lastCol(); ++col) {
            const bool wasWrong = before.mark(col, row) == Mark::Wrong;
            if (!wasWrong)
                QCOMPARE(after.mark(col, row), before.mark(col, row));
            // A cell is given exactly when it was wrong, and that includes a cell whose extra
            // entry was removed and which is now empty.
            QCOMPARE(f.table.isGiven(col, row), wasWrong);
        }
    }
    // An ordinary check afterwards must give the same score: the table itself remembers which
    // cells were given, so checking again cannot turn them into earned ones.
    QCOMPARE(check(f.target, f.table).scoreWords(), score);

    // A given entry taken out is missing again, and its cell stays given: a
    // shown answer is never earned.
    for (int row = area.firstRow; row <= area.lastRow(); ++row) {
        for (int col = area.firstCol; col <= area.lastCol(); ++col) {
            // Given cells that are now empty are passed over, because clearing them would change
            // nothing to be measured. One filled cell is enough and the test returns after it.
            // Rows where nothing was filled in, such as the list out of order, run through without
            // reaching this part.
            if (!f.table.isGiven(col, row) || markOf(f.table.value(col, row)).isEmpty())
                continue;
            QVERIFY(f.table.clear(col, row));
            const Verdict changed = check(f.target, f.table);
            // The removed entry leaves the shown count and does not touch the earned one.
            QCOMPARE(changed.given, after.given - 1);
            QCOMPARE(changed.right, after.right);
            QVERIFY(!changed.complete());
            QVERIFY(f.table.isGiven(col, row));
            return;
        }
    }
}

// Columns and rows are the table's own, so V3 in a matrix is row 4 and in the lists row 3. The
// spoken row of the edge list counts from 1, so row 5 is "Строка 6".
void TestConstruction::cellDescriptions_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("description");

    const QStringList d = DefaultGraph;
    // One fill serves four rows: in column E1 it has an extra 1 at V3, a missing one at V2, an
    // untouched one at V0 and a typed 0 at V1.
    const QString wrongRow = QStringLiteral("right | V2 E1= | V3 E1=1 | V1 E1=0");
    QTest::newRow("incidence, extra") << d << 0 << wrongRow << 1 << 4 << "V3, E1: 1 — лишняя";
    QTest::newRow("incidence, missing") << d << 0 << wrongRow << 1 << 3 << "V2, E1: пусто — не хватает 1";
    QTest::newRow("incidence, right") << d << 0 << wrongRow << 1 << 1 << "V0, E1: 1 — верно";
    QTest::newRow("incidence, a typed 0") << d << 0 << wrongRow << 1 << 2 << "V1, E1: 0 — верно";
    QTest::newRow("adjacency, extra") << d << 1 << "right | V3 V4=X" << 5 << 4 << "V3, V4: X — лишний";
    QTest::newRow("adjacency, the diagonal") << d << 1 << "right" << 1 << 1 << "V0, V0: O — верно";
    QTest::newRow("adjacency, a loop missing") << LoopGraph << 1 << "right | V3 V3=" << 4 << 4 << "V3, V3: O — не хватает X";
    QTest::newRow("lists, in place of another") << d << 2 << "right | V3: V4" << 1 << 3
                                                << "Список V3, место 1: V4 — вместо V5";
    // The list should have four entries and three are written, so the missing V5 is attached to
    // the first empty place. Place 5 of a complete list, two rows down, has nothing due and gets
    // no verdict after "пусто".
    QTest::newRow("lists, missing") << d << 2 << "right | V2: V0 V1 V4" << 4 << 2
                                    << "Список V2, место 4: пусто — не хватает V5";
    QTest::newRow("lists, extra") << d << 2 << "right | V3: V5 V7" << 2 << 3 << "Список V3, место 2: V7 — лишняя";
    QTest::newRow("lists, beyond the list") << d << 2 << "right" << 5 << 2 << "Список V2, место 5: пусто";
    QTest::newRow("edges, in place of another") << d << 3 << "3;4 0;6" << 0 << 0 << "Строка 1: 3;4 — вместо 0;2";
    QTest::newRow("edges, extra") << ParallelGraph << 3 << "0;2 1;3 0;1" << 0 << 2 << "Строка 3: 0;1 — лишнее ребро";
    QTest::newRow("edges, a repeat") << ParallelGraph << 3 << "0;2 2;0 1;3" << 0 << 1 << "Строка 2: 2;0 — повтор";
    QTest::newRow("edges, unfinished") << ParallelGraph << 3 << "0;2 1;3 4;" << 0 << 2 << "Строка 3: 4; — не дописано";
    // With only 0;2 written, seven edges are missing and go to the empty rows in the conversion's
    // order: 0;6, 1;2, 1;4, 2;4 and then 2;5 on row 5.
    QTest::newRow("edges, an empty row for a missing edge") << d << 3 << "0;2" << 0 << 5
                                                            << "Строка 6: пусто — не хватает 2;5";
    QTest::newRow("edges, an empty row") << ParallelGraph << 3 << "0;2 1;3" << 0 << 2 << "Строка 3: пусто";
}

void TestConstruction::cellDescriptions()
{
    QFETCH(QStringList, edges);
    QFETCH(int, stage);
    QFETCH(QString, fill);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, description);

    Filled f = filled(edges, stage, fill);
    QCOMPARE(describeCell(check(f.target, f.table), f.table, col, row), description);
    showAnswer(f.target, f.table);
    // Cells that were right, or where nothing was due, are not given and are skipped. For the
    // others the word for a shown cell replaces the verdict described before, even if the cell has
    // just been emptied.
    if (f.table.isGiven(col, row))
        QVERIFY(describeCell(check(f.target, f.table), f.table, col, row).endsWith(QStringLiteral(" — показано")));
}

// The noun follows the total alone, by the Russian rule after "из": singular when the number ends
// in 1 but not in 11. So 1, 21, 31 and 101 take "единицы" or its like, while 2, 11, 16 and 111
// take the plural.
void TestConstruction::countWordsAgreeWithTheNumber_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("words");

    // The kinds travel through the table as plain ints and are cast back to Kind in the test body.
    const int incidence = int(Kind::Incidence);
    const int adjacency = int(Kind::Adjacency);
    const int lists = int(Kind::Lists);
    const int edges = int(Kind::Edges);
    QTest::newRow("1 one") << 1 << incidence << "Верно 1 из 1 единицы";
    QTest::newRow("2 ones") << 2 << incidence << "Верно 1 из 2 единиц";
    QTest::newRow("11 ones") << 11 << incidence << "Верно 1 из 11 единиц";
    QTest::newRow("16 ones") << 16 << incidence << "Верно 1 из 16 единиц";
    QTest::newRow("21 ones") << 21 << incidence << "Верно 1 из 21 единицы";
    QTest::newRow("101 ones") << 101 << incidence << "Верно 1 из 101 единицы";
    QTest::newRow("111 ones") << 111 << incidence << "Верно 1 из 111 единиц";
    QTest::newRow("1 X") << 1 << adjacency << "Верно 1 из 1 крестика X";
    QTest::newRow("16 X") << 16 << adjacency << "Верно 1 из 16 крестиков X";
    QTest::newRow("31 X") << 31 << adjacency << "Верно 1 из 31 крестика X";
    QTest::newRow("1 neighbour") << 1 << lists << "Верно 1 из 1 соседа";
    QTest::newRow("5 neighbours") << 5 << lists << "Верно 1 из 5 соседей";
    QTest::newRow("21 neighbours") << 21 << lists << "Верно 1 из 21 соседа";
    QTest::newRow("1 edge") << 1 << edges << "Верно 1 из 1 ребра";
    QTest::newRow("3 edges") << 3 << edges << "Верно 1 из 3 рёбер";
    QTest::newRow("31 edges") << 31 << edges << "Верно 1 из 31 ребра";
    QTest::newRow("11 edges") << 11 << edges << "Верно 1 из 11 рёбер";
}

void TestConstruction::countWordsAgreeWithTheNumber()
{
    QFETCH(int, total);
    QFETCH(int, kind);
    QFETCH(QString, words);
    QCOMPARE(countWords(1, total, Kind(kind)), words);
}

// The summary reports the latest result of each stage and adds the first one when it took more
// than one check. "С первой попытки" and its like are said only when all is right with no extras.
void TestConstruction::attemptsSummary_data()
{
    // Events "c1 12/16" (a check of stage 1: 12 right of 16), "c2 14/16+1"
    // (and one extra), "h3 6/8" (the answer shown at stage 3, 6 of 8
    // earned), "reset" (a new cycle).
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("summary");

    QTest::newRow("nothing built") << "" << "";
    QTest::newRow("right at once") << "c0 16/16" << "Матрица инцидентности: 16 из 16 единиц, с первой попытки.";
    QTest::newRow("right at the second try")
        << "c0 14/16, c0 16/16" << "Матрица инцидентности: 16 из 16 единиц, со второй попытки, в первой 14 из 16.";
    QTest::newRow("right at the third try")
        << "c1 12/16, c1 14/16, c1 16/16"
        << "Матрица смежности: 16 из 16 крестиков X, с третьей попытки, в первой 12 из 16.";
    // The second and third tries are spelled out as words; the eleventh is written with a number.
    QTest::newRow("right at the eleventh try")
        << "c2 9/16, c2 9/16, c2 9/16, c2 9/16, c2 9/16, c2 9/16, c2 9/16, c2 9/16, c2 9/16, c2 9/16, c2 16/16"
        << "Списки смежности: 16 из 16 соседей, с 11-й попытки, в первой 9 из 16.";
    QTest::newRow("one check, not all right") << "c1 15/16" << "Матрица смежности: 15 из 16 крестиков X.";
    QTest::newRow("all there but an extra one is not all right")
        << "c1 16/16+1" << "Матрица смежности: 16 из 16 крестиков X (лишних: 1).";
    QTest::newRow("an extra one taken out")
        << "c2 16/16+2, c2 16/16" << "Списки смежности: 16 из 16 соседей, со второй попытки, в первой 16 из 16 (лишних: 2).";
    QTest::newRow("two checks, not all right") << "c2 10/16+3, c2 14/16+1"
                                               << "Списки смежности: 14 из 16 соседей (лишних: 1), попыток: 2, "
                                                  "в первой 10 из 16 (лишних: 3).";
    // Once the answer has been shown, "с подсказкой" takes the place of the number of tries, while
    // the first check is still recalled.
    QTest::newRow("answer shown after a check") << "c3 6/8+1, h3 6/8"
                                                << "Список рёбер: 6 из 8 рёбер, с подсказкой, в первой 6 из 8 (лишних: 1).";
    QTest::newRow("answer shown at once") << "h0 0/16" << "Матрица инцидентности: 0 из 16 единиц, с подсказкой.";
    // The stages are joined into one sentence: just the first name is capitalised, "; " stands
    // between them and a full stop ends it.
    QTest::newRow("every stage") << "c0 16/16, c1 15/16, c2 9/16, c2 16/16, h3 4/8"
                                 << "Матрица инцидентности: 16 из 16 единиц, с первой попытки; матрица смежности: 15 из 16 "
                                    "крестиков X; списки смежности: 16 из 16 соседей, со второй попытки, в первой 9 из 16; "
                                    "список рёбер: 4 из 8 рёбер, с подсказкой.";
    QTest::newRow("a new cycle forgets") << "c0 7/16, reset, c1 16/16"
                                         << "Матрица смежности: 16 из 16 крестиков X, с первой попытки.";
}

void TestConstruction::attemptsSummary()
{
    QFETCH(QString, events);
    QFETCH(QString, summary);

    Attempts attempts;
    for (const QString &event : events.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (event == QLatin1String("reset")) {
            attempts.reset();
            continue;
        }
        // The verdict is built by hand with no table behind it, so the tally is tested by itself.
        // It sets the stage, the kind and the four counts.
        Verdict v;
        v.stage = event.mid(1, 1).toInt();
        v.kind = kindOf(v.stage);
        // Three characters of prefix, "c2 ", are skipped and the part after "+" is cut off, so "c2
        // 14/16+1" leaves "14/16".
        const QString score = event.mid(3).section(QLatin1Char('+'), 0, 0);
        v.right = score.section(QLatin1Char('/'), 0, 0).toInt();
        v.total = score.section(QLatin1Char('/'), 1).toInt();
        // Without a "+" the section is empty and toInt() gives 0, meaning no extras.
        v.extra = event.section(QLatin1Char('+'), 1).toInt();
        // Showing the answer fills in whatever was not earned, so "h3 6/8" has 2 given entries; a
        // plain check has none.
        v.given = event.at(0) == QLatin1Char('h') ? v.total - v.right : 0;
        if (event.at(0) == QLatin1Char('h'))
            attempts.answerShown(v);
        else
            attempts.checked(v);
    }
    QCOMPARE(attempts.summary(), summary);
}

// This main creates a QCoreApplication with no window system, so the test runs without a display.
// Anything that needs widgets or a GUI application cannot be tested from here.
QTEST_GUILESS_MAIN(TestConstruction)
#include "tst_construction.moc"
