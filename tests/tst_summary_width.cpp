// The words under the views fit their strip on screen: each line, in its
// screen form, is at most 683 px wide in the window font, for the widest
// clicks the stepper can make and for every click of whole cycles; so is the
// self-check mode's question with the longest answer after it.
#include "editing/edge_editor.h"
#include "ui/widgets/fonts.h"
#include "test_graphs.h"
#include "views/self_check.h"
#include "views/step_summary.h"
#include "views/stepper.h"

#include <QFontMetrics>
#include <QtTest>

#include <algorithm>
#include <climits>

namespace {

// The strip under the views: a label 683 px wide in the window font.
constexpr int StripWidth = 683;

int widthOnScreen(const QString &line)
{
    static const QFontMetrics metrics(layoutFont(QStringLiteral("Times New Roman"), 13));
    return metrics.horizontalAdvance(line);
}

// The widest edge and row numbers: the largest a counter holds.
constexpr int LastLine = INT_MAX - 1; // column E2147483647

const selfcheck::VertexSet everyVertex = selfcheck::VertexSet().set();

// The mode's second line as the window shows it, with the longest answer.
QString questionLine(const GraphState &s)
{
    return selfcheck::question(s) + QLatin1Char(' ') + selfcheck::answerWords(everyVertex);
}

StepReport report(int stage, int line, int a, int b, bool stageEnded = false)
{
    StepReport r;
    r.stage = stage;
    r.line = line;
    r.a = a;
    r.b = b;
    r.stageEnded = stageEnded;
    return r;
}

StepReport listRow(int row, std::initializer_list<int> neighbours, bool stageEnded)
{
    StepReport r = report(2, row, -1, -1, stageEnded);
    for (int n : neighbours)
        r.neighbours.push_back(n);
    return r;
}

// Entries of the adjacency lists passed over: in each row from `from` to
// `to`, the vertices below `below(row)`.
template <typename Below>
std::vector<PassedEntry> passedEntries(int from, int to, Below below)
{
    std::vector<PassedEntry> passed;
    for (int row = from; row <= to; ++row) {
        for (int k = 0; k < below(row); ++k)
            passed.push_back({k, row, int(passed.size())});
    }
    return passed;
}

StepReport restart(std::vector<PassedEntry> passed, int counted, int rebuilt)
{
    StepReport r = report(3, 0, -1, -1);
    r.cycleEnded = true;
    r.passed = std::move(passed);
    r.counted = counted;
    r.rebuilt = rebuilt;
    return r;
}

StepReport appended(std::vector<PassedEntry> passed, int a, int b)
{
    StepReport r = report(3, passed.empty() ? a : passed.front().row, a, b);
    r.passed = std::move(passed);
    return r;
}

// A state at the given stage and position, its tables as FormCreate leaves them.
struct State
{
    GraphState s;
    State(int stage, int line, int col = 1)
    {
        s.FormCreate();
        s.StepStage = stage;
        s.StepLine = line;
        s.StepCol = col;
    }
};

// Graphs whose cycles hold the widest clicks of real runs.
using testgraphs::complete;

} // namespace

class TestSummaryWidth : public QObject
{
    Q_OBJECT

private slots:
    void widestLinesFitTheStrip_data();
    void widestLinesFitTheStrip();
    void everyClickOfACycleFitsTheStrip_data();
    void everyClickOfACycleFitsTheStrip();
};

void TestSummaryWidth::widestLinesFitTheStrip_data()
{
    using summary::Detail;
    QTest::addColumn<QString>("line");

    auto last = [](const char *tag, const StepReport &r) {
        QTest::newRow(tag) << summary::lastClick(r, Detail::Screen);
    };
    last("stage 0, an edge ends the stage", report(0, LastLine, 4, 2, true));
    last("stage 0, a self-loop ends the stage", report(0, LastLine, 4, 4, true));
    last("stage 1, a pair", report(1, LastLine, 2, 4));
    last("stage 1, a pair ends the stage", report(1, LastLine, 2, 4, true));
    StepReport again = report(1, LastLine, 2, 4, true);
    again.alreadyJoined = true;
    last("stage 1, a parallel edge ends the stage", again);
    last("stage 1, a self-loop ends the stage", report(1, LastLine, 4, 4, true));
    again.a = again.b = 4;
    last("stage 1, a parallel self-loop ends the stage", again);
    last("stage 1, a column without ones ends the stage", report(1, LastLine, -1, -1, true));
    last("stage 2, seven names and a self-loop end the stage", listRow(9, {0, 1, 3, 4, 6, 7, 9}, true));
    last("stage 2, every vertex ends the stage", listRow(9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true));
    last("stage 2, a row beyond V9 ends the stage", listRow(INT_MAX, {}, true));
    // Every entry below its own vertex in the lists of a complete graph.
    const auto lower = [](int row) { return row; };
    last("stage 3, 45 entries passed over, the restart with counts",
         restart(passedEntries(1, 9, lower), INT_MAX, 55));
    last("stage 3, one entry passed over, the restart", restart(passedEntries(9, 9, [](int) { return 1; }), INT_MAX, 1));
    last("stage 3, the restart with nothing passed over", restart({}, INT_MAX, 55));
    // Where every edge came back the lists passed over are named, three at
    // most: here every entry below its own vertex in the given lists only.
    const auto lowerIn = [](std::initializer_list<int> lists) {
        return [rows = std::vector<int>(lists)](int row) {
            return std::find(rows.begin(), rows.end(), row) != rows.end() ? row : 0;
        };
    };
    last("stage 3, every edge back past one list", restart(passedEntries(9, 9, lower), 55, 55));
    last("stage 3, every edge back past three lists named", restart(passedEntries(1, 4, lowerIn({1, 2, 4})), 55, 55));
    last("stage 3, every edge back past more lists than are named",
         restart(passedEntries(1, 8, lowerIn({1, 2, 4, 5, 7, 8})), 55, 55));
    // Every place of the ten full lists, the last a self-loop appended.
    std::vector<PassedEntry> all = passedEntries(0, 9, [](int) { return Vertices; });
    all.pop_back();
    last("stage 3, 99 entries passed over, a self-loop appended", appended(all, 9, 9));
    last("stage 3, three passed over in the list, a self-loop appended",
         appended(passedEntries(9, 9, [](int) { return 3; }), 9, 9));
    last("stage 3, one passed over in the list before, an edge appended",
         appended(passedEntries(8, 8, [](int) { return 1; }), 9, 9));

    auto next = [](const char *tag, const GraphState &s) {
        QTest::newRow(tag) << summary::nextClick(s, Detail::Screen);
    };
    next("next: stage 0, beyond the edit list", State(0, LastLine).s);
    // The largest graph a file can hold has some four million edges: its
    // last items are numbered with seven digits.
    State million(0, 1000000 - 1);
    QStringList items;
    items.reserve(1000000);
    for (int i = 0; i < 1000000; ++i)
        items << QStringLiteral("9;8");
    million.s.replaceEdges(items);
    next("next: stage 0, the millionth edge", million.s);
    next("next: stage 1", State(1, LastLine).s);
    next("next: stage 2, a row beyond V9", State(2, INT_MAX).s);
    State tenthPlace(3, 9, 10);
    tenthPlace.s.gridls.setCell(10, 9, token::vertex(9));
    next("next: stage 3, the tenth place", tenthPlace.s);
    State nextList(3, 8, 10);
    nextList.s.gridls.setCell(1, 9, token::vertex(9));
    next("next: stage 3, the next list", nextList.s);
    State nextListEdge(3, 8, 10);
    nextListEdge.s.gridls.setCell(1, 9, token::vertex(8));
    next("next: stage 3, the next list, an edge", nextListEdge.s);
    next("next: stage 3, the end of the lists", State(3, 8, 10).s);

    auto asked = [](const char *tag, const GraphState &s) { QTest::newRow(tag) << questionLine(s); };
    asked("question: stage 0", State(0, LastLine).s);
    asked("question: stage 1", State(1, LastLine).s);
    asked("question: stage 2", State(2, 9).s);
    asked("question: stage 2, a row beyond V9", State(2, INT_MAX).s);
    asked("question: stage 3", State(3, 9, 10).s);

    selfcheck::VertexSet allButOne = everyVertex;
    allButOne.reset(9);
    QTest::newRow("verdict: nine extra, one missing")
        << selfcheck::judge(allButOne, report(0, 0, 9, 9)).words;
    QTest::newRow("verdict: a re-answer, nine extra, one missing")
        << selfcheck::judge(allButOne, report(0, 0, 9, 9), false).words;
}

void TestSummaryWidth::widestLinesFitTheStrip()
{
    QFETCH(QString, line);
    QVERIFY(!line.isEmpty());
    const int width = widthOnScreen(line);
    QVERIFY2(width <= StripWidth, qPrintable(QStringLiteral("%1 px: %2").arg(width).arg(line)));
}

void TestSummaryWidth::everyClickOfACycleFitsTheStrip_data()
{
    QTest::addColumn<QStringList>("edges");

    QTest::newRow("the default graph") << GraphState::defaultEdges();
    QTest::newRow("complete, without self-loops") << complete(false);
    QTest::newRow("complete, with self-loops") << complete(true);
    QStringList bipartite;
    for (int a = 0; a < 5; ++a) {
        for (int b = 5; b < 10; ++b)
            bipartite << edgeitem::make(a, b);
    }
    QTest::newRow("every vertex of 0..4 to every vertex of 5..9") << bipartite;
    QStringList loops;
    for (int v = Vertices - 1; v >= 0; --v)
        loops << edgeitem::make(v, v) << edgeitem::make(v, v);
    QTest::newRow("self-loops, each twice") << loops;
    QStringList parallel;
    for (int i = 0; i < 30; ++i)
        parallel << QStringLiteral("9;8") << QStringLiteral("8;9");
    QTest::newRow("one edge sixty times") << parallel;
}

void TestSummaryWidth::everyClickOfACycleFitsTheStrip()
{
    QFETCH(QStringList, edges);

    GraphState s;
    s.FormCreate();
    s.replaceEdges(edges);
    editor::commitViews(s);

    QStringList tooWide;
    auto check = [&](int click, const QString &line) {
        const int width = widthOnScreen(line);
        if (width > StripWidth)
            tooWide << QStringLiteral("click %1, %2 px: %3").arg(click).arg(width).arg(line);
    };
    check(0, summary::nextClick(s, summary::Detail::Screen));
    check(0, questionLine(s));
    int click = 0;
    for (bool cycleEnded = false; !cycleEnded;) {
        const StepReport r = stepper::stepClick(s);
        cycleEnded = r.cycleEnded;
        if (cycleEnded) {
            editor::resetViews(s);
            editor::commitViews(s);
        }
        ++click;
        check(click, summary::lastClick(r, summary::Detail::Screen));
        check(click, summary::nextClick(s, summary::Detail::Screen));
        check(click, questionLine(s));
    }
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestSummaryWidth)
#include "tst_summary_width.moc"
