// Taking clicks back: after any number of clicks, taking one or many back
// leaves the lists, tables and counters exactly as the forward run had them
// then, also across stage ends and the end of a cycle, and making the click
// again gives the same state as the first time. The cycle's length and the
// place in it follow from the graph.
#include "editing/edge_editor.h"
#include "test_graphs.h"
#include "views/failures.h"
#include "views/graph_state.h"
#include "views/history.h"
#include "views/stepper.h"

#include <QtTest>

namespace {

// Everything a click can change, as text: counters, column counts, every cell
// of the tables including a margin beyond their counts, and both lists.
QStringList snapshot(const GraphState &s)
{
    QStringList out;
    out << QStringLiteral("CountE %1 StepStage %2 StepLine %3 StepCol %4")
               .arg(s.CountE).arg(s.StepStage).arg(s.StepLine).arg(s.StepCol);
    const auto grid = [&](const char *name, const StringGrid &g) {
        out << QStringLiteral("%1 cols %2").arg(QLatin1String(name)).arg(g.ColCount());
        for (int row = 0; row <= g.RowCount() + 1; ++row) {
            QStringList cells;
            for (int col = 0; col <= 60; ++col)
                cells << g.Cells(col, row);
            out << cells.join(QLatin1Char('|'));
        }
    };
    grid("mi", s.gridmi);
    grid("ms", s.gridms);
    grid("ls", s.gridls);
    out << QStringLiteral("lb ") + s.lb.items().join(QLatin1Char(' '));
    out << QStringLiteral("lbE ") + s.lbE.items().join(QLatin1Char(' '));
    return out;
}


// A committed graph whose clicks go through a history, with the restart's
// re-edit and commit inside the click as the window makes them.
struct Recorded
{
    GraphState s;
    History history{s};

    explicit Recorded(const QStringList &edges)
    {
        s.FormCreate();
        s.replaceEdges(edges);
        editor::commitViews(s);
    }
    void click()
    {
        history.beginClick();
        const StepReport r = stepper::stepClick(s);
        if (r.cycleEnded) {
            editor::resetViews(s);
            editor::commitViews(s);
        }
        history.endClick();
    }
};

// The snapshots after 0, 1, 2 … clicks of two whole cycles.
QList<QStringList> forwardRun(const QStringList &edges)
{
    Recorded run(edges);
    QList<QStringList> states {snapshot(run.s)};
    const int first = stepper::clicksPerCycle(run.s.CountE, stepper::rebuiltEdges(run.s.lb.items()));
    for (int k = 0; k < first; ++k) {
        run.click();
        states << snapshot(run.s);
    }
    const int second = stepper::clicksPerCycle(run.s.CountE, stepper::rebuiltEdges(run.s.lb.items()));
    for (int k = 0; k < second; ++k) {
        run.click();
        states << snapshot(run.s);
    }
    return states;
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void graphs_data();
    void backOneAfterEveryClick_data() { graphs_data(); }
    void backOneAfterEveryClick();
    void longJumps_data() { graphs_data(); }
    void longJumps();
    void cycleLengthAndPlace_data();
    void cycleLengthAndPlace();
    void failedClickIsTakenBackWithTheOneBefore();
    void clearForgetsEverything();
};

void TestHistory::graphs_data()
{
    QTest::addColumn<QStringList>("edges");
    for (const testgraphs::NamedGraph &graph : testgraphs::historyGraphs())
        QTest::newRow(graph.name) << graph.edges;
}

void TestHistory::backOneAfterEveryClick()
{
    QFETCH(QStringList, edges);
    const QList<QStringList> states = forwardRun(edges);
    Recorded run(edges);
    for (int k = 1; k < states.size(); ++k) {
        run.click();
        QCOMPARE(snapshot(run.s), states.at(k));
        run.history.takeBack();
        QCOMPARE(snapshot(run.s), states.at(k - 1));
        QCOMPARE(run.history.count(), k - 1);
        // Made again, the click does exactly what it did the first time.
        run.click();
        QCOMPARE(snapshot(run.s), states.at(k));
    }
    // And all the way back, one click at a time.
    for (int k = int(states.size()) - 2; k >= 0; --k) {
        run.history.takeBack();
        QCOMPARE(snapshot(run.s), states.at(k));
    }
    QVERIFY(!run.history.canTakeBack());
}

void TestHistory::longJumps()
{
    QFETCH(QStringList, edges);
    const QList<QStringList> states = forwardRun(edges);
    const int last = int(states.size()) - 1;
    Recorded run(edges);
    const int firstCycle = stepper::clicksPerCycle(run.s.CountE, stepper::rebuiltEdges(run.s.lb.items()));
    for (int k = 0; k < last; ++k)
        run.click();
    // Across the restart, to the last click of the first cycle.
    run.history.takeBack(last - (firstCycle - 1));
    QCOMPARE(snapshot(run.s), states.at(firstCycle - 1));
    // To the start.
    run.history.takeBack(run.history.count());
    QCOMPARE(snapshot(run.s), states.at(0));
    // And forward to the end again.
    for (int k = 0; k < last; ++k)
        run.click();
    QCOMPARE(snapshot(run.s), states.at(last));
}

void TestHistory::cycleLengthAndPlace_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("clicks");
    QTest::newRow("default graph: 8 + 8 + 10 + 9") << GraphState::defaultEdges() << 35;
    QTest::newRow("one edge 8;9: 1 + 1 + 10 + 2") << QStringList {QStringLiteral("8;9")} << 14;
    QTest::newRow("parallel edges rebuilt once") << QStringList {QStringLiteral("1;2"), QStringLiteral("2;1")} << 2 + 2 + 10 + 2;
    QTest::newRow("complete graph: 45 + 45 + 46 + 46") << testgraphs::complete() << 182;
}

void TestHistory::cycleLengthAndPlace()
{
    QFETCH(QStringList, edges);
    QFETCH(int, clicks);
    Recorded run(edges);
    QCOMPARE(stepper::clicksPerCycle(run.s.CountE, stepper::rebuiltEdges(run.s.lb.items())), clicks);
    for (int k = 0; k < clicks; ++k) {
        QCOMPARE(stepper::clicksMade(run.s), k);
        run.click();
    }
    // The last click restarted the cycle.
    QCOMPARE(stepper::clicksMade(run.s), 0);
    QCOMPARE(run.s.StepStage, 0);
}

void TestHistory::failedClickIsTakenBackWithTheOneBefore()
{
    Recorded run(GraphState::defaultEdges());
    run.click();
    const QStringList afterOne = snapshot(run.s);
    // An item that cannot be read fails the next click part way, after the
    // rows before its second vertex were written.
    run.s.lb.setItems({QStringLiteral("0;2"), QStringLiteral("0;x")});
    const QStringList broken = snapshot(run.s);
    run.history.beginClick();
    QVERIFY_THROWS_EXCEPTION(OperationFailure, stepper::stepClick(run.s));
    run.history.abandonClick();
    QVERIFY(snapshot(run.s) != broken);
    QCOMPARE(run.history.count(), 1);
    // Taking back undoes the failed attempt and the click before it.
    run.history.takeBack();
    QCOMPARE(run.history.count(), 0);
    QCOMPARE(run.s.StepLine, 0);
    QVERIFY(snapshot(run.s) != afterOne);
    QCOMPARE(run.s.gridmi.Cells(1, 1), QString());
    QCOMPARE(run.s.gridmi.Cells(2, 1), QString());
}

void TestHistory::clearForgetsEverything()
{
    Recorded run(GraphState::defaultEdges());
    for (int k = 0; k < 12; ++k)
        run.click();
    const QStringList now = snapshot(run.s);
    run.history.clear();
    QVERIFY(!run.history.canTakeBack());
    run.history.takeBack(5);
    QCOMPARE(snapshot(run.s), now);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
