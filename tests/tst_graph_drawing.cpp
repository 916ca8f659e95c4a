// The drawing of the graph as data: which vertex pairs are drawn and how
// (arcs, loops, one counted line), which of them a click marks and which
// vertices an answer rings, the rules every drawing keeps (clear of other
// vertices, fanned apart, loops large enough, labels apart, rings inside),
// where the vertices stand and which one a point hits, and the accessible
// list of edges.
#include "drawing_cases.h"
#include "editing/edge_editor.h"
#include "views/drawing/graph_drawing.h"
#include "views/stepper.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using drawing::Mark;
using drawingcases::click;
using drawingcases::repeated;
using drawingcases::stageThree;
using drawingcases::stageTwo;

namespace {

using drawingcases::pointOn;

// Tests without an area column lay their drawing out in this one size.
const QSizeF Area = drawingcases::WindowArea;

// pairsOf, marksOf and arcName all build on this text, so a change of its format changes the
// expected strings of the tests and the rule messages alike. An arc with a = 1 and b = 2 gives
// "1-2", a loop on 3 gives "3o".
QString pairText(const drawing::Arc &arc)
{
    return arc.loop ? QStringLiteral("%1o").arg(arc.a) : QStringLiteral("%1-%2").arg(arc.a).arg(arc.b);
}

// The drawn pairs in vertex order: "0-2" one edge, "1-2/3" three parallel
// arcs, "1-2#5" one line standing for five edges, "7o" a loop.
QString pairsOf(const drawing::Drawing &d)
{
    // Sorted in a copy: the drawing keeps its marked arcs last, while the expected strings are
    // written in vertex order, whatever is marked.
    std::vector<drawing::Arc> arcs = d.arcs;
    std::sort(arcs.begin(), arcs.end(), [](const auto &x, const auto &y) {
        return std::tie(x.a, x.b, x.index) < std::tie(y.a, y.b, y.index);
    });
    QStringList pairs;
    for (const drawing::Arc &arc : arcs) {
        // The arc with index 0 speaks for its whole group, since multiplicity already tells how
        // many edges the pair has. Without the skip, three parallel arcs would be listed three
        // times.
        if (arc.index > 0)
            continue;
        QString text = pairText(arc);
        // Counted is asked first because a counted line has a multiplicity above 1 too and would
        // otherwise read as "1-2/5".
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
    // There is no default case, so a compiler that checks enum switches can point out an
    // enumerator added later. The return after the switch only serves values outside the list.
    switch (mark) {
    case Mark::None: return QStringLiteral("none");
    case Mark::Passed: return QStringLiteral("passed");
    case Mark::Read: return QStringLiteral("read");
    case Mark::Written: return QStringLiteral("written");
    }
    return {};
}

QString answerName(drawing::Answer answer)
{
    switch (answer) {
    case drawing::Answer::Chosen: return QStringLiteral("chosen");
    case drawing::Answer::Hit: return QStringLiteral("hit");
    case drawing::Answer::Missed: return QStringLiteral("missed");
    case drawing::Answer::Extra: return QStringLiteral("extra");
    }
    return {};
}

// The marks in vertex order: "1-2[1]:read E3" (arc 1 of a parallel group,
// labelled), "v2:read" (a ring), "v3:written+read" (two rings, the second
// outside), then the answer rings, "a3:chosen".
QString marksOf(const drawing::Drawing &d)
{
    std::vector<drawing::Arc> arcs = d.arcs;
    // The same vertex order as in pairsOf, with the index last so that the arcs of one group
    // follow each other as [0], [1], [2].
    std::sort(arcs.begin(), arcs.end(), [](const auto &x, const auto &y) {
        return std::tie(x.a, x.b, x.index) < std::tie(y.a, y.b, y.index);
    });
    QStringList marks;
    for (const drawing::Arc &arc : arcs) {
        if (arc.mark == Mark::None)
            continue;
        QString text = pairText(arc);
        // The index is written only where a group is drawn as several arcs. A counted line is the
        // pair's single arc, so it reads "1-2:read E4 ×5" without a bracket.
        if (arc.multiplicity > 1 && !arc.counted)
            text += QStringLiteral("[%1]").arg(arc.index);
        text += QLatin1Char(':') + markName(arc.mark);
        if (!arc.label.isEmpty())
            text += QLatin1Char(' ') + arc.label;
        marks << text;
    }
    // Gathers the text of one vertex until a ring of another vertex comes. This needs the rings of
    // a vertex to stand next to each other in the drawing, the inner one first: 3 written, then 3
    // read, becomes "v3:written+read".
    QString rings;
    // No vertex has the number -1, so the first ring starts a new entry.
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
    // The last vertex has no following ring that would add its text to the list, so that is done
    // here.
    if (!rings.isEmpty())
        marks << rings;
    // Answer rings are taken in the order the drawing holds them and are not sorted here, so the
    // expected strings also pin that order.
    for (const drawing::AnswerRing &ring : d.answerRings)
        marks << QStringLiteral("a%1:").arg(ring.vertex) + answerName(ring.kind);
    return marks.join(QLatin1Char(' '));
}


qreal distance(QPointF p, QPointF q)
{
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// The unsigned angle between two directions, from 0 to 180 degrees, by way of the dot product.
// Neither vector may have zero length, because the product of the lengths is the divisor.
qreal degreesBetween(QPointF u, QPointF v)
{
    const qreal cosine = QPointF::dotProduct(u, v) / (std::hypot(u.x(), u.y()) * std::hypot(v.x(), v.y()));
    // Rounding can push the cosine of two parallel vectors just past 1, where acos has no result;
    // the clamp brings it back into range.
    return qRadiansToDegrees(std::acos(std::clamp<qreal>(cosine, -1, 1)));
}

// The distance from a point to the nearest point of the rectangle, 0 when the point lies in it. On
// each axis at most one difference is positive: for a rectangle from 0 to 10 on both axes and the
// point (13, 14), dx is 3, dy is 4 and the result is 5.
qreal distanceToRect(const QRectF &rect, QPointF p)
{
    const qreal dx = std::max({rect.left() - p.x(), 0.0, p.x() - rect.right()});
    const qreal dy = std::max({rect.top() - p.y(), 0.0, p.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

// Unlike in marksOf the index is written for single arcs too, so a message names one exact arc,
// such as "0-2[0]". The expected fragments in rulesCatchBrokenDrawings_data rely on this form.
QString arcName(const drawing::Arc &arc)
{
    return pairText(arc) + QStringLiteral("[%1]").arg(arc.index);
}

// The rules every drawing keeps, measured from its geometry; each broken one
// is described, and none when all hold.
QStringList brokenRules(const drawing::Drawing &d)
{
    // Faults are collected and checking goes on, so a failing test can print them together and not
    // only the first one.
    QStringList broken;
    const qreal r = d.vertexRadius;
    const QRectF area(QPointF(), d.size);
    const auto vertex = [&](int v) { return d.vertices[std::size_t(v)]; };
    // A rectangle that reaches exactly to the border of the area still counts as inside.
    const auto inside = [&](const QRectF &rect, qreal inset) {
        return area.adjusted(inset, inset, -inset, -inset).contains(rect);
    };

    // Each vertex's edges: the tangent where each leaves it; its loops: the
    // axis and the half angle of the outermost.
    std::array<std::vector<std::pair<QString, QPointF>>, Vertices> tangents;
    std::array<QPointF, Vertices> loopAxis {};
    // A half angle of 0 stands for a vertex without a loop; the fan check below tests for that
    // before it uses the axis.
    std::array<qreal, Vertices> loopHalf {};
    for (const drawing::Arc &arc : d.arcs) {
        const QString name = arcName(arc);
        if (arc.loop) {
            const QPointF centre = arc.loopRect.center();
            const qreal radius = arc.loopRect.width() / 2;
            // How far the loop's centre lies from its vertex's centre. Together with the radius it
            // tells whether the loop meets the vertex and how wide it looks from there.
            const qreal reach = distance(centre, vertex(arc.a));
            if (arc.loopRect.width() < 2 * r || arc.loopRect.height() < 2 * r)
                broken << name + QStringLiteral(" is smaller than a vertex");
            if (arc.width < 2)
                broken << name + QStringLiteral(" is thinner than 2 px");
            // The loop's line comes as near to the vertex's centre as the difference of reach and
            // radius. With reach 20, radius 15 and a vertex radius of 10, that is 5, so the line
            // runs into the vertex; at 10 or more the loop would hang free.
            if (std::abs(reach - radius) >= r)
                broken << name + QStringLiteral(" does not touch its vertex");
            // loopRect bounds the middle of the stroke, so half the width is added on each side
            // before the test.
            if (!inside(arc.loopRect.adjusted(-arc.width / 2, -arc.width / 2, arc.width / 2, arc.width / 2), 0))
                broken << name + QStringLiteral(" leaves the area");
            for (int v = 0; v < Vertices; ++v) {
                // The absolute value makes this hold for a vertex outside the loop as well as for
                // one enclosed by it. Taking off half the stroke and the vertex radius leaves the
                // visible gap.
                const qreal gap = std::abs(distance(centre, vertex(v)) - radius) - arc.width / 2 - r;
                // The loop's own vertex is left out, since the loop has to touch it. The tiny
                // tolerance forgives rounding where a gap is exactly the clearance.
                if (v != arc.a && gap < drawing::VertexClearance - 1e-6)
                    broken << name + QStringLiteral(" passes %1 px from vertex %2").arg(gap, 0, 'f', 1).arg(v);
            }
            // Seen from the vertex's centre the loop fills a wedge, and the sine of half its angle
            // is the outer radius over the reach. With radius 14, width 2 and reach 30 that is 15
            // / 30, so 30 degrees. If the centre lies within the loop's outer edge the ratio
            // passes 1 and is capped, which gives 90 degrees.
            const qreal half = qRadiansToDegrees(std::asin(std::min<qreal>(1, (radius + arc.width / 2) / reach)));
            // Of several loops on one vertex only the widest wedge is kept, along with its own
            // axis, so the two values must be replaced together.
            if (half > loopHalf[std::size_t(arc.a)]) {
                loopHalf[std::size_t(arc.a)] = half;
                loopAxis[std::size_t(arc.a)] = centre - vertex(arc.a);
            }
            // Loops have no ends or control points to check, so the rest of the body is for arcs
            // between two vertices.
            continue;
        }
        if (arc.width < drawing::PlainWidth)
            broken << name + QStringLiteral(" is thinner than a plain edge");
        // The vector from an end to its neighbouring control point is the curve's tangent there.
        // Both are taken pointing away from their vertex, so the tangents gathered at a vertex can
        // be compared whichever end of its arc each one comes from.
        tangents[std::size_t(arc.a)].push_back({name, arc.control1 - arc.from});
        tangents[std::size_t(arc.b)].push_back({name, arc.control4 - arc.to});
        qreal nearest = std::numeric_limits<qreal>::max();
        int nearestVertex = -1;
        // The curve is measured at 401 evenly spaced parameter values, both ends included, rather
        // than solved for its extremes.
        for (int step = 0; step <= 400; ++step) {
            const QPointF p = pointOn(arc, step / 400.0);
            // The area is shrunk by half the stroke, so a point inside it has its full line width
            // inside the drawing. The break reports an arc once, however many of its points lie
            // outside.
            if (!area.adjusted(arc.width / 2, arc.width / 2, -arc.width / 2, -arc.width / 2).contains(p)) {
                broken << name + QStringLiteral(" leaves the area");
                break;
            }
            for (int v = 0; v < Vertices; ++v) {
                const qreal gap = distance(p, vertex(v)) - arc.width / 2 - r;
                // An arc starts and ends at its own two vertices, so only the others count.
                // Keeping just the smallest gap gives one message per arc, with the nearest vertex
                // named.
                if (v != arc.a && v != arc.b && gap < nearest) {
                    nearest = gap;
                    nearestVertex = v;
                }
            }
        }
        if (nearest < drawing::VertexClearance)
            broken << name + QStringLiteral(" passes %1 px from vertex %2").arg(nearest, 0, 'f', 1).arg(nearestVertex);
    }

    for (int v = 0; v < Vertices; ++v) {
        const auto &here = tangents[std::size_t(v)];
        for (std::size_t i = 0; i < here.size(); ++i) {
            // Starting at i + 1 compares each pair of arcs once. Parallel arcs have an entry each,
            // so they have to fan apart as well.
            for (std::size_t j = i + 1; j < here.size(); ++j) {
                const qreal angle = degreesBetween(here[i].second, here[j].second);
                if (angle < drawing::MinFanAngle - 0.01)
                    broken << QStringLiteral("%1 and %2 leave vertex %3 %4° apart")
                                  .arg(here[i].first, here[j].first).arg(v).arg(angle, 0, 'f', 1);
            }
            const qreal half = loopHalf[std::size_t(v)];
            if (half > 0) {
                // The gap between an edge and the near side of the loop: 50 degrees from the axis
                // with a half angle of 30 leaves 20. An edge that leaves within the loop's wedge
                // gives a negative value and is reported too.
                const qreal angle = degreesBetween(here[i].second, loopAxis[std::size_t(v)]) - half;
                if (angle < drawing::MinFanAngle - 0.01)
                    broken << QStringLiteral("%1 leaves vertex %2 %3° from its loop")
                                  .arg(here[i].first).arg(v).arg(angle, 0, 'f', 1);
            }
        }
    }

    // Holds pointers into d.arcs, which stay valid because the drawing is const here.
    std::vector<const drawing::Arc *> labelled;
    for (const drawing::Arc &arc : d.arcs) {
        // A null labelRect means the label is not drawn. That is allowed for a bare count such as
        // "×5", but a label with the clicked line's number, such as "E4" or "E4 ×5", must have
        // found a place.
        if (arc.label.startsWith(QLatin1Char('E')) && arc.labelRect.isNull())
            broken << arcName(arc) + QStringLiteral(" lost the click's label");
        if (arc.labelRect.isNull())
            continue;
        const QString name = arcName(arc) + QStringLiteral(" label ") + arc.label;
        if (arc.labelRect.size() != drawing::labelSize(arc.label))
            broken << name + QStringLiteral(" has another size than its text's");
        if (!inside(arc.labelRect, 0))
            broken << name + QStringLiteral(" leaves the area");
        for (int v = 0; v < Vertices; ++v) {
            // Measured from the vertex's centre to the nearest point of the label, so anything
            // below the vertex radius overlaps its disc.
            if (distanceToRect(arc.labelRect, vertex(v)) < r)
                broken << name + QStringLiteral(" covers vertex %1").arg(v);
        }
        // Each label is compared with those accepted before it, which covers each pair once. The
        // label joins the list only after this loop and so never meets itself.
        for (const drawing::Arc *other : labelled) {
            if (other->labelRect.intersects(arc.labelRect))
                broken << name + QStringLiteral(" covers the label ") + other->label;
        }
        labelled.push_back(&arc);
    }

    const auto ringInside = [&](int v, qreal radius, qreal width) {
        // The ring's outer edge, half the stroke beyond its radius. The square around the vertex
        // with this half side must fit in the area.
        const qreal reach = radius + width / 2;
        return inside(QRectF(vertex(v) - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)), 0);
    };
    for (const drawing::Ring &ring : d.rings) {
        if (!ringInside(ring.vertex, ring.radius, ring.width))
            broken << QStringLiteral("the mark ring of vertex %1 leaves the area").arg(ring.vertex);
    }
    for (const drawing::AnswerRing &answer : d.answerRings) {
        if (!ringInside(answer.vertex, answer.radius, answer.width))
            broken << QStringLiteral("the answer ring of vertex %1 leaves the area").arg(answer.vertex);
        // The inner edge must lie truly outside the vertex; a ring that just touches it is
        // reported as well.
        if (answer.radius - answer.width / 2 <= r)
            broken << QStringLiteral("the answer ring of vertex %1 lies on the vertex").arg(answer.vertex);
        for (const drawing::Ring &ring : d.rings) {
            // Inner edge against outer edge, where touching is allowed. A vertex that is both read
            // and written has two mark rings, and the answer ring must clear each of them.
            if (ring.vertex == answer.vertex && answer.radius - answer.width / 2 < ring.radius + ring.width / 2)
                broken << QStringLiteral("the answer ring of vertex %1 lies on its mark ring").arg(answer.vertex);
        }
    }
    return broken;
}

QString areaName(QSizeF area)
{
    return QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data; a slot without one runs once. The names and types given to QFETCH must match the
// columns added there. As the class sits in a .cpp file, its generated moc code is included at the
// end.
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
    void ringsTheAnswer_data();
    void ringsTheAnswer();
    void keepsTheRules_data();
    void keepsTheRules();
    void rulesCatchBrokenDrawings_data();
    void rulesCatchBrokenDrawings();
    void verticesStayInPlace_data();
    void verticesStayInPlace();
    void findsTheVertexAtAPoint_data();
    void findsTheVertexAtAPoint();
    void nearerVertexWinsWhereSlacksMeet();
    void parallelArcsAreSeparateCurves();
    void countsFollowItemsInAndOut();
    void describesTheEdges_data();
    void describesTheEdges();
};

void TestGraphDrawing::drawsEachVertexPairOnce_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("pairs");
    // Counts the curves drawn, not the vertex pairs: three parallel edges make 3, a counted line
    // makes 1.
    QTest::addColumn<int>("arcs");
    QTest::addColumn<int>("unreadable");

    QTest::newRow("empty list") << QStringList() << "" << 0 << 0;
    QTest::newRow("default graph") << GraphState::defaultEdges() << "0-2 0-6 1-2 1-4 2-4 2-5 3-5 4-6" << 8 << 0;
    QTest::newRow("higher vertex first is the same pair") << QStringList{"2;0", "0;2"} << "0-2/2" << 2 << 0;
    QTest::newRow("self-loop") << QStringList{"3;3", "3;4"} << "3o 3-4" << 2 << 0;
    QTest::newRow("three parallel edges as arcs") << repeated("1;2", 3) << "1-2/3" << 3 << 0;
    QTest::newRow("four parallel edges as one counted line") << repeated("1;2", 4) << "1-2#4" << 1 << 0;
    QTest::newRow("two loops on one vertex") << repeated("5;5", 2) << "5o/2" << 2 << 0;
    QTest::newRow("three loops as one counted loop") << repeated("5;5", 3) << "5o#3" << 1 << 0;
    QTest::newRow("two loops at an end of the ellipse as one counted loop") << repeated("3;3", 2) << "3o#2" << 1 << 0;
    QTest::newRow("many loops as one counted loop") << repeated("5;5", 9) << "5o#9" << 1 << 0;
    // Vertex 0 has nine groups of three edges. The first five are each drawn as one counted line
    // and the last four keep three arcs each, so 5 + 4 × 3 = 17 arcs.
    QTest::newRow("a crowded vertex counts its first groups")
        << [] {
               QStringList items;
               for (int b = 1; b < Vertices; ++b)
                   items << repeated(edgeitem::make(0, b), 3);
               return items;
           }()
        << "0-1#3 0-2#3 0-3#3 0-4#3 0-5#3 0-6/3 0-7/3 0-8/3 0-9/3" << 17 << 0;
    // Only "0;9" has a digit in both the first and the third place; the other six items go into
    // the unreadable count.
    QTest::newRow("items that cannot be read are left out")
        << QStringList{"a;b", "1;", "", "12", "1;x", "0;9", "-;1"} << "0-9" << 1 << 6;
    QTest::newRow("only the 1st and 3rd character count") << QStringList{"1;23", "4 5"} << "1-2 4-5" << 2 << 0;
    QTest::newRow("every pair many times")
        << [] {
               QStringList items;
               // The digits of i run through all 100 ordered pairs, 100 times over. A loop comes
               // up 100 times and two different vertices 200 times, as 1;2 and 2;1 are one pair.
               // That leaves 10 loops and 45 lines, 55 arcs in all.
               for (int i = 0; i < 10000; ++i)
                   items << edgeitem::make(i % 10, (i / 10) % 10);
               return items;
           }()
        << [] {
               QStringList pairs;
               // Built in the order pairsOf sorts by: first vertex, then second, so that the loop
               // of a vertex comes before its other pairs.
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
    // Each item is either readable or unreadable, so the two counts must add up to the length of
    // the list.
    QCOMPARE(counts.readable(), int(items.size()) - unreadable);
    // With no marks passed in, a label can only be the count of a counted line and no vertex has a
    // ring, as the checks below demand.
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
    QTest::newRow("stage 0 edge with its column") << graph << click(0, 3) << "2-5:read E4";
    QTest::newRow("stage 1 edge with its column") << graph << click(1, 7) << "2-4:read E8";
    QTest::newRow("parallel edge marks its own arc")
        << QStringList{"1;2", "3;4", "2;1", "1;2"} << click(0, 2) << "1-2[1]:read E3";
    QTest::newRow("edge of a counted line marks the line")
        << repeated("1;2", 5) << click(1, 3) << "1-2:read E4 ×5";
    QTest::newRow("stage 0 self-loop") << QStringList{"0;1", "6;6"} << click(0, 1) << "6o:read E2";
    QTest::newRow("item that cannot be read marks nothing") << QStringList{"x;1", "0;1"} << click(0, 0) << "";
    QTest::newRow("line beyond the list marks nothing") << graph << click(0, 8) << "";
    // The first argument is the vertex whose row is read, the list holds its neighbours, which get
    // the written mark.
    QTest::newRow("stage 2 vertex row and its neighbours")
        << graph << stageTwo(2, {0, 1, 4, 5}) << "v0:written v1:written v2:read v4:written v5:written";
    QTest::newRow("stage 2 row without neighbours") << graph << stageTwo(7, {}) << "v7:read";
    // Vertex 3 is its own neighbour, so it carries both rings, written inside and read outside.
    QTest::newRow("stage 2 vertex listing itself") << QStringList{"3;3", "3;5"} << stageTwo(3, {3, 5})
                                                   << "v3:written+read v5:written";
    // The vertices are numbered 0 to 9, so row 10 has none to ring.
    QTest::newRow("stage 2 row 10 marks nothing") << graph << stageTwo(10, {}) << "";
    QTest::newRow("stage 3 appended edge and those passed over")
        << graph << stageThree(2, 4, {{0, 2, 0}, {1, 2, 2}}) << "0-2:passed 1-2:passed 2-4:written";
    // The report names the appended edge by its two vertices only, so each arc of that pair is
    // marked.
    QTest::newRow("stage 3 appended edge stands for its parallel arcs")
        << QStringList{"1;2", "2;1"} << stageThree(1, 2) << "1-2[0]:written 1-2[1]:written";
    QTest::newRow("stage 3 appended loop") << QStringList{"4;4"} << stageThree(4, 4) << "4o:written";
    QTest::newRow("stage 3 edge missing from the list marks nothing") << QStringList{"0;1"} << stageThree(2, 3)
                                                                      << "";
    // An appended pair of -1 and -1 stands for none; the edges passed over are marked all the
    // same.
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
        // Neighbouring rings are enough to compare, as the rings of one vertex follow each other.
        if (d.rings[i].vertex == d.rings[i - 1].vertex)
            QVERIFY(d.rings[i].radius > d.rings[i - 1].radius);
    }
    for (const drawing::Ring &ring : d.rings) {
        QVERIFY(ring.radius > d.vertexRadius);
        // A ringed vertex is filled by its strongest mark: read if any of its rings is read,
        // otherwise written.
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
    // Stages 0 and 1 take 16 clicks, so stage 2 begins with click 17. From there the vertex is the
    // click number less 17: click 19 reads row 2, click 24 row 7 and click 26 row 9.
    QTest::newRow("stage 2 row of vertex 0") << 17 << "v0:read v2:written v6:written";
    QTest::newRow("stage 2 row of vertex 2") << 19 << "v0:written v1:written v2:read v4:written v5:written";
    QTest::newRow("stage 2 row without neighbours") << 24 << "v7:read";
    QTest::newRow("click that ends stage 2") << 26 << "v9:read";
    QTest::newRow("first click of stage 3") << 27 << "0-2:written";
    QTest::newRow("stage 3 click passing over two edges") << 31 << "0-2:passed 1-2:passed 2-4:written";
    // The ninth click of stage 3, 26 + 9 = 35. It appends nothing, so only edges passed over are
    // marked.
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
    // Each click works on the state left by the one before, but only the last report is drawn.
    // With no clicks the report would stay the default one, which marks nothing.
    for (int i = 0; i < clicks; ++i)
        last = stepper::stepClick(state);
    QCOMPARE(marksOf(drawing::draw(state.lb.items(), last, Area)), marks);
}

void TestGraphDrawing::ringsTheAnswer_data()
{
    QTest::addColumn<StepReport>("click");
    QTest::addColumn<drawing::Answers>("answers");
    QTest::addColumn<QString>("marks");

    using drawingcases::chosen;
    using drawingcases::verdict;
    QTest::newRow("nothing answered") << StepReport() << drawing::Answers() << "";
    QTest::newRow("chosen vertices") << StepReport() << chosen({0, 3}) << "a0:chosen a3:chosen";
    // A verdict: the answer picked, the right answer.
    QTest::newRow("all picked right") << StepReport() << verdict({1, 4}, {1, 4}) << "a1:hit a4:hit";
    // Vertex 1 is in both lists and is a hit, 4 is only in the right answer and was missed, 7 was
    // only picked and is extra.
    QTest::newRow("picked right, missed and picked wrong")
        << StepReport() << verdict({1, 7}, {1, 4}) << "a1:hit a4:missed a7:extra";
    QTest::newRow("nothing picked: all missed") << StepReport() << verdict({}, {2, 6}) << "a2:missed a6:missed";
    QTest::newRow("picked where nothing is right") << StepReport() << verdict({3}, {}) << "a3:extra";
    QTest::newRow("nothing picked, nothing right") << StepReport() << verdict({}, {}) << "";
    // An answer ring does not depend on the vertex's mark: vertex 2 is the one read by the click,
    // yet as a wrong pick it also gets an extra ring.
    QTest::newRow("outside the click's rings")
        << stageTwo(2, {0, 1, 4}) << verdict({0, 2, 4}, {0, 1, 4})
        << "v0:written v1:written v2:read v4:written a0:hit a1:missed a2:extra a4:hit";
    // The most rings one vertex can carry, three: written, read and the answer outside them.
    QTest::newRow("outside both rings of a vertex read and written")
        << stageTwo(3, {3}) << chosen({3}) << "v3:written+read a3:chosen";
}

void TestGraphDrawing::ringsTheAnswer()
{
    QFETCH(StepReport, click);
    QFETCH(drawing::Answers, answers);
    QFETCH(QString, marks);

    const QStringList items = GraphState::defaultEdges();
    const drawing::PairCounts counts = drawing::countPairs(items);
    // Two functions share a name here: drawing::marksOf turns a click into marks for the layout,
    // while the marksOf above turns a finished drawing into text.
    const drawing::Drawing d = drawing::layout(counts, drawing::marksOf(click, items, counts), Area, answers);
    QCOMPARE(marksOf(d), marks);
    // The text tells only which rings exist; the rules add where they lie, clear of the vertex and
    // of the mark rings.
    const QStringList rules = brokenRules(d);
    QVERIFY2(rules.isEmpty(), qPrintable(rules.join(QStringLiteral("; "))));
}

void TestGraphDrawing::keepsTheRules_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<StepReport>("click");
    QTest::addColumn<drawing::Answers>("answers");
    QTest::addColumn<QSizeF>("area");

    // Each case is laid out in both areas. The area is part of the row's name, so a failure tells
    // the two apart.
    for (const QSizeF area : {drawingcases::WindowArea, drawingcases::CloseUpArea}) {
        for (const drawingcases::Case &c : drawingcases::cases()) {
            QTest::addRow("%s in %s", c.tag, qPrintable(areaName(area))) << c.items << c.click << c.answers << area;
        }
    }
}

void TestGraphDrawing::keepsTheRules()
{
    QFETCH(QStringList, items);
    QFETCH(StepReport, click);
    QFETCH(drawing::Answers, answers);
    QFETCH(QSizeF, area);

    const drawing::PairCounts counts = drawing::countPairs(items);
    const drawing::Drawing d = drawing::layout(counts, drawing::marksOf(click, items, counts), area, answers);
    // brokenRules measures against the size stored in the drawing, so that size must first be
    // shown to be the one asked for.
    QCOMPARE(d.size, area);
    const QStringList rules = brokenRules(d);
    QVERIFY2(rules.isEmpty(), qPrintable(rules.join(QStringLiteral("; "))));
}

void TestGraphDrawing::rulesCatchBrokenDrawings_data()
{
    QTest::addColumn<QString>("fault");
    // A fragment that one of the messages of brokenRules must contain. Rewording a message there
    // means changing it here as well.
    QTest::addColumn<QString>("broken");

    QTest::newRow("edges leaving a vertex together") << "fan" << "leave vertex 0 0.0° apart";
    QTest::newRow("an edge grazing a vertex") << "graze" << "0-2[0] passes";
    QTest::newRow("a small loop") << "loop" << "3o[0] is smaller than a vertex";
    QTest::newRow("a label on a vertex") << "label" << "covers vertex 1";
    QTest::newRow("a thin plain edge") << "thin" << "0-1[0] is thinner than a plain edge";
}

// The checks themselves: each fault, made by hand in a drawing of the
// 4-cycle with a chord and a loop, is reported.
void TestGraphDrawing::rulesCatchBrokenDrawings()
{
    QFETCH(QString, fault);
    QFETCH(QString, broken);

    drawing::Drawing d = drawing::draw({"0;1", "1;2", "2;3", "3;0", "0;2", "3;3", "1;1", "1;1", "1;1", "1;1"},
                                       click(0, 0), Area);
    // The drawing must keep the rules before it is spoiled; otherwise a message found later would
    // prove nothing about the fault.
    const QStringList rules = brokenRules(d);
    QVERIFY2(rules.isEmpty(), qPrintable(rules.join(QStringLiteral("; "))));
    // Gives a reference into the drawing, so writing through it changes d. The arc must exist,
    // since the search result is used unchecked, and a must be the smaller vertex: "3;0" is found
    // as (0, 3).
    const auto arc = [&](int a, int b) -> drawing::Arc & {
        return *std::find_if(d.arcs.begin(), d.arcs.end(), [&](const auto &x) { return x.a == a && x.b == b; });
    };
    const QPointF v0 = d.vertices[0];
    if (fault == QLatin1String("fan")) {
        // Half of the other arc's tangent vector has another length but the same direction, so the
        // angle between the two is 0.0 degrees.
        arc(0, 3).control1 = v0 + (arc(0, 2).control1 - v0) * 0.5;
    } else if (fault == QLatin1String("graze")) {
        // With the control points on the ends and the middle point halfway, both halves of the
        // curve become straight, and the arc loses the bend that kept it clear of other vertices.
        drawing::Arc &straight = arc(0, 2);
        straight.middle = (straight.from + straight.to) / 2;
        straight.control1 = straight.control2 = straight.from;
        straight.control3 = straight.control4 = straight.to;
    } else if (fault == QLatin1String("loop")) {
        // Takes 4 px off the width and height around the same centre. The fault shows only while
        // the loop is less than 4 px wider than a vertex.
        arc(3, 3).loopRect = arc(3, 3).loopRect.adjusted(2, 2, -2, -2);
    } else if (fault == QLatin1String("label")) {
        // Puts the label's centre on the rim of vertex 1, straight below its centre, so the upper
        // half of the label reaches into the disc.
        arc(0, 1).labelRect.moveCenter(d.vertices[1] + QPointF(0, d.vertexRadius));
    } else if (fault == QLatin1String("thin")) {
        arc(0, 1).width = 1;
    }
    const QStringList found = brokenRules(d);
    // One fault can break several rules at once, so it is enough that the expected message is
    // among those found.
    QVERIFY2(std::any_of(found.begin(), found.end(), [&](const QString &b) { return b.contains(broken); }),
             qPrintable(found.join(QStringLiteral("; "))));
}

void TestGraphDrawing::verticesStayInPlace_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::newRow("window") << drawingcases::WindowArea;
    QTest::newRow("close-up") << drawingcases::CloseUpArea;
}

// Whatever the graph, the click and the answer, the vertices stand where
// they stand in an empty drawing of the same area, apart from each other.
void TestGraphDrawing::verticesStayInPlace()
{
    QFETCH(QSizeF, area);

    const drawing::Drawing empty = drawing::draw({}, StepReport(), area);
    for (int v = 0; v < Vertices; ++v) {
        // Leaves more than 12 px between the rims of any two vertices.
        for (int w = v + 1; w < Vertices; ++w)
            QVERIFY(distance(empty.vertices[std::size_t(v)], empty.vertices[std::size_t(w)]) > 2 * empty.vertexRadius + 12);
    }
    for (const drawingcases::Case &c : drawingcases::cases()) {
        const drawing::PairCounts counts = drawing::countPairs(c.items);
        const drawing::Drawing d = drawing::layout(counts, drawing::marksOf(c.click, c.items, counts), area, c.answers);
        // The cases share one data row, so the tag is printed to tell which of them moved a
        // vertex.
        QVERIFY2(d.vertices == empty.vertices, c.tag);
    }
}

void TestGraphDrawing::findsTheVertexAtAPoint_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<int>("vertex");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<int>("found");

    // The radius within which a point still hits a vertex. The rows probe 0.1 px to either side of
    // it, downwards for the inside and to the right for the outside.
    const qreal slack = drawing::VertexRadius + drawing::HitSlack;
    for (const QSizeF area : {drawingcases::WindowArea, drawingcases::CloseUpArea}) {
        for (int v = 0; v < Vertices; ++v) {
            QTest::addRow("centre of %d in %s", v, qPrintable(areaName(area))) << area << v << QPointF() << v;
            QTest::addRow("just inside the slack of %d in %s", v, qPrintable(areaName(area)))
                << area << v << QPointF(0, slack - 0.1) << v;
            QTest::addRow("just outside the slack of %d in %s", v, qPrintable(areaName(area)))
                << area << v << QPointF(slack + 0.1, 0) << -1;
        }
        // Vertex -1 stands for no vertex: the test then starts from the middle of the area, where
        // nothing may be hit.
        QTest::addRow("the middle of %s", qPrintable(areaName(area))) << area << -1 << QPointF() << -1;
    }
}

void TestGraphDrawing::findsTheVertexAtAPoint()
{
    QFETCH(QSizeF, area);
    QFETCH(int, vertex);
    QFETCH(QPointF, offset);
    QFETCH(int, found);

    const drawing::Drawing d = drawing::draw({}, StepReport(), area);
    const QPointF origin = vertex < 0 ? QPointF(area.width() / 2, area.height() / 2) : d.vertices[std::size_t(vertex)];
    QCOMPARE(drawing::vertexAt(d, origin + offset), found);
}

void TestGraphDrawing::parallelArcsAreSeparateCurves()
{
    const drawing::Drawing d = drawing::draw({"2;7", "7;2", "2;7", "0;0", "0;0"}, StepReport(), Area);
    // "7;2" is the same pair as "2;7", so there are three arcs between 2 and 7 and two loops on 0.
    QCOMPARE(int(d.arcs.size()), 5);
    for (std::size_t i = 0; i < d.arcs.size(); ++i) {
        for (std::size_t j = i + 1; j < d.arcs.size(); ++j) {
            const drawing::Arc &x = d.arcs[i];
            const drawing::Arc &y = d.arcs[j];
            // Only arcs of one group are compared; different pairs are free to cross.
            if (x.a != y.a || x.b != y.b)
                continue;
            // Loops differ by their rectangles, while other arcs must be at least 6 px apart at
            // their middle points.
            if (x.loop)
                QVERIFY(x.loopRect != y.loopRect);
            else
                QVERIFY(distance(pointOn(x, 0.5), pointOn(y, 0.5)) >= 6);
        }
    }
}

// Two vertices closer than their widened circles: a point between them hits
// the nearer one.
void TestGraphDrawing::nearerVertexWinsWhereSlacksMeet()
{
    drawing::Drawing d = drawing::draw({}, StepReport(), Area);
    // The positions are overwritten by hand, because the layout itself keeps vertices too far
    // apart for their hit circles to meet.
    d.vertices[0] = QPointF(50, 50);
    d.vertices[1] = QPointF(70, 50);
    // x = 59 is 9 px from vertex 0 and 11 px from vertex 1; at x = 61 it is the other way round.
    QCOMPARE(drawing::vertexAt(d, QPointF(59, 50)), 0);
    QCOMPARE(drawing::vertexAt(d, QPointF(61, 50)), 1);
    // This point is 10 px to the side of both vertices and a full hit radius below them, so its
    // distance to either is just over that radius.
    QCOMPARE(drawing::vertexAt(d, QPointF(60, 50 + d.vertexRadius + drawing::HitSlack)), -1);
}

void TestGraphDrawing::countsFollowItemsInAndOut()
{
    // Starts with two edges on the pair 0-2 and one unreadable item. Taking out "2;0" leaves one,
    // taking out "x;y" brings the unreadable count back to 0, and adding "3;3" makes two readable
    // items.
    drawing::PairCounts counts = drawing::countPairs({"0;2", "2;0", "x;y"});
    counts.add(QStringLiteral("2;0"), -1);
    counts.add(QStringLiteral("x;y"), -1);
    counts.add(QStringLiteral("3;3"));
    QCOMPARE(counts.count(0, 2), 1);
    // The order of the two vertices makes no difference to the count.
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
        << GraphState::defaultEdges() << "Рёбра: 0;2, 0;6, 1;2, 2;5, 3;5, 4;6, 1;4, 2;4";
    QTest::newRow("only the 1st and 3rd character count") << QStringList{"1;23", "4 5"} << "Рёбра: 1;2, 4;5";
    // The description keeps "5;1" as it was typed, where the drawing would name the same pair 1-5.
    QTest::newRow("as typed, unreadable left out") << QStringList{"5;1", "?;1", "7;7"} << "Рёбра: 5;1, 7;7";
    QStringList many;
    // Twelve items more than the description lists one by one, so the text ends with a remainder
    // of 12.
    for (int i = 0; i < drawing::DescribedEdges + 12; ++i)
        many << QStringLiteral("1;2");
    // The first edge has no comma before it, which is why the loop below starts at 1.
    QString shortened = QStringLiteral("Рёбра: 1;2");
    for (int i = 1; i < drawing::DescribedEdges; ++i)
        shortened += QStringLiteral(", 1;2");
    QTest::newRow("shortened past a few dozen") << many << shortened + QStringLiteral(", … и ещё 12");
}

void TestGraphDrawing::describesTheEdges()
{
    QFETCH(QStringList, items);
    QFETCH(QString, description);
    QCOMPARE(drawing::describe(items, drawing::countPairs(items).readable()), description);
}

// Runs with a QCoreApplication only, so nothing these tests reach may need a GUI application, as
// measuring text with font metrics would.
QTEST_GUILESS_MAIN(TestGraphDrawing)
#include "tst_graph_drawing.moc"
