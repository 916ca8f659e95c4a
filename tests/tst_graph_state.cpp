// The window's graph state without a window: the cell store, the lists, the
// state after creation and the three clearing operations.
#include "views/failures.h"
#include "views/graph_state.h"
#include "views/undo_log.h"
#include "editing/edge_editor.h"

#include <QSignalSpy>
#include <QtTest>

// The test functions share no state: each builds its own grid, list or GraphState, so they can run
// alone or in any order. Cells are addressed column first throughout, with column 0 and, where
// there is one, row 0 holding the headers.
class TestGraphState : public QObject
{
    Q_OBJECT

private slots:
    void cellStoreKeepsTextsAnywhere_data();
    void cellStoreKeepsTextsAnywhere();
    void changingColCountKeepsTexts();
    void modelShowsHeadersAsSections();
    void listFailsOutsideItsIndexes_data();
    void listFailsOutsideItsIndexes();
    void deletingTheSelectedItemLeavesNoneSelected();
    void listKeepsEveryTextExactly_data();
    void listKeepsEveryTextExactly();
    void stateAfterCreation();
    void clearMatrixIncedKeepsEdgeHeaders();
    void edgeHeadersReadAsWrittenOnes();
    void clearMatrixOfVRestoresDiagonal();
    void clearListsSmRemovesTenthEntry();
};

void TestGraphState::cellStoreKeepsTextsAnywhere_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("data cell") << 3 << 4 << " 1";
    QTest::newRow("header cell") << 0 << 0 << "V9";
    // The grid under test has 5 columns and 11 rows, so its own indexes end at column 4 and row
    // 10. The next three rows lie outside them and must be stored all the same.
    QTest::newRow("column beyond ColCount") << 10 << 2 << "V7";
    QTest::newRow("row beyond RowCount") << 2 << 11 << " X";
    QTest::newRow("far beyond both") << 5000 << 300 << "E5000";
    QTest::newRow("longer than a short token") << 1 << 1 << "E1234567890123456";
    QTest::newRow("not Latin-1") << 2 << 2 << "Вершина";
}

void TestGraphState::cellStoreKeepsTextsAnywhere()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);
    // The arguments are columns, rows, header columns and header rows.
    StringGrid grid(5, 11, 1, 1);
    QCOMPARE(grid.Cells(col, row), QString());
    grid.setCell(col, row, text);
    QCOMPARE(grid.Cells(col, row), text);
    // Neighbours stay empty, and overwriting with a short text replaces a long one.
    QCOMPARE(grid.Cells(col + 1, row), QString());
    QCOMPARE(grid.Cells(col, row + 1), QString());
    grid.setCell(col, row, QStringLiteral(" 0"));
    QCOMPARE(grid.Cells(col, row), QStringLiteral(" 0"));
    // Writing an empty text makes the cell read like one that was not written.
    grid.setCell(col, row, QString());
    QCOMPARE(grid.Cells(col, row), QString());
}

void TestGraphState::changingColCountKeepsTexts()
{
    StringGrid grid(5, 11, 1, 1);
    grid.setCell(4, 3, QStringLiteral(" 1"));
    // Column 8 is outside the grid from the start, while column 4 drops out only when the count
    // falls to 3. Both texts must still be there when the count grows to 12.
    grid.setCell(8, 0, QStringLiteral("E8"));
    grid.setColCount(3);
    QCOMPARE(grid.ColCount(), 3);
    // The model leaves the header column out: a ColCount of 3 shows 2 columns, and 12 shows 11.
    QCOMPARE(grid.columnCount(), 2);
    QCOMPARE(grid.Cells(4, 3), QStringLiteral(" 1"));
    grid.setColCount(12);
    QCOMPARE(grid.columnCount(), 11);
    QCOMPARE(grid.Cells(4, 3), QStringLiteral(" 1"));
    QCOMPARE(grid.Cells(8, 0), QStringLiteral("E8"));
}

void TestGraphState::modelShowsHeadersAsSections()
{
    StringGrid grid(11, 11, 1, 1);
    grid.setCell(3, 0, QStringLiteral("V2"));
    grid.setCell(0, 5, QStringLiteral("V4"));
    grid.setCell(3, 5, QStringLiteral(" X"));
    QCOMPARE(grid.rowCount(), 10);
    QCOMPARE(grid.columnCount(), 10);
    // Sections and model indexes are one less than the cell's: section 2 is column 3. Note that
    // index() takes the row first, so index(4, 2) is the cell at column 3, row 5.
    QCOMPARE(grid.headerData(2, Qt::Horizontal).toString(), QStringLiteral("V2"));
    QCOMPARE(grid.headerData(4, Qt::Vertical).toString(), QStringLiteral("V4"));
    QCOMPARE(grid.data(grid.index(4, 2)).toString(), QStringLiteral(" X"));

    // Attached after the first writes, so only the writes below are counted.
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    grid.setCell(3, 5, QStringLiteral(" O"));
    QCOMPARE(changed.count(), 1);
    grid.setCell(20, 5, QStringLiteral(" O")); // beyond the shown cells
    QCOMPARE(changed.count(), 1);

    // With no header row, row 0 is data: all 10 rows are shown, model row 0 is cell row 0, and the
    // horizontal header has nothing to give.
    StringGrid lists(10, 10, 1, 0);
    lists.setCell(0, 0, QStringLiteral("V0"));
    lists.setCell(1, 0, QStringLiteral("V3"));
    QCOMPARE(lists.rowCount(), 10);
    QCOMPARE(lists.headerData(0, Qt::Vertical).toString(), QStringLiteral("V0"));
    QCOMPARE(lists.data(lists.index(0, 0)).toString(), QStringLiteral("V3"));
    QVERIFY(!lists.headerData(0, Qt::Horizontal).isValid());
}

void TestGraphState::listFailsOutsideItsIndexes_data()
{
    QTest::addColumn<int>("index");
    // The default list has 8 edges at indexes 0 to 7, so 8 is the first that must fail.
    QTest::newRow("one past the end") << 8;
    QTest::newRow("negative") << -1;
    QTest::newRow("far past the end") << 1000;
}

void TestGraphState::listFailsOutsideItsIndexes()
{
    QFETCH(int, index);
    ListBox list;
    list.setItems(GraphState::defaultEdges());
    QCOMPARE(list.Items(7), QStringLiteral("2;4"));
    try {
        list.Items(index);
        // Reached only if the read returned. Without it a list that quietly gave back some text
        // would pass.
        QFAIL("reading outside the list did not fail");
    } catch (const OperationFailure &failure) {
        // The message names the index asked for, -1 included.
        QCOMPARE(failure.message(), QStringLiteral("List index out of bounds (%1)").arg(index));
    }
}

void TestGraphState::deletingTheSelectedItemLeavesNoneSelected()
{
    ListBox list;
    list.setItems(GraphState::defaultEdges());
    QCOMPARE(list.ItemIndex(), -1);
    list.DeleteSelected(); // nothing selected: nothing happens
    QCOMPARE(list.Count(), 8);
    list.setItemIndex(2);
    QCOMPARE(list.ItemIndex(), 2);
    list.DeleteSelected();
    // Index 2 held 1;2. The edges after it move up, so 2;5 now stands at 2, but it does not
    // inherit the selection, and a second delete would do nothing.
    QCOMPARE(list.items(), QStringList({"0;2", "0;6", "2;5", "3;5", "4;6", "1;4", "2;4"}));
    QCOMPARE(list.ItemIndex(), -1);
}

void TestGraphState::listKeepsEveryTextExactly_data()
{
    QTest::addColumn<QStringList>("texts");
    // Holds a repeated edge, a loop and one with its larger end first: the list neither sorts nor
    // merges what it is given.
    QTest::newRow("edges only") << QStringList {"0;2", "9;9", "5;0", "0;2"};
    // Near misses of an edge: empty, two digits, a comma, three numbers, a digit outside ASCII, a
    // trailing blank. The repeated x at both ends tests searching and shifting among such texts.
    QTest::newRow("texts that are no edge")
        << QStringList {"x", "0;2", "", "10;2", "0,2", "1;2;3", QString::fromUtf8("\u0663;4"), "0;2 ", "x"};
    QTest::newRow("one text that is no edge") << QStringList {"edge"};
}

// An edge is kept as a byte and any other text beside it: every text comes
// back as it went in, is found where it stands, and a deletion moves the
// texts after it up.
void TestGraphState::listKeepsEveryTextExactly()
{
    QFETCH(QStringList, texts);
    ListBox list;
    list.setItems(texts);
    QCOMPARE(list.items(), texts);
    const ItemList &items = list.itemList();
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(list.Items(i), texts.at(i));
        // QStringList serves as the model. A repeated text is found at its first place, and the
        // search from i + 1 finds the next one or gives -1, also when i + 1 is past the end.
        QCOMPARE(items.indexOf(texts.at(i)), texts.indexOf(texts.at(i)));
        QCOMPARE(items.indexOf(texts.at(i), i + 1), texts.indexOf(texts.at(i), i + 1));
        // Preset alike on both sides, so the two readers must agree on the numbers as well as on
        // the result, even for a text that is no edge.
        int a = -1;
        int b = -1;
        int textA = -1;
        int textB = -1;
        QCOMPARE(items.read(i, a, b), edgeitem::read(texts.at(i), textA, textB));
        QCOMPARE(a, textA);
        QCOMPARE(b, textB);
    }
    // Close to texts in the rows but in none of them.
    QVERIFY(!items.contains(QStringLiteral("2;0 ")));
    QVERIFY(ItemList(texts) == items);
    QStringList other = texts;
    // A trailing blank turns the last 0;2 of the first row into a text that is no edge, so the
    // comparison has to tell the two kinds apart.
    other.last() += QLatin1Char(' ');
    QVERIFY(ItemList(other) != items);

    for (int deleted = 0; deleted < texts.size(); ++deleted) {
        // Filled again for each position, so a deletion is tried at the start, in the middle and
        // at the end of a full list.
        list.setItems(texts);
        list.setItemIndex(deleted);
        list.DeleteSelected();
        QStringList left = texts;
        left.removeAt(deleted);
        QCOMPARE(list.items(), left);
        // Also compared with a list built afresh, so a deletion may leave nothing behind that
        // makes equal lists differ.
        QVERIFY(list.itemList() == ItemList(left));
    }
}

void TestGraphState::stateAfterCreation()
{
    GraphState s;
    // The checks below are on what this call sets up, so the tests that need the headers and the
    // diagonal call it first.
    s.FormCreate();
    QCOMPARE(s.CountE, 8);
    QCOMPARE(s.StepStage, 0);
    QCOMPARE(s.StepLine, 0);
    QCOMPARE(s.lb.items(), GraphState::defaultEdges());
    QCOMPARE(s.lbE.Count(), 0);

    QCOMPARE(s.gridmi.ColCount(), 5);
    QCOMPARE(s.gridmi.RowCount(), 11);
    QCOMPARE(s.gridms.ColCount(), 11);
    QCOMPARE(s.gridls.ColCount(), 10);
    QCOMPARE(s.gridls.RowCount(), 10);
    for (int c = 0; c <= 11; ++c)
        QCOMPARE(s.gridmi.Cells(c, 0), QString()); // no edge headers before the first commit
    // Vertex k has row k + 1 in gridmi and gridms, below their header row, but row k in gridls,
    // which has none. For vertex 3 that is row 4 and row 3.
    for (int k = 0; k <= 9; ++k) {
        const QString v = QStringLiteral("V%1").arg(k);
        QCOMPARE(s.gridmi.Cells(0, k + 1), v);
        QCOMPARE(s.gridms.Cells(0, k + 1), v);
        QCOMPARE(s.gridms.Cells(k + 1, 0), v);
        QCOMPARE(s.gridls.Cells(0, k), v);
        // The diagonal holds " O" with a leading blank, and the other cells are empty rather than
        // " O".
        for (int c = 1; c <= 10; ++c)
            QCOMPARE(s.gridms.Cells(c, k + 1), c == k + 1 ? QStringLiteral(" O") : QString());
    }
    QCOMPARE(s.gridmi.Cells(0, 0), QString());
    QCOMPARE(s.gridms.Cells(0, 0), QString());
    // The last two checks read just outside the grids: gridls ends at column 9 and gridms at row
    // 10.
    QCOMPARE(s.gridls.Cells(10, 3), QString());
    QCOMPARE(s.gridms.Cells(4, 11), QString());
}

void TestGraphState::clearMatrixIncedKeepsEdgeHeaders()
{
    GraphState s;
    s.FormCreate();
    // One header column and eight edges.
    s.gridmi.setColCount(9);
    for (int c = 1; c <= 8; ++c) {
        s.gridmi.setCell(c, 0, QStringLiteral("E%1").arg(c));
        // Fills the columns with ones and zeros alike, since a written " 0" has to be cleared to
        // empty too.
        for (int r = 1; r <= 10; ++r)
            s.gridmi.setCell(c, r, r % 2 ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    }
    s.gridmi.setCell(9, 4, QStringLiteral(" 1"));  // the column just beyond the shown ones
    s.gridmi.setCell(3, 11, QStringLiteral(" 1")); // the row just beyond
    s.gridmi.setCell(10, 4, QStringLiteral(" 1")); // two columns beyond: out of reach
    s.ClearMatrixInced();
    // Runs one column and one row past the shown cells, as the clearing does.
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 11; ++r)
            QCOMPARE(s.gridmi.Cells(c, r), QString());
    for (int c = 1; c <= 8; ++c)
        QCOMPARE(s.gridmi.Cells(c, 0), QStringLiteral("E%1").arg(c));
    for (int r = 1; r <= 10; ++r)
        QCOMPARE(s.gridmi.Cells(0, r), QStringLiteral("V%1").arg(r - 1));
    // The clearing does not empty the whole store: what lies further out survives it.
    QCOMPARE(s.gridmi.Cells(10, 4), QStringLiteral(" 1"));
}

// The commit's "E1".."En" are numbered, not kept one by one: they must read,
// show and go back in the undo log as written texts would.
void TestGraphState::edgeHeadersReadAsWrittenOnes()
{
    GraphState s;
    s.FormCreate();
    s.gridmi.setColCount(9);
    // One signal is expected for the whole run of headers, not one for each.
    QSignalSpy headers(&s.gridmi, &QAbstractItemModel::headerDataChanged);
    editor::writeEdgeHeaders(s.gridmi, 8);
    QCOMPARE(headers.count(), 1);
    QCOMPARE(s.gridmi.Cells(1, 0), QStringLiteral("E1"));
    QCOMPARE(s.gridmi.Cells(8, 0), QStringLiteral("E8"));
    QCOMPARE(s.gridmi.headerData(7, Qt::Horizontal).toString(), QStringLiteral("E8"));
    // Column 9 is the first past the eight numbered ones.
    QCOMPARE(s.gridmi.Cells(9, 0), QString());
    QCOMPARE(s.gridmi.Cells(0, 0), QString());
    QCOMPARE(s.gridmi.Cells(3, 1), QString()); // only the header row is numbered

    // A written text stands until the numbers are written again; a shorter
    // graph leaves the numbers beyond it, as written texts stay.
    s.gridmi.setCell(2, 0, QStringLiteral("X"));
    QCOMPARE(s.gridmi.Cells(2, 0), QStringLiteral("X"));
    // Numbers 1 to 3 are written anew, which replaces the X in column 2, while E8 from the longer
    // run stays.
    editor::writeEdgeHeaders(s.gridmi, 3);
    QCOMPARE(s.gridmi.Cells(2, 0), QStringLiteral("E2"));
    QCOMPARE(s.gridmi.Cells(8, 0), QStringLiteral("E8"));
    // Put back so that the undo below has a written text to restore under a number.
    s.gridmi.setCell(2, 0, QStringLiteral("X"));

    // Numbers added while the undo log records are taken back with it.
    UndoLog log(s.lb, s.lbE, s.gridmi, s.gridms, s.gridls);
    log.setRecording(true);
    // Taken before the write, as undoTo goes back to the state at the mark.
    const std::size_t before = log.mark();
    editor::writeEdgeHeaders(s.gridmi, 10);
    QCOMPARE(s.gridmi.Cells(10, 0), QStringLiteral("E10"));
    QCOMPARE(s.gridmi.Cells(2, 0), QStringLiteral("E2"));
    log.undoTo(before);
    // Column 2 gets its text back, and columns 9 and 10, numbered only by the recorded write, are
    // empty again. E8 was there before the mark, so it stays.
    QCOMPARE(s.gridmi.Cells(2, 0), QStringLiteral("X"));
    QCOMPARE(s.gridmi.Cells(9, 0), QString());
    QCOMPARE(s.gridmi.Cells(10, 0), QString());
    QCOMPARE(s.gridmi.Cells(8, 0), QStringLiteral("E8"));
}

void TestGraphState::clearMatrixOfVRestoresDiagonal()
{
    GraphState s;
    s.FormCreate();
    s.gridms.setCell(4, 4, QStringLiteral(" X")); // a self-loop of vertex 3
    // These two cells are the edge between vertices 0 and 2, stored once in each direction.
    s.gridms.setCell(1, 3, QStringLiteral(" X"));
    s.gridms.setCell(3, 1, QStringLiteral(" X"));
    // On the diagonal but past vertex 9: it must end up empty, not " O".
    s.gridms.setCell(11, 11, QStringLiteral(" X"));
    s.ClearMatrixOfV();
    for (int c = 1; c <= 11; ++c)
        for (int r = 1; r <= 11; ++r)
            QCOMPARE(s.gridms.Cells(c, r), c == r && c <= 10 ? QStringLiteral(" O") : QString());
    QCOMPARE(s.gridms.Cells(0, 4), QStringLiteral("V3"));
    QCOMPARE(s.gridms.Cells(4, 0), QStringLiteral("V3"));
}

void TestGraphState::clearListsSmRemovesTenthEntry()
{
    GraphState s;
    s.FormCreate();
    // Vertex 9 gets a neighbour in columns 1 to 10, though gridls shows columns only up to 9. A
    // clearing that stopped at the shown columns would leave V9 behind.
    for (int c = 1; c <= 10; ++c)
        s.gridls.setCell(c, 9, QStringLiteral("V%1").arg(c - 1)); // ten entries: the tenth beyond the shown columns
    s.gridls.setCell(2, 0, QStringLiteral("V4"));
    s.ClearListsSm();
    for (int r = 0; r <= 10; ++r) {
        for (int c = 1; c <= 10; ++c)
            QCOMPARE(s.gridls.Cells(c, r), QString());
    }
    // Column 0 names the vertex of the row and is not part of its list, so it has to survive.
    for (int r = 0; r <= 9; ++r)
        QCOMPARE(s.gridls.Cells(0, r), QStringLiteral("V%1").arg(r));
}

// Runs without a GUI application: the grids and lists are tested as data and signals, with no
// widget.
QTEST_GUILESS_MAIN(TestGraphState)
#include "tst_graph_state.moc"
