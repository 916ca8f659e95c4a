// The lesson's clicks and the way back through them: after any number of
// clicks, going back one or many leaves the lists, tables and counters
// exactly as the forward run had them then, also across stage ends and the
// end of a cycle, and making the click again gives the same state as the
// first time. The cycle's length and the place in it follow from the graph;
// a jump forward runs in slices and can stop where it stands; the click that
// ends a cycle restarts it as one change, never leaving viewing mode.
#include "test_graphs.h"
#include "views/failures.h"
#include "views/graph_state.h"
#include "editing/lesson.h"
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


// A committed graph in a lesson, clicked as "Шаг >>" clicks it.
struct Recorded
{
    Lesson lesson;
    GraphState &s = lesson.state();
    History &history = lesson.history();

    explicit Recorded(const QStringList &edges)
    {
        s.FormCreate();
        s.replaceEdges(edges);
        lesson.commit();
    }
    void click() { lesson.step(); }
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
    void jumpsRunInSlicesAndStopWhereTheyStand();
    void lastClickRestartsTheCycleAsOneChange();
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
        run.lesson.stepBack();
        QCOMPARE(snapshot(run.s), states.at(k - 1));
        QCOMPARE(run.history.count(), k - 1);
        // Made again, the click does exactly what it did the first time.
        run.click();
        QCOMPARE(snapshot(run.s), states.at(k));
    }
    // And all the way back, one click at a time.
    for (int k = int(states.size()) - 2; k >= 0; --k) {
        run.lesson.stepBack();
        QCOMPARE(snapshot(run.s), states.at(k));
    }
    QVERIFY(!run.lesson.canStepBack());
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
    QCOMPARE(run.lesson.cycleLength(), clicks);
    for (int k = 0; k < clicks; ++k) {
        QCOMPARE(run.lesson.position(), k);
        run.click();
    }
    // The last click restarted the cycle.
    QCOMPARE(run.lesson.position(), 0);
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
    QVERIFY_THROWS_EXCEPTION(OperationFailure, run.lesson.step());
    QVERIFY(snapshot(run.s) != broken);
    QCOMPARE(run.history.count(), 1);
    // Going back undoes the failed attempt and the click before it.
    run.lesson.stepBack();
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

void TestHistory::jumpsRunInSlicesAndStopWhereTheyStand()
{
    const QList<QStringList> states = forwardRun(GraphState::defaultEdges());
    Recorded run(GraphState::defaultEdges());
    int shown = 0;
    connect(&run.lesson, &Lesson::changed, this, [&](int changes) { shown += (changes & Lesson::ClickShown) ? 1 : 0; });
    run.lesson.jumpTo(20);
    QVERIFY(run.lesson.isJumping());
    QCOMPARE(run.lesson.jumpTarget(), 20);
    // Three slices of four clicks: nothing shown until the jump arrives.
    for (int slice = 1; slice <= 3; ++slice) {
        QVERIFY(!run.lesson.continueJump(4));
        QCOMPARE(run.lesson.position(), 4 * slice);
        QCOMPARE(shown, 0);
    }
    QVERIFY(run.lesson.continueJump(100));
    QCOMPARE(run.lesson.position(), 20);
    QCOMPARE(snapshot(run.s), states.at(20));
    QCOMPARE(shown, 1);
    QCOMPARE(run.lesson.shownBy(), Lesson::Shown::Jump);
    // Going back is at once; stopping a jump shows the click it made last.
    run.lesson.jumpTo(5);
    QVERIFY(!run.lesson.isJumping());
    QCOMPARE(snapshot(run.s), states.at(5));
    run.lesson.jumpTo(30);
    QVERIFY(!run.lesson.continueJump(3));
    run.lesson.stopJump();
    QVERIFY(!run.lesson.isJumping());
    QCOMPARE(run.lesson.position(), 8);
    QCOMPARE(snapshot(run.s), states.at(8));
    QCOMPARE(run.lesson.shownClick().stage, 0);
    QVERIFY(run.lesson.shownClick().stageEnded);
    // Made on from there, the clicks are those of the forward run.
    run.click();
    QCOMPARE(snapshot(run.s), states.at(9));
}

void TestHistory::lastClickRestartsTheCycleAsOneChange()
{
    Recorded run(GraphState::defaultEdges());
    const int clicks = run.lesson.cycleLength();
    for (int k = 0; k + 1 < clicks; ++k)
        run.click();
    QList<int> changes;
    QList<bool> editing;
    connect(&run.lesson, &Lesson::changed, this, [&](int change) {
        changes << change;
        editing << run.lesson.isEditing();
    });
    const StepReport last = run.lesson.step();
    QVERIFY(last.cycleEnded);
    QCOMPARE(changes.size(), 1);
    QVERIFY(!(changes.first() & Lesson::Mode));
    QCOMPARE(editing, QList<bool>({false}));
    // The rebuilt list is committed: the incidence matrix has its headers.
    QCOMPARE(run.s.gridmi.Cells(1, 0), QStringLiteral("E1"));
    QCOMPARE(run.lesson.position(), 0);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
