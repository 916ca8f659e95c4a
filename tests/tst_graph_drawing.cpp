// The drawing of the graph as data: which vertex pairs are drawn and how
// (arcs, loops, one counted line), which of them a click marks, where the
// vertices stand, and the accessible list of edges.
#include "editing/edge_editor.h"
#include "views/graph_drawing.h"
#include "views/stepper.h"

#include <QtTest>

#include <algorithm>

using drawing::Mark;

Q_DECLARE_METATYPE(StepReport)

namespace {

const QSizeF Area(205, 105);

QString pairText(const drawing::Arc &arc)
{
    return arc.loop ? QStringLiteral("%1o").arg(arc.a) : QStringLiteral("%1-%2").arg(arc.a).arg(arc.b);
}

// The drawn pairs in vertex order: "0-2" one edge, "1-2/3" three parallel
// arcs, "1-2#5" one line standing for five edges, "7o" a loop.
QString pairsOf(const drawing::Drawing &d)
{
    std::vector<drawing::Arc> arcs = d.arcs;
    std::sort(arcs.begin(), arcs.end(), [](const auto &x, const auto &y) {
        return std::tie(x.a, x.b, x.index) < std::tie(y.a, y.b, y.index);
    });
    QStringList pairs;
    for (const drawing::Arc &arc : arcs) {
        if (arc.index > 0)
            continue;
        QString text = pairText(arc);
        if (arc.counted)
            text += QStringLiteral("#%1").arg(arc.multiplicity);
        else if (arc.multiplicity > 1)
            text += QStringLiteral("/%1").arg(arc.multiplicity);
        pairs << text;
    }
    return pairs.join(QLatin1Char(' '));
}

QString markName(Mark mark)
{
    switch (mark) {
    case Mark::None: return QStringLiteral("none");
    case Mark::Passed: return QStringLiteral("passed");
    case Mark::Read: return QStringLiteral("read");
    case Mark::Written: return QStringLiteral("written");
    }
    return {};
}

// The marks in vertex order: "1-2[1]:read E3" (arc 1 of a parallel group,
// labelled), "v2:read" (a ring), "v3:written+read" (two rings, the second outside).
QString marksOf(const drawing::Drawing &d)
{
    std::vector<drawing::Arc> arcs = d.arcs;
    std::sort(arcs.begin(), arcs.end(), [](const auto &x, const auto &y) {
        return std::tie(x.a, x.b, x.index) < std::tie(y.a, y.b, y.index);
    });
    QStringList marks;
    for (const drawing::Arc &arc : arcs) {
        if (arc.mark == Mark::None)
            continue;
        QString text = pairText(arc);
        if (arc.multiplicity > 1 && !arc.counted)
            text += QStringLiteral("[%1]").arg(arc.index);
        text += QLatin1Char(':') + markName(arc.mark);
        if (!arc.label.isEmpty())
            text += QLatin1Char(' ') + arc.label;
        marks << text;
    }
    QString rings;
    int lastVertex = -1;
    for (const drawing::Ring &ring : d.rings) {
        if (ring.vertex == lastVertex) {
            rings += QLatin1Char('+') + markName(ring.mark);
        } else {
            if (!rings.isEmpty())
                marks << rings;
            rings = QStringLiteral("v%1:").arg(ring.vertex) + markName(ring.mark);
        }
        lastVertex = ring.vertex;
    }
    if (!rings.isEmpty())
        marks << rings;
    return marks.join(QLatin1Char(' '));
}

QStringList repeated(const QString &item, int times)
{
    QStringList items;
    for (int i = 0; i < times; ++i)
        items << item;
    return items;
}

StepReport report(int stage, int line)
{
    StepReport r;
    r.stage = stage;
    r.line = line;
    return r;
}

StepReport stageThree(int a, int b, std::vector<PassedEntry> passed = {})
{
    StepReport r = report(3, 0);
    r.a = a;
    r.b = b;
    r.passed = std::move(passed);
    return r;
}

StepReport stageTwo(int row, std::initializer_list<int> neighbours)
{
    StepReport r = report(2, row);
    for (int v : neighbours)
        r.neighbours.push_back(v);
    return r;
}

QPointF pointOn(const drawing::Arc &arc, qreal t)
{
    return (1 - t) * (1 - t) * arc.from + 2 * (1 - t) * t * arc.control + t * t * arc.to;
}

qreal distance(QPointF p, QPointF q)
{
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

} // namespace

class TestGraphDrawing : public QObject
{
    Q_OBJECT

private slots:
    void drawsEachVertexPairOnce_data();
    void drawsEachVertexPairOnce();
    void marksWhatTheClickReadAndWrote_data();
    void marksWhatTheClickReadAndWrote();
    void marksFollowTheStepper_data();
    void marksFollowTheStepper();
    void verticesFitTheAreaApart();
    void arcsKeepClearOfOtherVertices();
    void parallelArcsAreSeparateCurves();
    void countsFollowItemsInAndOut();
    void describesTheEdges_data();
    void describesTheEdges();
};

void TestGraphDrawing::drawsEachVertexPairOnce_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<int>("arcs");
    QTest::addColumn<int>("unreadable");

    QTest::newRow("empty list") << QStringList() << "" << 0 << 0;
    QTest::newRow("default graph") << GraphState::defaultEdges() << "0-2 0-6 1-2 1-4 2-4 2-5 3-5 4-6" << 8 << 0;
    QTest::newRow("higher vertex first is the same pair") << QStringList{"2;0", "0;2"} << "0-2/2" << 2 << 0;
    QTest::newRow("self-loop") << QStringList{"3;3", "3;4"} << "3o 3-4" << 2 << 0;
    QTest::newRow("three parallel edges as arcs") << repeated("1;2", 3) << "1-2/3" << 3 << 0;
    QTest::newRow("four parallel edges as one counted line") << repeated("1;2", 4) << "1-2#4" << 1 << 0;
    QTest::newRow("two loops on one vertex") << repeated("5;5", 2) << "5o/2" << 2 << 0;
    QTest::newRow("many loops as one counted loop") << repeated("5;5", 9) << "5o#9" << 1 << 0;
    QTest::newRow("items that cannot be read are left out")
        << QStringList{"a;b", "1;", "", "12", "1;x", "0;9", "-;1"} << "0-9" << 1 << 6;
    QTest::newRow("only the 1st and 3rd character count") << QStringList{"1;23", "4 5"} << "1-2 4-5" << 2 << 0;
    QTest::newRow("every pair many times")
        << [] {
               QStringList items;
               for (int i = 0; i < 10000; ++i)
                   items << edgeitem::make(i % 10, (i / 10) % 10);
               return items;
           }()
        << [] {
               QStringList pairs;
               for (int a = 0; a < 10; ++a)
                   for (int b = a; b < 10; ++b)
                       pairs << (a == b ? QStringLiteral("%1o#100").arg(a)
                                        : QStringLiteral("%1-%2#200").arg(a).arg(b));
               return pairs.join(QLatin1Char(' '));
           }()
        << 55 << 0;
}

void TestGraphDrawing::drawsEachVertexPairOnce()
{
    QFETCH(QStringList, items);
    QFETCH(QString, pairs);
    QFETCH(int, arcs);
    QFETCH(int, unreadable);

    const drawing::PairCounts counts = drawing::countPairs(items);
    QCOMPARE(counts.unreadable(), unreadable);
    QCOMPARE(counts.readable(), int(items.size()) - unreadable);
    const drawing::Drawing d = drawing::layout(counts, {}, Area);
    QCOMPARE(pairsOf(d), pairs);
    QCOMPARE(int(d.arcs.size()), arcs);
    for (const drawing::Arc &arc : d.arcs) {
        QCOMPARE(arc.loop, arc.a == arc.b);
        QCOMPARE(arc.label, arc.counted ? QStringLiteral("×%1").arg(arc.multiplicity) : QString());
        QCOMPARE(arc.mark, Mark::None);
        if (arc.loop)
            QVERIFY(!arc.loopRect.isEmpty());
    }
    QVERIFY(d.rings.empty());
}

void TestGraphDrawing::marksWhatTheClickReadAndWrote_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<StepReport>("click");
    QTest::addColumn<QString>("marks");

    const QStringList graph = GraphState::defaultEdges();
    QTest::newRow("default report") << graph << StepReport() << "";
    QTest::newRow("stage 0 edge with its column") << graph << report(0, 3) << "2-5:read E4";
    QTest::newRow("stage 1 edge with its column") << graph << report(1, 7) << "2-4:read E8";
    QTest::newRow("parallel edge marks its own arc")
        << QStringList{"1;2", "3;4", "2;1", "1;2"} << report(0, 2) << "1-2[1]:read E3";
    QTest::newRow("edge of a counted line marks the line")
        << repeated("1;2", 5) << report(1, 3) << "1-2:read E4 ×5";
    QTest::newRow("stage 0 self-loop") << QStringList{"0;1", "6;6"} << report(0, 1) << "6o:read E2";
    QTest::newRow("item that cannot be read marks nothing") << QStringList{"x;1", "0;1"} << report(0, 0) << "";
    QTest::newRow("line beyond the list marks nothing") << graph << report(0, 8) << "";
    QTest::newRow("stage 2 vertex row and its neighbours")
        << graph << stageTwo(2, {0, 1, 4, 5}) << "v0:written v1:written v2:read v4:written v5:written";
    QTest::newRow("stage 2 row without neighbours") << graph << stageTwo(7, {}) << "v7:read";
    QTest::newRow("stage 2 vertex listing itself") << QStringList{"3;3", "3;5"} << stageTwo(3, {3, 5})
                                                   << "v3:written+read v5:written";
    QTest::newRow("stage 2 row 10 marks nothing") << graph << stageTwo(10, {}) << "";
    QTest::newRow("stage 3 appended edge and those passed over")
        << graph << stageThree(2, 4, {{0, 2, 0}, {1, 2, 2}}) << "0-2:passed 1-2:passed 2-4:written";
    QTest::newRow("stage 3 appended edge stands for its parallel arcs")
        << QStringList{"1;2", "2;1"} << stageThree(1, 2) << "1-2[0]:written 1-2[1]:written";
    QTest::newRow("stage 3 appended loop") << QStringList{"4;4"} << stageThree(4, 4) << "4o:written";
    QTest::newRow("stage 3 edge missing from the list marks nothing") << QStringList{"0;1"} << stageThree(2, 3)
                                                                      << "";
    QTest::newRow("stage 3 click that appends nothing") << graph << stageThree(-1, -1, {{0, 6, 1}, {4, 6, 7}})
                                                        << "0-6:passed 4-6:passed";
}

void TestGraphDrawing::marksWhatTheClickReadAndWrote()
{
    QFETCH(QStringList, items);
    QFETCH(StepReport, click);
    QFETCH(QString, marks);

    const drawing::Drawing d = drawing::draw(items, click, Area);
    QCOMPARE(marksOf(d), marks);
    // Marked arcs are drawn last, over the plain ones.
    QVERIFY(std::is_sorted(d.arcs.begin(), d.arcs.end(), [](const auto &x, const auto &y) { return x.mark < y.mark; }));
    // A vertex both read and written carries the read ring outside.
    for (std::size_t i = 1; i < d.rings.size(); ++i) {
        if (d.rings[i].vertex == d.rings[i - 1].vertex)
            QVERIFY(d.rings[i].radius > d.rings[i - 1].radius);
    }
    for (const drawing::Ring &ring : d.rings) {
        QVERIFY(ring.radius > d.vertexRadius);
        QCOMPARE(d.vertexFill[std::size_t(ring.vertex)],
                 std::any_of(d.rings.begin(), d.rings.end(),
                             [&](const auto &r) { return r.vertex == ring.vertex && r.mark == Mark::Read; })
                     ? Mark::Read
                     : Mark::Written);
    }
}

void TestGraphDrawing::marksFollowTheStepper_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("marks");

    // The default graph: 8 clicks of stage 0, 8 of stage 1, 10 of stage 2
    // (every vertex row), 9 of stage 3.
    QTest::newRow("first click of stage 0") << 1 << "0-2:read E1";
    QTest::newRow("click that ends stage 0") << 8 << "2-4:read E8";
    QTest::newRow("first click of stage 1") << 9 << "0-2:read E1";
    QTest::newRow("stage 2 row of vertex 0") << 17 << "v0:read v2:written v6:written";
    QTest::newRow("stage 2 row of vertex 2") << 19 << "v0:written v1:written v2:read v4:written v5:written";
    QTest::newRow("stage 2 row without neighbours") << 24 << "v7:read";
    QTest::newRow("click that ends stage 2") << 26 << "v9:read";
    QTest::newRow("first click of stage 3") << 27 << "0-2:written";
    QTest::newRow("stage 3 click passing over two edges") << 31 << "0-2:passed 1-2:passed 2-4:written";
    QTest::newRow("click that restarts") << 35 << "0-6:passed 2-5:passed 3-5:passed 4-6:passed";
}

void TestGraphDrawing::marksFollowTheStepper()
{
    QFETCH(int, clicks);
    QFETCH(QString, marks);

    GraphState state;
    state.FormCreate();
    editor::commitViews(state);
    StepReport last;
    for (int i = 0; i < clicks; ++i)
        last = stepper::stepClick(state);
    QCOMPARE(marksOf(drawing::draw(state.lb.items(), last, Area)), marks);
}

void TestGraphDrawing::verticesFitTheAreaApart()
{
    const drawing::Drawing d = drawing::draw({}, StepReport(), Area);
    QVERIFY(2 * d.vertexRadius >= 16);
    // Room for the outer ring of a vertex both read and written.
    const qreal reach = d.vertexRadius + 7;
    const QRectF area(QPointF(), Area);
    for (int v = 0; v < Vertices; ++v) {
        const QPointF at = d.vertices[std::size_t(v)];
        QVERIFY2(area.adjusted(reach, reach, -reach, -reach).contains(at), qPrintable(QString::number(v)));
        for (int w = v + 1; w < Vertices; ++w)
            QVERIFY2(distance(at, d.vertices[std::size_t(w)]) > 2 * d.vertexRadius + 6,
                     qPrintable(QStringLiteral("%1 %2").arg(v).arg(w)));
    }
}

void TestGraphDrawing::arcsKeepClearOfOtherVertices()
{
    // Every pair with as many parallel arcs as are drawn apart, and a loop on
    // each vertex: no arc runs through a vertex it does not join, and nothing
    // leaves the area.
    QStringList items;
    for (int a = 0; a < Vertices; ++a)
        for (int b = a; b < Vertices; ++b)
            items << repeated(edgeitem::make(a, b), drawing::MaxArcs);
    const drawing::Drawing d = drawing::draw(items, StepReport(), Area);
    const QRectF area(QPointF(), Area);
    for (const drawing::Arc &arc : d.arcs) {
        const QString name = pairText(arc) + QStringLiteral("[%1]").arg(arc.index);
        if (arc.loop) {
            QVERIFY2(area.contains(arc.loopRect), qPrintable(name));
            continue;
        }
        for (int step = 0; step <= 50; ++step) {
            const QPointF p = pointOn(arc, step / 50.0);
            QVERIFY2(area.contains(p), qPrintable(name));
            for (int v = 0; v < Vertices; ++v) {
                if (v != arc.a && v != arc.b)
                    QVERIFY2(distance(p, d.vertices[std::size_t(v)]) > d.vertexRadius + 1,
                             qPrintable(name + QStringLiteral(" near vertex %1").arg(v)));
            }
        }
    }
}

void TestGraphDrawing::parallelArcsAreSeparateCurves()
{
    const drawing::Drawing d = drawing::draw({"2;7", "7;2", "2;7", "8;8", "8;8"}, StepReport(), Area);
    QCOMPARE(int(d.arcs.size()), 5);
    for (std::size_t i = 0; i < d.arcs.size(); ++i) {
        for (std::size_t j = i + 1; j < d.arcs.size(); ++j) {
            const drawing::Arc &x = d.arcs[i];
            const drawing::Arc &y = d.arcs[j];
            if (x.a != y.a || x.b != y.b)
                continue;
            if (x.loop)
                QVERIFY(x.loopRect != y.loopRect);
            else
                QVERIFY(distance(pointOn(x, 0.5), pointOn(y, 0.5)) >= 6);
        }
    }
}

void TestGraphDrawing::countsFollowItemsInAndOut()
{
    drawing::PairCounts counts = drawing::countPairs({"0;2", "2;0", "x;y"});
    counts.add(QStringLiteral("2;0"), -1);
    counts.add(QStringLiteral("x;y"), -1);
    counts.add(QStringLiteral("3;3"));
    QCOMPARE(counts.count(0, 2), 1);
    QCOMPARE(counts.count(2, 0), 1);
    QCOMPARE(counts.count(3, 3), 1);
    QCOMPARE(counts.readable(), 2);
    QCOMPARE(counts.unreadable(), 0);
}

void TestGraphDrawing::describesTheEdges_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("description");

    QTest::newRow("no edges") << QStringList() << "Рёбер нет";
    QTest::newRow("default graph in list order")
        << GraphState::defaultEdges() << "Рёбра: 0–2, 0–6, 1–2, 2–5, 3–5, 4–6, 1–4, 2–4";
    QTest::newRow("as typed, unreadable left out") << QStringList{"5;1", "?;1", "7;7"} << "Рёбра: 5–1, 7–7";
    QStringList many;
    for (int i = 0; i < drawing::DescribedEdges + 12; ++i)
        many << QStringLiteral("1;2");
    QString shortened = QStringLiteral("Рёбра: 1–2");
    for (int i = 1; i < drawing::DescribedEdges; ++i)
        shortened += QStringLiteral(", 1–2");
    QTest::newRow("shortened past a few dozen") << many << shortened + QStringLiteral(", … и ещё 12");
}

void TestGraphDrawing::describesTheEdges()
{
    QFETCH(QStringList, items);
    QFETCH(QString, description);
    QCOMPARE(drawing::describe(items, drawing::countPairs(items).readable()), description);
}

QTEST_GUILESS_MAIN(TestGraphDrawing)
#include "tst_graph_drawing.moc"
