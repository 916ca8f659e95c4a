// The step-by-step conversion in the window: what each click adds, the stage
// ends with the indicator, the restart, and graphs that stress the rebuild.
#include "fake_modal_world.h"
#include "ui/window/main_form.h"

#include <QtTest>

namespace {

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

// The data cells of a table as one text, row by row, for comparing whole tables.
QString dataCells(const StringGrid &grid, int firstRow, int lastCol, int lastRow)
{
    QStringList rows;
    // Rows and columns run up to and including the given limits, and column 0 is left out. Callers
    // go one past the table's own size, as with column 9 of a grid built with 9 columns.
    for (int r = firstRow; r <= lastRow; ++r) {
        QStringList cells;
        for (int c = 1; c <= lastCol; ++c)
            cells << grid.Cells(c, r);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

// The neighbours that row v of the adjacency lists shows, as "V1 V4".
QString listOf(const StringGrid &gridls, int v)
{
    QStringList entries;
    // The first empty cell ends the list, so an entry written after a gap would be missed. A row
    // with nine neighbours is read up to column 10, one past the default table, and the loop
    // relies on that cell reading as empty.
    for (int c = 1; !gridls.Cells(c, v).isEmpty(); ++c)
        entries << gridls.Cells(c, v);
    return entries.join(QLatin1Char(' '));
}

// The vertices whose rows hold " 1" in column col of the incidence matrix.
QString endsOf(const StringGrid &gridmi, int col)
{
    QStringList ends;
    // Row 0 holds the headings, so row r belongs to vertex r - 1: " 1" in rows 1 and 3 gives "0
    // 2". A self-loop gives a single number. A cell that is neither " 1" nor " 0" turns the whole
    // result into a description of that cell, which then fails the caller's comparison and shows
    // up in its output.
    for (int r = 1; r <= 10; ++r) {
        const QString cell = gridmi.Cells(col, r);
        if (cell == QStringLiteral(" 1"))
            ends << QString::number(r - 1);
        else if (cell != QStringLiteral(" 0"))
            return QStringLiteral("bad cell '%1' in row %2").arg(cell).arg(r);
    }
    return ends.join(QLatin1Char(' '));
}

// The member order matters: the form takes a reference to fake, and s refers to the state inside
// the form. Members are built from top to bottom and destroyed in reverse, so neither reference
// outlives what it points to. Tests that click btnOK without commit() run on the form's own eight
// default edges.
struct Window
{
    FakeModalWorld fake;
    TfrmMain form{fake};
    GraphState &s = form.state();

    // Puts these edges into the edit list and commits them.
    void commit(const QStringList &edges)
    {
        s.replaceEdges(edges);
        form.btnOK->click();
    }
    void step(int clicks = 1)
    {
        for (int i = 0; i < clicks; ++i)
            form.btnStep->click();
    }
    // Clicks until the cycle restarts; returns the clicks it took (0 if it never did).
    int runCycle(int limit = 500)
    {
        // A restart is recognised by one click taking the stage from 3 to 0, so counting may begin
        // in the middle of a cycle. From the start, eight edges take 8 + 8 + 10 + 9 = 35 clicks;
        // from the start of stage 3, 45 edges take 45 + 1 = 46. The limit keeps a cycle that never
        // restarts from hanging the test.
        for (int i = 1; i <= limit; ++i) {
            const int stage = s.StepStage;
            step();
            if (stage == 3 && s.StepStage == 0)
                return i;
        }
        return 0;
    }
    int redArrow() const
    {
        // The result is the number of the red arrow counted from 1, -1 when none is red, and 99
        // when several are, so a comparison with an expected number also proves that the others
        // are not red. Arrow 4 has three shafts and only the first is looked at here;
        // indicatorFollowsTheStages checks all three.
        const QList<TShape *> shafts = {form.shpArrow1, form.shpArrow2, form.shpArrow3, form.shpArrow4_1};
        int red = -1;
        for (int i = 0; i < shafts.size(); ++i) {
            if (shafts.at(i)->brushColor() == Red)
                red = red < 0 ? i + 1 : 99;
        }
        return red;
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once for each row.
class TestStepper : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void defaultCycleClickByClick_data();
    void defaultCycleClickByClick();
    void secondCycleRunsOnTheSortedList();
    void indicatorFollowsTheStages();
    void rebuildKeepsEveryEdge_data();
    void rebuildKeepsEveryEdge();
    void selfLoopPassesThroughEveryView();
    void parallelEdgesCollapseAndTheCountFollows();
    void fullRowsOfTheAdjacencyLists();
    void marksStayInsideTheTables_data();
    void marksStayInsideTheTables();
    void reEditInTheMiddleOfEachStage_data();
    void reEditInTheMiddleOfEachStage();
    void unreadableItemsFailWithTheirMessage_data();
    void unreadableItemsFailWithTheirMessage();
    void missingItemFailsAtEveryClick();
    void stageOneOnAColumnWithoutEndsWritesNothing();
};

void TestStepper::cleanup()
{
    // Qt Test calls this after each test function and data row, when the local Window has already
    // been destroyed, so a top-level widget still alive here was left behind by the test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestStepper::defaultCycleClickByClick_data()
{
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("stageAfter");
    QTest::addColumn<QString>("adds");

    // What the click adds: "mi c: ends" a column of the incidence matrix,
    // "ms a b" a pair of marks, "ls v: list" a row of the adjacency lists,
    // "lbE item" a rebuilt edge, "restart" the end of the cycle.
    const QStringList incidence = {"0 2", "0 6", "1 2", "2 5", "3 5", "4 6", "1 4", "2 4"};
    // The click that handles the last edge also ends the stage, so click 8 already reports stage
    // 1. The next two loops follow the same pattern at clicks 16 and 26.
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("click %d: column E%d", n, n) << n << (n == 8 ? 1 : 0)
                                                     << QStringLiteral("mi %1: %2").arg(n).arg(incidence.at(n - 1));
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("click %d: pair of E%d", 8 + n, n) << 8 + n << (n == 8 ? 2 : 1)
                                                          << QStringLiteral("ms %1").arg(incidence.at(n - 1));
    const QStringList lists = {"V2 V6", "V2 V4", "V0 V1 V4 V5", "V5", "V1 V2 V6", "V2 V3", "V0 V4", "", "", ""};
    // A vertex without neighbours still takes a click of its own, so V7 to V9 use clicks 24 to 26
    // and add empty rows.
    for (int v = 0; v <= 9; ++v)
        QTest::addRow("click %d: list of V%d", 17 + v, v) << 17 + v << (v == 9 ? 3 : 2)
                                                           << QStringLiteral("ls %1: %2").arg(v).arg(lists.at(v));
    const QStringList rebuilt = {"0;2", "0;6", "1;2", "1;4", "2;4", "2;5", "3;5", "4;6"};
    // Stage 3 differs from the others: its last edge, at click 34, does not end the stage. The
    // restart needs a click of its own, the 35th.
    for (int n = 0; n < 8; ++n)
        QTest::addRow("click %d: rebuilds %s", 27 + n, qPrintable(rebuilt.at(n)))
            << 27 + n << 3 << QStringLiteral("lbE %1").arg(rebuilt.at(n));
    QTest::newRow("click 35: restart") << 35 << 0 << QStringLiteral("restart");
}

void TestStepper::defaultCycleClickByClick()
{
    QFETCH(int, click);
    QFETCH(int, stageAfter);
    QFETCH(QString, adds);

    Window w;
    w.form.btnOK->click();
    // Each data row starts from a new window and replays the earlier clicks, so the rows do not
    // depend on each other. The snapshots below are taken just before the click under test and
    // show what it must leave alone.
    w.step(click - 1);
    const QString miBefore = dataCells(w.s.gridmi, 1, 9, 11);
    const QString msBefore = dataCells(w.s.gridms, 1, 11, 11);
    const QString lsBefore = dataCells(w.s.gridls, 0, 10, 10);
    const QStringList lbEBefore = w.s.lbE.items();
    w.step();
    QCOMPARE(w.s.StepStage, stageAfter);
    QVERIFY(w.fake.messages.isEmpty());

    // The text splits at the first space into kind and argument. "mi 4: 2 5" gives "mi" and "4: 2
    // 5", which the branch cuts again into column 4 and ends "2 5". "ls 7: " gives row 7 and an
    // empty list, and "restart" has no argument and falls through to the last branch.
    const QString kind = adds.section(QLatin1Char(' '), 0, 0);
    const QString what = adds.section(QLatin1Char(' '), 1);
    if (kind == QStringLiteral("mi")) {
        const int col = what.section(QLatin1Char(':'), 0, 0).toInt();
        QCOMPARE(endsOf(w.s.gridmi, col), what.section(QStringLiteral(": "), 1));
        if (stageAfter == 1) // the stage end empties the edge-list view
            QCOMPARE(w.s.lbE.Count(), 0);
        else
            QCOMPARE(w.s.lbE.items(), lbEBefore);
        QCOMPARE(dataCells(w.s.gridms, 1, 11, 11), msBefore);
    } else if (kind == QStringLiteral("ms")) {
        const int a = what.section(QLatin1Char(' '), 0, 0).toInt();
        const int b = what.section(QLatin1Char(' '), 1, 1).toInt();
        // An edge has no direction, so it marks two mirrored cells. The heading row and column
        // shift the indices by one: the pair "1 4" goes to cells (2, 5) and (5, 2).
        QCOMPARE(w.s.gridms.Cells(a + 1, b + 1), QStringLiteral(" X"));
        QCOMPARE(w.s.gridms.Cells(b + 1, a + 1), QStringLiteral(" X"));
        if (stageAfter == 2) // the stage end empties the incidence matrix
            QCOMPARE(dataCells(w.s.gridmi, 1, 9, 11), dataCells(StringGrid(9, 11, 1, 1), 1, 9, 11));
        else
            QCOMPARE(dataCells(w.s.gridmi, 1, 9, 11), miBefore);
        QCOMPARE(dataCells(w.s.gridls, 0, 10, 10), lsBefore);
    } else if (kind == QStringLiteral("ls")) {
        const int v = what.section(QLatin1Char(':'), 0, 0).toInt();
        QCOMPARE(listOf(w.s.gridls, v), what.section(QStringLiteral(": "), 1));
        if (stageAfter == 3) { // the stage end leaves only the diagonal
            for (int c = 1; c <= 10; ++c)
                for (int r = 1; r <= 10; ++r)
                    QCOMPARE(w.s.gridms.Cells(c, r), c == r ? QStringLiteral(" O") : QString());
        } else {
            QCOMPARE(dataCells(w.s.gridms, 1, 11, 11), msBefore);
        }
        // The edge-list view was emptied at the end of stage 0 and must stay empty until stage 3
        // starts to refill it.
        QCOMPARE(w.s.lbE.Count(), 0);
    } else if (kind == QStringLiteral("lbE")) {
        // Comparing the whole list shows that the click appended exactly one edge at the end and
        // changed none of the earlier ones.
        QCOMPARE(w.s.lbE.items(), lbEBefore + QStringList{what});
        QCOMPARE(dataCells(w.s.gridls, 0, 10, 10), lsBefore);
    } else {
        // The restart also replaces lb with the rebuilt edges, so the next cycle runs on the
        // sorted list without a new commit. That is why the editing group has to stay hidden and
        // the step button enabled.
        const QStringList sorted = {"0;2", "0;6", "1;2", "1;4", "2;4", "2;5", "3;5", "4;6"};
        QCOMPARE(w.s.lb.items(), sorted);
        QCOMPARE(w.s.lbE.items(), sorted);
        QCOMPARE(w.s.StepLine, 0);
        QCOMPARE(w.s.CountE, 8);
        QCOMPARE(dataCells(w.s.gridls, 0, 10, 10), dataCells(StringGrid(10, 10, 1, 0), 0, 10, 10));
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(w.s.gridmi.Cells(k, 0), QStringLiteral("E%1").arg(k));
        QVERIFY(w.form.grbSetGraph->isHidden());
        QVERIFY(w.form.btnStep->isEnabled());
        QVERIFY(w.form.btnCreateGraph->isEnabled());
    }
}

void TestStepper::secondCycleRunsOnTheSortedList()
{
    Window w;
    w.form.btnOK->click();
    QCOMPARE(w.runCycle(), 35);
    const QStringList sorted = w.s.lb.items();
    // Converting a list that is already sorted must give the same list again, in the same number
    // of clicks.
    QCOMPARE(w.runCycle(), 35);
    QCOMPARE(w.s.lb.items(), sorted);
    QCOMPARE(w.s.CountE, 8);
    QVERIFY(w.fake.messages.isEmpty());
}

void TestStepper::indicatorFollowsTheStages()
{
    Window w;
    QCOMPARE(w.redArrow(), 1);
    // Heads 2 and 4 show the window-text colour until first painted black.
    QVERIFY(!w.form.lblArrow2->fontColor().isValid());
    QVERIFY(!w.form.lblArrow4->fontColor().isValid());
    QCOMPARE(w.form.lblArrow1->fontColor(), Red);
    QCOMPARE(w.form.lblArrow3->fontColor(), Black);

    w.form.btnOK->click();
    QCOMPARE(w.redArrow(), 1); // a commit leaves the indicator alone

    const QStringList cur = {"Матрица инцидентности", "Матрица смежности", "Списки смежности"};
    const QStringList next = {"Матрица смежности", "Списки смежности", "Список рёбер"};
    // Clicks needed for stages 0 to 2: one for each of the eight edges, one for each of the eight
    // pairs, and one for each of the ten vertices.
    const QList<int> clicks = {8, 8, 10};
    for (int stage = 0; stage < 3; ++stage) {
        w.step(clicks.at(stage));
        QCOMPARE(w.s.StepStage, stage + 1);
        QCOMPARE(w.form.lblCurView->text(), cur.at(stage));
        QCOMPARE(w.form.lblNextView->text(), next.at(stage));
        QCOMPARE(w.redArrow(), stage + 2);
    }
    QVERIFY(!w.form.lblArrow4->fontColor().isValid() || w.form.lblArrow4->fontColor() == Red);
    QCOMPARE(w.form.lblArrow2->fontColor(), Black); // painted black at the end of stage 1
    for (TShape *shaft : {w.form.shpArrow4_1, w.form.shpArrow4_2, w.form.shpArrow4_3}) {
        QCOMPARE(shaft->brushColor(), Red);
        QCOMPARE(shaft->penColor(), Red);
    }
    QCOMPARE(w.form.lblArrow4->fontColor(), Red);

    // Eight clicks rebuild the edges and the ninth restarts the cycle, which moves the red back to
    // arrow 1.
    w.step(9);
    QCOMPARE(w.s.StepStage, 0);
    QCOMPARE(w.redArrow(), 1);
    QCOMPARE(w.form.lblCurView->text(), QStringLiteral("Список рёбер"));
    QCOMPARE(w.form.lblNextView->text(), QStringLiteral("Матрица инцидентности"));
    for (TShape *shaft : {w.form.shpArrow4_1, w.form.shpArrow4_2, w.form.shpArrow4_3})
        QCOMPARE(shaft->brushColor(), Black);
    QCOMPARE(w.form.lblArrow4->fontColor(), Black);
}

void TestStepper::rebuildKeepsEveryEdge_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QStringList>("rebuilt");
    QTest::newRow("higher vertex first comes back lower first, in its place")
        << QStringList{"5;1", "0;2", "3;0"} << QStringList{"0;2", "0;3", "1;5"};
    QTest::newRow("only edge between the two highest vertices") << QStringList{"8;9"} << QStringList{"8;9"};
    // The vertices 6 to 9 all lie above 2, the number of edges, so a search for edges limited by
    // the edge count instead of the vertex count would lose them.
    QTest::newRow("edges above the edge count") << QStringList{"9;7", "6;8"} << QStringList{"6;8", "7;9"};
    QTest::newRow("self-loop of vertex 9") << QStringList{"9;9"} << QStringList{"9;9"};
}

void TestStepper::rebuildKeepsEveryEdge()
{
    QFETCH(QStringList, edges);
    QFETCH(QStringList, rebuilt);
    Window w;
    w.commit(edges);
    // The first cycle sorts and reorders the committed edges. The second starts from that result
    // and must reproduce it, which shows that the rebuilt list is stable.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        QVERIFY2(w.runCycle() > 0, "the cycle did not restart");
        QCOMPARE(w.s.lb.items(), rebuilt);
        QCOMPARE(w.s.CountE, int(rebuilt.size()));
    }
    QVERIFY(w.fake.messages.isEmpty());
}

void TestStepper::selfLoopPassesThroughEveryView()
{
    Window w;
    w.commit({"5;5", "1;5"});
    w.step();
    QCOMPARE(endsOf(w.s.gridmi, 1), QStringLiteral("5"));
    w.step(2); // the second edge, then the first pair
    QCOMPARE(w.s.StepStage, 1);
    // The self-loop lies on the diagonal, where its " X" takes the place of the usual " O". The
    // end of stage 2 must put the " O" back, as checked further down.
    QCOMPARE(w.s.gridms.Cells(6, 6), QStringLiteral(" X"));
    w.step(7); // rows V0..V5 (the second pair ended stage 1)
    QCOMPARE(listOf(w.s.gridls, 5), QStringLiteral("V1 V5"));
    w.step(4);
    QCOMPARE(w.s.StepStage, 3);
    QCOMPARE(w.s.gridms.Cells(6, 6), QStringLiteral(" O"));
    QVERIFY(w.runCycle() > 0);
    QCOMPARE(w.s.lb.items(), QStringList({"1;5", "5;5"}));
}

void TestStepper::parallelEdgesCollapseAndTheCountFollows()
{
    Window w;
    w.commit({"1;2", "2;1", "3;4", "1;2"});
    w.step(4);
    // The incidence matrix keeps parallel edges apart, and "1;2" and "2;1" give equal columns. The
    // duplicates vanish in the adjacency matrix, where the three edges mark the same two cells, so
    // four edges come back as two.
    QCOMPARE(endsOf(w.s.gridmi, 1), endsOf(w.s.gridmi, 2));
    QVERIFY(w.runCycle() > 0);
    QCOMPARE(w.s.lb.items(), QStringList({"1;2", "3;4"}));
    QCOMPARE(w.s.CountE, 2);
    // One heading column and two edge columns: the table must shrink together with the edge count.
    QCOMPARE(w.s.gridmi.ColCount(), 3);
    QVERIFY(w.runCycle() > 0);
    QCOMPARE(w.s.lb.items(), QStringList({"1;2", "3;4"}));
    QVERIFY(w.fake.messages.isEmpty());
}

void TestStepper::fullRowsOfTheAdjacencyLists()
{
    // The complete graph: every vertex has nine neighbours, filling columns 1..9.
    QStringList complete;
    for (int a = 0; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            complete << QStringLiteral("%1;%2").arg(b).arg(a);
    Window w;
    w.commit(complete);
    w.step(45 + 45 + 45); // stages 0 and 1, then rows 0..44 of stage 2 (45 clicks: 9 edges or more)
    QCOMPARE(w.s.StepStage, 2);
    // Stage 2 takes at least ten clicks, but one more than the edge count when that is larger: 46
    // for these 45 edges and 11 for the ten edges of the star below.
    w.step(1);
    QCOMPARE(w.s.StepStage, 3);
    QCOMPARE(listOf(w.s.gridls, 0), QStringLiteral("V1 V2 V3 V4 V5 V6 V7 V8 V9"));
    QCOMPARE(listOf(w.s.gridls, 9), QStringLiteral("V0 V1 V2 V3 V4 V5 V6 V7 V8"));
    QCOMPARE(w.s.gridls.Cells(10, 0), QString());
    QCOMPARE(w.runCycle(), 46);
    QCOMPARE(w.s.lb.Count(), 45);
    QCOMPARE(w.s.lb.Items(0), QStringLiteral("0;1"));
    QCOMPARE(w.s.lb.Items(44), QStringLiteral("8;9"));

    // A self-loop and nine neighbours: the tenth entry widens the table by a
    // column, which the view shows; the restart's clearing narrows it again.
    QStringList star = {"0;0"};
    for (int b = 9; b >= 1; --b)
        star << QStringLiteral("0;%1").arg(b);
    Window s;
    s.commit(star);
    // Ten edges, ten pairs and eleven rows. The list of V0 begins with V0 itself because of the
    // self-loop, which pushes V9 to column 10.
    s.step(10 + 10 + 11);
    QCOMPARE(s.s.StepStage, 3);
    QCOMPARE(s.s.gridls.Cells(10, 0), QStringLiteral("V9"));
    QCOMPARE(s.s.gridls.ColCount(), 11);
    // The model behind the view leaves out the fixed column, so it reports one column fewer than
    // the grid.
    QCOMPARE(s.form.gridls->model()->columnCount(), 10);
    QVERIFY(s.runCycle() > 0);
    QStringList expected = {"0;0"};
    for (int b = 1; b <= 9; ++b)
        expected << QStringLiteral("0;%1").arg(b);
    QCOMPARE(s.s.lb.items(), expected);
    QCOMPARE(s.s.gridls.ColCount(), 10);
}

void TestStepper::marksStayInsideTheTables_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QStringList>("rebuilt");
    // Vertex 7 with a self-loop and all nine others: ten entries in its list.
    QStringList tenth {"7;7"};
    QStringList sorted;
    for (int v = 0; v < 10; ++v) {
        if (v != 7)
            tenth << QStringLiteral("7;%1").arg(v);
        // The expected edges have the lower vertex first: "0;7" to "6;7", then "7;7", "7;8" and
        // "7;9".
        sorted << (v < 7 ? QStringLiteral("%1;7").arg(v) : QStringLiteral("7;%1").arg(v));
    }
    QTest::newRow("a tenth neighbour") << tenth << sorted;
    // Ten edges: stage 2 also clicks for a row V10 that the matrix does not have.
    QStringList ten;
    for (int v = 0; v < 10; ++v)
        ten << QStringLiteral("%1;%2").arg(v).arg((v + 1) % 10);
    QStringList tenSorted;
    for (int v = 0; v < 9; ++v)
        tenSorted << QStringLiteral("%1;%2").arg(v).arg(v + 1);
    // The ring closes with "9;0", which comes back as "0;9" and sorts directly after "0;1".
    tenSorted.insert(1, QStringLiteral("0;9"));
    QTest::newRow("a row beyond V9") << ten << tenSorted;
}

void TestStepper::marksStayInsideTheTables()
{
    QFETCH(QStringList, edges);
    QFETCH(QStringList, rebuilt);
    Window w;
    // The check below compares cell rectangles with the visible area of the view, so the form has
    // to be on screen.
    w.form.show();
    w.commit(edges);
    // Only data cells count as inside; a mark on a heading row or column fails as well.
    const auto inside = [](const StringGrid &g, int col, int row) {
        return col >= g.FixedCols() && col < g.ColCount() && row >= g.FixedRows() && row < g.RowCount();
    };
    const auto check = [&](const char *name, const StringGrid &g, const TStringGrid *view) {
        // The scan goes well past the size of the tables, so that a mark set outside them is found
        // and not just skipped.
        for (int col = 0; col < 16; ++col)
            for (int row = 0; row < 16; ++row)
                if (g.mark(col, row) != MarkKind::None) {
                    QVERIFY2(inside(g, col, row), qPrintable(QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(col).arg(row)));
                    // And scrolled into view.
                    const QRect cell = view->visualRect(g.index(row - g.FixedRows(), col - g.FixedCols()));
                    QVERIFY2(view->viewport()->rect().intersects(cell), qPrintable(QStringLiteral("%1 %2,%3 out of view").arg(QLatin1String(name)).arg(col).arg(row)));
                }
        // The rectangle is in grid coordinates, columns across and rows down. Its right and bottom
        // are the last cells it covers, so testing two opposite corners is enough.
        const QRect next = g.nextRead();
        if (!next.isEmpty())
            QVERIFY2(inside(g, next.left(), next.top()) && inside(g, next.right(), next.bottom()), name);
    };
    // The length is read before the first click, because the restart replaces the edges. Stage 0
    // after exactly that many clicks confirms the number.
    const int clicks = w.form.lesson().cycleLength();
    for (int k = 0; k < clicks; ++k) {
        w.step();
        check("ms", w.s.gridms, w.form.gridms);
        check("ls", w.s.gridls, w.form.gridls);
        for (int col = 1; col < 16; ++col)
            for (int row = 0; row < 12; ++row)
                if (!w.s.gridls.Cells(col, row).isEmpty())
                    QVERIFY(col < w.s.gridls.ColCount());
    }
    QCOMPARE(w.s.StepStage, 0);
    QCOMPARE(w.s.lb.items(), rebuilt);
    w.form.hide();
}

void TestStepper::reEditInTheMiddleOfEachStage_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("stage");
    // Stages 0 to 3 begin after 0, 8, 16 and 26 clicks, so each row stops a few clicks into its
    // stage, with its tables partly filled.
    QTest::newRow("stage 0") << 3 << 0;
    QTest::newRow("stage 1") << 11 << 1;
    QTest::newRow("stage 2") << 20 << 2;
    QTest::newRow("stage 3") << 30 << 3;
}

void TestStepper::reEditInTheMiddleOfEachStage()
{
    QFETCH(int, clicks);
    QFETCH(int, stage);
    Window w;
    w.form.btnOK->click();
    w.step(clicks);
    QCOMPARE(w.s.StepStage, stage);
    const QStringList lbE = w.s.lbE.items();
    const int stepCol = w.s.StepCol;

    w.form.btnCreateGraph->click();
    QCOMPARE(w.s.StepStage, 0);
    QCOMPARE(w.s.StepLine, 0);
    // Reopening the editor resets the stage and the line, but leaves StepCol and the edge-list
    // view as the interrupted cycle had them. The view is brought up to date only by the next
    // commit.
    QCOMPARE(w.s.StepCol, stepCol);
    QCOMPARE(w.s.lbE.items(), lbE);
    QCOMPARE(w.s.CountE, 8);
    QCOMPARE(w.redArrow(), 1);
    for (TShape *shaft : {w.form.shpArrow4_1, w.form.shpArrow4_2, w.form.shpArrow4_3})
        QCOMPARE(shaft->brushColor(), Black);
    QCOMPARE(w.form.lblCurView->text(), QStringLiteral("Список рёбер"));
    QCOMPARE(dataCells(w.s.gridmi, 1, 9, 11), dataCells(StringGrid(9, 11, 1, 1), 1, 9, 11));
    QCOMPARE(dataCells(w.s.gridls, 0, 10, 10), dataCells(StringGrid(10, 10, 1, 0), 0, 10, 10));
    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 10; ++r)
            QCOMPARE(w.s.gridms.Cells(c, r), c == r ? QStringLiteral(" O") : QString());
    QVERIFY(!w.form.grbSetGraph->isHidden());
    QVERIFY(!w.form.btnStep->isEnabled());

    // The next commit starts a fresh cycle.
    w.form.btnOK->click();
    QCOMPARE(w.s.lbE.items(), w.s.lb.items());
    QCOMPARE(w.runCycle(), 35);
}

void TestStepper::unreadableItemsFailWithTheirMessage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("writtenBefore"); // column 1 of the incidence matrix after the failed click
    QTest::addColumn<QString>("detail");
    const QString first = QStringLiteral("первая вершина должна быть цифрой от 0 до 9.");
    const QString second = QStringLiteral("вторая вершина должна быть цифрой от 0 до 9.");
    QTest::newRow("first vertex a letter") << "a;2" << "'a' is not a valid integer value." << ""
                                           << "Ребро «a;2»: " + first;
    // The first vertex is written before the second is read, so vertex 0 leaves " 1" in cell (1,
    // 1) although the click fails. The other items leave that cell empty: either their first
    // vertex cannot be read, or it is 3 or 4 and belongs to another row.
    QTest::newRow("second vertex a letter, first 0") << "0;b" << "'b' is not a valid integer value." << " 1"
                                                     << "Ребро «0;b»: " + second;
    QTest::newRow("second vertex a sign") << "3;-" << "'-' is not a valid integer value." << ""
                                          << "Ребро «3;-»: " + second;
    QTest::newRow("item of one character") << "4" << "'' is not a valid integer value." << ""
                                           << "Ребро «4»: " + second;
    QTest::newRow("empty item") << "" << "'' is not a valid integer value." << "" << "Ребро «»: " + first;
}

void TestStepper::unreadableItemsFailWithTheirMessage()
{
    QFETCH(QString, item);
    QFETCH(QString, message);
    QFETCH(QString, writtenBefore);
    QFETCH(QString, detail);
    Window w;
    w.commit({item});
    // A failed click must not move on, so the second attempt meets the same item and adds one more
    // message with the same text.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        w.step();
        QCOMPARE(w.fake.messages.size(), attempt);
        QCOMPARE(w.fake.messages.last().text, message);
        QCOMPARE(w.fake.messages.last().caption, QStringLiteral("Вирлан"));
        QCOMPARE(w.fake.messages.last().icon, MessageIcon::Error);
        QCOMPARE(w.fake.messages.last().detail, detail);
        QCOMPARE(w.s.gridmi.Cells(1, 1), writtenBefore);
        QCOMPARE(w.s.StepLine, 0);
        QCOMPARE(w.s.StepStage, 0);
    }
}

void TestStepper::missingItemFailsAtEveryClick()
{
    Window w;
    w.commit({"1;2"});
    // With two edges counted, the first click does not end stage 0. The second click then asks for
    // index 1 in a list whose only index is 0, and StepLine stays at 1 on each further attempt.
    w.s.CountE = 2; // more edges counted than listed
    w.step();
    QVERIFY(w.fake.messages.isEmpty());
    for (int attempt = 1; attempt <= 2; ++attempt) {
        w.step();
        QCOMPARE(w.fake.messages.size(), attempt);
        // No full stop after ")".
        QCOMPARE(w.fake.messages.last().text, QStringLiteral("List index out of bounds (1)"));
        QCOMPARE(w.fake.messages.last().detail,
                 QStringLiteral("Элемента с номером 1 в списке нет: номера идут от 0 до 0."));
        QCOMPARE(w.s.StepLine, 1);
    }
}

void TestStepper::stageOneOnAColumnWithoutEndsWritesNothing()
{
    Window w;
    w.form.btnOK->click();
    w.step(8);
    QCOMPARE(w.s.StepStage, 1);
    // Stage 1 finds the pair of an edge by reading its column, so clearing column 1 leaves the
    // first click with no vertices to mark. It must still move on to the next line without a
    // message.
    for (int r = 1; r <= 10; ++r)
        w.s.gridmi.setCell(1, r, QStringLiteral(" 0"));
    w.step();
    QVERIFY(w.fake.messages.isEmpty());
    QCOMPARE(w.s.StepLine, 1);
    // A newly created state supplies the untouched adjacency matrix for the comparison, so a stray
    // mark in a heading column or row beside the data would not be hidden by a hand-written
    // pattern.
    GraphState fresh;
    fresh.FormCreate();
    QCOMPARE(dataCells(w.s.gridms, 1, 11, 11), dataCells(fresh.gridms, 1, 11, 11));
}

QTEST_MAIN(TestStepper)
#include "tst_stepper.moc"
