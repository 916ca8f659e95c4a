// Edges entered on the drawing while the graph is edited: two vertices
// clicked add an edge with the editor's checks and words, a click on an
// edge's line selects its item for Delete, the first vertex chosen is filled
// and can be dropped, every vertex's target is whole and 24 pixels square,
// and each vertex is an accessible button that a screen reader presses.
#include "fake_modal_world.h"
#include "presented.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/drawing_entry.h"
#include "ui/window/main_form.h"
#include "views/drawing/drawing_hits.h"
#include "views/drawing/drawing_geometry.h"

#include <QAccessible>
#include <QtTest>

namespace {

// These tests drive the real main window through simulated clicks, keys and accessibility actions,
// then read back what the user would notice: the edge list, its selection, recorded message boxes,
// announced texts and the drawing itself. Each test builds its own window over a fake modal world,
// so a refusal is recorded there and can be compared as text. The window has to be exposed and in
// editing mode before the first click, which every test checks at its start. Points are given in
// the drawing's coordinates and scaled to view pixels on the way to the mouse event.
const QString Loop = QStringLiteral("Не нужно пытаться соединить ребром одну и ту же вершину!");
const QString Repeat = QStringLiteral("Такое ребро уже задано!");

// Lists each unordered pair once, smaller vertex first: 0;1, 0;2 and so on. A pair clicked as 6
// then 4 is therefore present only as 4;6, which makes the refusal depend on matching in both
// directions.
QStringList completeGraph()
{
    QStringList items;
    for (int a = 0; a < Vertices; ++a)
        for (int b = a + 1; b < Vertices; ++b)
            items << QStringLiteral("%1;%2").arg(a).arg(b);
    return items;
}

// The window shown in editing mode, its drawing and its words.
struct Window
{
    // The view is looked up by object name inside the finished form, so it may come back null;
    // start() tests it before anything dereferences it.
    Window() : form(fake), view(form.findChild<GraphView *>(QStringLiteral("graphView"))), said(&form)
    {
        form.show();
    }
    // Call this before any click. The null check comes first and short-circuits, and the last
    // condition confirms that a new window opens in editing mode, which the clicks rely on.
    bool start() { return view && QTest::qWaitForWindowExposed(&form) && form.lesson().isEditing(); }

    // The drawing's point in the view's pixels.
    QPoint at(QPointF drawingPoint) const { return (drawingPoint * view->scale()).toPoint(); }
    void clickAt(QPointF drawingPoint) { QTest::mouseClick(view, Qt::LeftButton, {}, at(drawingPoint)); }
    // Takes the position from the current drawing, so it stays right after the edge list has been
    // replaced.
    void clickVertex(int v) { clickAt(view->drawing().vertices[std::size_t(v)]); }
    QStringList items() { return form.state().lb.items(); }
    QStringList refusals() const
    {
        QStringList texts;
        for (const RecordedMessage &m : fake.messages)
            texts << m.text;
        return texts;
    }
    // The last text the announcer presented, once it has.
    QString lastSaid()
    {
        // Pending events are handled before the texts are read. With nothing presented the result
        // is an empty string, which fails any check for a non-empty prefix.
        QApplication::processEvents();
        return said.texts().isEmpty() ? QString() : said.texts().last();
    }

    // Declaration order matters: members are built from top to bottom, the form needs the fake,
    // and the view and the announcer's recorder need the form. Destruction runs in reverse, so the
    // fake outlives the form.
    FakeModalWorld fake;
    TfrmMain form;
    GraphView *view;
    Presented said;
};

// A point on the line of the arc'th arc drawn between a and b, clear of
// every vertex's target: the middle of a curve, the far side of a loop.
QPointF pointOnArc(const drawing::Drawing &d, int a, int b, int arc)
{
    // The ends must be given in the order the arc stores them, and the index tells parallel arcs
    // of one pair apart.
    for (const drawing::Arc &x : d.arcs) {
        if (x.a != a || x.b != b || x.index != arc)
            continue;
        if (!x.loop)
            return x.middle;
        const QPointF centre = x.loopRect.center();
        // The unit vector points from the vertex through the loop's centre, and half the width
        // carries it on to the line. A loop 20 wide gives a point 10 beyond the centre, opposite
        // the vertex.
        return centre + drawing::unit(centre - d.vertices[std::size_t(a)]) * x.loopRect.width() / 2;
    }
    // No such arc: the negative coordinates lie outside the view.
    return QPointF(-100, -100);
}

// The child's index is the vertex number. The result is null if the view has no accessible
// interface.
QAccessibleInterface *vertexButton(GraphView *view, int v)
{
    QAccessibleInterface *drawing = QAccessible::queryAccessibleInterface(view);
    return drawing ? drawing->child(v) : nullptr;
}

} // namespace

class TestDrawingEntry : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test creates a window.
    void initTestCase() { accessibility::install(); }
    // Runs after each test function or data row, when its local Window has already been destroyed,
    // so a top-level widget still present here has leaked.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void clickedPairsAreAddedOrRefused_data();
    void clickedPairsAreAddedOrRefused();
    void theFirstVertexIsFilledAndSaid();
    void everyTargetIsWholeAndTwentyFourPixelsSquare();
    void aClickOnALineSelectsItsItem_data();
    void aClickOnALineSelectsItsItem();
    void deleteRemovesTheClickedEdge();
    void theChoiceIsDroppedAndEndsWithEditing();
    void eachVertexIsAnAccessibleButton();
};

void TestDrawingEntry::clickedPairsAreAddedOrRefused_data()
{
    QTest::addColumn<QStringList>("list"); // empty: the default edges
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QString>("said"); // the first line heard last

    QTest::newRow("the first vertex clicked comes first") << QStringList() << QList<int>{7, 3}
                                                          << QStringList{"7;3"} << QStringList() << "Добавлено ребро 7;3";
    QTest::newRow("vertex 0 and the tenth vertex, 9") << QStringList() << QList<int>{9, 0} << QStringList{"9;0"}
                                                      << QStringList() << "Добавлено ребро 9;0";
    QTest::newRow("two edges in four clicks") << QStringList() << QList<int>{1, 3, 3, 8}
                                              << QStringList{"1;3", "3;8"} << QStringList() << "Добавлено ребро 3;8";
    QTest::newRow("one vertex twice is a loop") << QStringList() << QList<int>{3, 3} << QStringList()
                                                << QStringList{Loop} << QString();
    QTest::newRow("an edge listed as clicked") << QStringList() << QList<int>{0, 2} << QStringList()
                                               << QStringList{Repeat} << QString();
    QTest::newRow("an edge listed the other way round") << QStringList() << QList<int>{2, 0} << QStringList()
                                                        << QStringList{Repeat} << QString();
    // The first two clicks on 5 are refused as a loop. The third must count as a new first vertex,
    // so that 8 completes 5;8.
    QTest::newRow("a refusal ends the choice") << QStringList() << QList<int>{5, 5, 5, 8} << QStringList{"5;8"}
                                               << QStringList{Loop} << "Добавлено ребро 5;8";
    // Four clicks make two attempts, and each is refused by itself: 6;4 is listed as 4;6, and 9;8
    // as 8;9.
    QTest::newRow("all 45 edges: every pair is listed") << completeGraph() << QList<int>{6, 4, 9, 8}
                                                        << QStringList() << QStringList{Repeat, Repeat} << QString();
    // The dash stands for an empty list, since an empty column already means the default edges.
    QTest::newRow("an empty list takes a first edge") << QStringList{"-"} << QList<int>{4, 1} << QStringList{"4;1"}
                                                      << QStringList() << "Добавлено ребро 4;1";
}

void TestDrawingEntry::clickedPairsAreAddedOrRefused()
{
    QFETCH(QStringList, list);
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, added);
    QFETCH(QStringList, refused);
    QFETCH(QString, said);

    Window w;
    QVERIFY(w.start());
    if (list == QStringList{"-"})
        w.form.state().replaceEdges({});
    else if (!list.isEmpty())
        w.form.state().replaceEdges(list);
    // The count is brought level with the list before clicking, so the comparison at the end shows
    // that the clicks kept the two in step.
    w.form.state().CountE = w.form.state().lb.Count();
    const QStringList before = w.items();
    // Starting with no selection makes the later check for -1 meaningful: an added edge must not
    // select itself.
    w.form.state().lb.setItemIndex(-1);

    for (int v : clicks)
        w.clickVertex(v);

    // New edges are appended in the order clicked. For a refused pair nothing is added, so the
    // list must equal its earlier contents.
    QCOMPARE(w.items(), before + added);
    QCOMPARE(w.form.state().CountE, w.items().size());
    QCOMPARE(w.refusals(), refused);
    for (const RecordedMessage &m : w.fake.messages) {
        QCOMPARE(m.caption, QStringLiteral("Ошибка"));
        QCOMPARE(m.icon, MessageIcon::None);
    }
    // Added as «Добавлено ребро» says it, nothing selected, no choice left.
    QCOMPARE(w.form.state().lb.ItemIndex(), -1);
    QCOMPARE(w.view->chosenVertex(), -1);
    // The separator after the expected words shows that the first line ends there. Rows with empty
    // words skip this check.
    if (!said.isEmpty())
        QVERIFY2(w.lastSaid().startsWith(said + QStringLiteral(" |")), qPrintable(w.lastSaid()));
    w.form.hide();
}

void TestDrawingEntry::theFirstVertexIsFilledAndSaid()
{
    Window w;
    QVERIFY(w.start());
    // The image has the view's size, so a point in view pixels can be used directly to sample it.
    QImage before(w.view->size(), QImage::Format_RGB32);
    w.view->render(&before);
    w.clickVertex(4);
    QCOMPARE(w.view->chosenVertex(), 4);
    QCOMPARE(w.form.findChild<DrawingEntry *>()->chosen(), 4);
    QVERIFY(w.lastSaid().startsWith(QStringLiteral("Выбрана вершина 4")));
    // One click only chooses: the eight default edges are unchanged.
    QCOMPARE(w.items().size(), 8);
    QVERIFY(w.fake.messages.isEmpty());
    // A fill of its own at the vertex, and no ring of the self-check's.
    QVERIFY(w.view->drawing().answerRings.empty());
    QImage after(w.view->size(), QImage::Format_RGB32);
    w.view->render(&after);
    const QPoint centre = w.at(w.view->drawing().vertices[4]) + QPoint(-5, -5);
    QCOMPARE(after.pixelColor(centre), graphlook::ChosenFill);
    // Without this comparison, a pixel that had the fill colour before the click would pass as
    // well.
    QVERIFY(before.pixelColor(centre) != graphlook::ChosenFill);
    w.form.hide();
}

void TestDrawingEntry::everyTargetIsWholeAndTwentyFourPixelsSquare()
{
    Window w;
    QVERIFY(w.start());
    QCOMPARE(w.view->size(), QSize(205, 105));
    const QRectF inside = QRectF(QPointF(), w.view->size());
    for (int v = 0; v < Vertices; ++v) {
        const QRectF target = w.view->vertexTarget(v);
        QVERIFY(target.width() >= 24 && target.height() >= 24);
        QVERIFY(inside.contains(target));
        // Comparing only with lower-numbered vertices covers each pair once. Targets that merely
        // share an edge do not count as intersecting.
        for (int u = 0; u < v; ++u)
            QVERIFY2(!target.intersects(w.view->vertexTarget(u)), qPrintable(QStringLiteral("%1 %2").arg(u).arg(v)));
        // Each corner of the square chooses the vertex.
        const qreal corner = drawing::TargetSize / 2 - 0.5;
        // The offsets stop half a unit short of the edge, so the click falls inside: a target of
        // 24 gives 11.5 each way.
        for (const QPointF &off : {QPointF(-corner, -corner), QPointF(corner, -corner), QPointF(-corner, corner),
                                   QPointF(corner, corner)}) {
            w.clickAt(w.view->drawing().vertices[std::size_t(v)] + off);
            QCOMPARE(w.view->chosenVertex(), v);
            // Dropping the choice lets the next corner start afresh; otherwise a second click on
            // the same vertex would be refused as a loop.
            w.form.findChild<DrawingEntry *>()->dropChoice();
        }
    }
    QCOMPARE(w.items().size(), 8);
    w.form.hide();
}

void TestDrawingEntry::aClickOnALineSelectsItsItem_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QList<int>>("arc"); // a, b, index among the pair's arcs
    QTest::addColumn<int>("item");

    const QStringList defaults = GraphState::defaultEdges();
    QTest::newRow("an edge of the default graph") << defaults << QList<int>{1, 4, 0} << int(defaults.indexOf("1;4"));
    // Items 0 and 2 join the same two vertices in opposite directions, so they are arcs 0 and 1 of
    // the pair 0, 2. Arc 1 must lead back to item 2, past the unrelated item between them.
    QTest::newRow("the second of two parallel edges") << QStringList{"0;2", "3;4", "2;0"} << QList<int>{0, 2, 1} << 2;
    QTest::newRow("the first of two parallel edges") << QStringList{"0;2", "3;4", "2;0"} << QList<int>{0, 2, 0} << 0;
    // Clicks refuse a loop, but a replaced list can hold one, so its line has to be selectable
    // too.
    QTest::newRow("a loop") << QStringList{"1;2", "5;5"} << QList<int>{5, 5, 0} << 1;
    // Items 1 to 5 all join 3 and 8 and share one line, so the click selects the lowest of them.
    QTest::newRow("a counted line: the pair's first item")
        << QStringList{"6;7", "3;8", "8;3", "3;8", "8;3", "3;8"} << QList<int>{3, 8, 0} << 1;
}

void TestDrawingEntry::aClickOnALineSelectsItsItem()
{
    QFETCH(QStringList, list);
    QFETCH(QList<int>, arc);
    QFETCH(int, item);

    Window w;
    QVERIFY(w.start());
    w.form.state().replaceEdges(list);
    w.form.state().CountE = w.form.state().lb.Count();
    const QPointF on = pointOnArc(w.view->drawing(), arc[0], arc[1], arc[2]);
    // A point inside a vertex's target would choose that vertex instead, so this confirms that the
    // click really tests the line.
    QCOMPARE(drawing::vertexTargetAt(w.view->drawing(), on), -1);
    w.clickAt(on);
    QCOMPARE(w.form.state().lb.ItemIndex(), item);
    // Focus must move to the list, because that is where the Delete key is then handled.
    QCOMPARE(QApplication::focusWidget(), w.form.lb);
    QCOMPARE(w.items(), list);
    QVERIFY(w.lastSaid().startsWith(QStringLiteral("Выделено ребро ") + list.at(item)));

    // Away from every line and vertex nothing is selected anew.
    w.form.state().lb.setItemIndex(-1);
    // Near the top edge, halfway across. The selection was cleared first, so -1 shows that this
    // click selected nothing.
    w.clickAt(QPointF(w.view->width() / 2.0, 2));
    QCOMPARE(w.form.state().lb.ItemIndex(), -1);
    w.form.hide();
}

void TestDrawingEntry::deleteRemovesTheClickedEdge()
{
    Window w;
    QVERIFY(w.start());
    w.clickAt(pointOnArc(w.view->drawing(), 0, 6, 0));
    QCOMPARE(w.form.state().lb.ItemIndex(), 1);
    // The key goes to whichever widget has focus, so this also depends on the click having moved
    // focus to the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QStringList left = GraphState::defaultEdges();
    left.removeAt(1);
    QCOMPARE(w.items(), left);
    QCOMPARE(w.form.state().CountE, 7);
    QVERIFY(w.lastSaid().startsWith(QStringLiteral("Удалено ребро 0;6")));
    QVERIFY(w.fake.messages.isEmpty());
    w.form.hide();
}

void TestDrawingEntry::theChoiceIsDroppedAndEndsWithEditing()
{
    Window w;
    QVERIFY(w.start());
    auto *entry = w.form.findChild<DrawingEntry *>(QStringLiteral("drawingEntry"));
    QVERIFY(entry);
    w.clickVertex(2);
    QVERIFY(entry->isChoosing());
    entry->dropChoice();
    QVERIFY(!entry->isChoosing());
    QCOMPARE(w.view->chosenVertex(), -1);
    QVERIFY(w.lastSaid().startsWith(QStringLiteral("Выбор вершины 2 отменён")));
    // The next click starts a new edge.
    w.clickVertex(7);
    w.clickVertex(8);
    // Had vertex 2 still been chosen, the click on 7 would have completed 2;7 and left 8 as a new
    // first vertex.
    QCOMPARE(w.items().last(), QStringLiteral("7;8"));

    // The commit ends the choice and the entering, silently: the commit is heard.
    w.clickVertex(1);
    // Vertex 1 is still chosen here, so the commit meets an unfinished edge.
    w.form.btnOK->click();
    QVERIFY(!w.form.lesson().isEditing());
    QVERIFY(!entry->isChoosing());
    QCOMPARE(w.view->chosenVertex(), -1);
    QVERIFY(!w.view->isEntering());
    // With this attribute set, Qt delivers mouse events past the view, so clicks on the drawing no
    // longer reach it.
    QVERIFY(w.view->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The last text is the commit's and not a cancelled choice, which would otherwise hide the
    // more important news.
    QVERIFY(w.lastSaid().startsWith(QStringLiteral("Граф задан")));
    // Editing again, the drawing takes clicks again.
    w.form.btnCreateGraph->click();
    QVERIFY(w.view->isEntering());
    QVERIFY(!w.view->testAttribute(Qt::WA_TransparentForMouseEvents));
    w.form.hide();
}

void TestDrawingEntry::eachVertexIsAnAccessibleButton()
{
    Window w;
    QVERIFY(w.start());
    QAccessibleInterface *drawing = QAccessible::queryAccessibleInterface(w.view);
    QCOMPARE(drawing->text(QAccessible::Name), QStringLiteral("Рисунок графа"));
    QCOMPARE(drawing->childCount(), Vertices);
    for (int v = 0; v < Vertices; ++v) {
        QAccessibleInterface *vertex = drawing->child(v);
        QVERIFY(vertex && vertex->isValid());
        QCOMPARE(vertex->text(QAccessible::Name), QStringLiteral("Вершина %1").arg(v));
        QCOMPARE(vertex->role(), QAccessible::Button);
        QCOMPARE(vertex->parent(), drawing);
        QCOMPARE(drawing->indexOfChild(vertex), v);
        QCOMPARE(vertex->rect().size(), QSize(24, 24));
        // The rectangle and childAt() both use screen coordinates, so looking up a button's centre
        // must return the same button.
        QCOMPARE(drawing->childAt(vertex->rect().center().x(), vertex->rect().center().y()), vertex);
        QVERIFY(!vertex->state().disabled);
    }

    // Pressed, «Вершина 3» and then «Вершина 7» add the edge 3;7.
    QAccessibleActionInterface *three = vertexButton(w.view, 3)->actionInterface();
    QVERIFY(three);
    QCOMPARE(three->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    three->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.view->chosenVertex(), 3);
    QVERIFY(vertexButton(w.view, 3)->state().selected);
    QCOMPARE(vertexButton(w.view, 3)->text(QAccessible::Description), QStringLiteral("первая вершина ребра"));
    QVERIFY(w.lastSaid().startsWith(QStringLiteral("Выбрана вершина 3")));
    // The second press goes through the same pairing as a mouse click: 3 was chosen first, so the
    // edge reads 3;7.
    vertexButton(w.view, 7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.items().last(), QStringLiteral("3;7"));
    QVERIFY(w.lastSaid().startsWith(QStringLiteral("Добавлено ребро 3;7")));

    // Viewing without the self-check, the vertices are inert.
    w.form.btnOK->click();
    QAccessibleInterface *five = vertexButton(w.view, 5);
    QVERIFY(five->state().disabled);
    QVERIFY(five->actionInterface()->actionNames().isEmpty());
    // The press is sent although no action is offered, to show that it has no effect: nothing is
    // chosen and the list stays at nine, the eight defaults plus 3;7.
    five->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.view->chosenVertex(), -1);
    QCOMPARE(w.items().size(), 9);
    w.form.hide();
}

QTEST_MAIN(TestDrawingEntry)
#include "tst_drawing_entry.moc"
