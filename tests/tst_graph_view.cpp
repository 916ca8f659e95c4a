// The drawing of the graph in the window: its free place, no focus and no
// clicks unless answering or editing, what it tells assistive technology,
// how it follows the edit list and the marks of a click, how it paints
// (edges that stand out, labels where the drawing puts them, everything
// grown with the scale) and how a learner answers on it. With
// VIRLAN_DRAWING_PICTURES set to a folder, a picture of each graph of the
// table is saved there.
#include "drawing_cases.h"
#include "contrast.h"
#include "fake_modal_world.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/main_form.h"
#include "ui/widgets/mark_style.h"
#include "views/list_box.h"

#include <QAccessible>
#include <QBackingStore>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

using drawingcases::pointOn;

// Where the other controls leave room: right of the editing panel, below the
// control panel, above the adjacency lists, inside the window.
const QRect FreeArea(QPoint(569, 249), QPoint(784, 359));

QRect inWindow(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString drawnPairs(const GraphView *view)
{
    QStringList pairs;
    for (const drawing::Arc &arc : view->drawing().arcs)
        pairs << QStringLiteral("%1-%2").arg(arc.a).arg(arc.b);
    pairs.sort();
    return pairs.join(QLatin1Char(' '));
}

int markedArcs(const GraphView *view)
{
    const auto &arcs = view->drawing().arcs;
    return int(std::count_if(arcs.begin(), arcs.end(), [](const auto &a) { return a.mark != drawing::Mark::None; }));
}

int pixelsOf(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

bool near(const QColor &x, const QColor &y, int tolerance)
{
    return std::abs(x.red() - y.red()) <= tolerance && std::abs(x.green() - y.green()) <= tolerance
        && std::abs(x.blue() - y.blue()) <= tolerance;
}

// Pixels within a small tolerance of a colour, as antialiased lines leave them.
int pixelsNear(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixelColor(x, y), colour, 24);
    return n;
}

using testgraphs::contrast;


// A view of its own, in a window of its own, base size times the scale.
struct LoneView
{
    explicit LoneView(const QStringList &items, qreal scale = 1, QSizeF base = drawingcases::WindowArea)
        : view(&edges, &window)
    {
        // Sized before the items come, so that they are laid out at that size
        // even before the view is shown.
        view.setScale(scale);
        view.setGeometry(QRect(QPoint(10, 10), (base * scale).toSize()));
        window.resize(view.geometry().size() + QSize(20, 20));
        edges.setItems(items);
    }
    QImage image() { return view.grab().toImage(); }
    // Where vertex v is, in the window.
    QPoint windowPoint(int v) const
    {
        return view.mapTo(&window, (view.drawing().vertices[std::size_t(v)] * view.scale()).toPoint());
    }

    ListBox edges;
    QWidget window;
    GraphView view;
};

// The click's marks, then the answer before the click or the verdict after it.
void showClickAndAnswer(GraphView &view, const StepReport &click, const drawing::Answers &answers)
{
    view.setLastClick(click);
    if (answers.chosen.any())
        view.setAnswer(answers.chosen);
    else if (answers.picked.any() || answers.right.any())
        view.setVerdict(answers.picked, answers.right);
}

} // namespace

class TestGraphView : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void fillsTheFreeAreaAndCoversNoControl();
    void staysShownInBothModes();
    void neverTakesFocusNorClicksWhileViewed();
    void tellsItsNameAndEdges();
    void followsTheEditList();
    void marksLastUntilClearedOrTheListChanges();
    void paintsMarksInTheirColours();
    void drawsEachGraphOfTheTable_data();
    void drawsEachGraphOfTheTable();
    void plainEdgesStandOutFromTheBackground_data();
    void plainEdgesStandOutFromTheBackground();
    void drawsLabelsInTheirRectangles_data();
    void drawsLabelsInTheirRectangles();
    void growsEverythingWithTheScale();
    void takesAnswersOnlyWhileAnswering_data();
    void takesAnswersOnlyWhileAnswering();
    void pointsAtVerticesWhileAnswering();
    void ringsTheAnswerInItsColours();
    void laysOutOnceForEachChange_data();
    void laysOutOnceForEachChange();
    void showsOnScreenWhatAWholePaintShows_data();
    void showsOnScreenWhatAWholePaintShows();
};

void TestGraphView::fillsTheFreeAreaAndCoversNoControl()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    QVERIFY(form.graphView);
    QCOMPARE(form.graphView->objectName(), QStringLiteral("graphView"));
    QCOMPARE(form.graphView->parentWidget(), &form);
    const QRect view = form.graphView->geometry();
    QVERIFY2(FreeArea.contains(view), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(view.x()).arg(view.y())
                                                     .arg(view.width()).arg(view.height())));
    // All of the free area but a few pixels to each neighbour.
    QVERIFY(view.left() - FreeArea.left() <= 4);
    QVERIFY(view.top() - FreeArea.top() <= 4);
    QVERIFY(FreeArea.bottom() - view.bottom() <= 4);
    QVERIFY(view.right() >= form.grbManagement->geometry().right() - 2);

    for (QWidget *control : form.findChildren<QWidget *>()) {
        if (control == form.graphView || form.graphView->isAncestorOf(control) || control->objectName().isEmpty()
            || control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(!inWindow(control, &form).intersects(view), qPrintable(control->objectName()));
    }
    // Created after every other control of the window, so the stacking of
    // those among themselves stays as it was.
    QWidget *last = nullptr;
    for (QObject *child : form.children()) {
        if (child->isWidgetType())
            last = static_cast<QWidget *>(child);
    }
    QCOMPARE(last, form.graphView);
}

void TestGraphView::staysShownInBothModes()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.lesson().isEditing());
    QVERIFY(form.graphView->isVisible());
    form.btnOK->click();
    QVERIFY(!form.lesson().isEditing());
    QVERIFY(form.graphView->isVisible());
    QCOMPARE(form.graphView->drawing().arcs.size(), std::size_t(8));
}

void TestGraphView::neverTakesFocusNorClicksWhileViewed()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.graphView->focusPolicy(), Qt::NoFocus);
    // While the graph is edited, edges are entered on it by clicks.
    QVERIFY(!form.graphView->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Round the whole tab order in both modes.
    for (bool editing : {true, false}) {
        if (!editing)
            form.btnOK->click();
        QCOMPARE(form.lesson().isEditing(), editing);
        QCOMPARE(form.graphView->testAttribute(Qt::WA_TransparentForMouseEvents), !editing);
        for (int i = 0; i < 2 * int(form.tabOrder().size()); ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != form.graphView);
        }
    }
    QWidget *before = QApplication::focusWidget();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.graphView->geometry().center());
    QCOMPARE(QApplication::focusWidget(), before);
}

void TestGraphView::tellsItsNameAndEdges()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(form.graphView);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Рисунок графа"));
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Рёбра: 0;2, 0;6, 1;2, 2;5, 3;5, 4;6, 1;4, 2;4"));
    QVERIFY(!accessible->state().focusable);
}

void TestGraphView::followsTheEditList()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    const QString defaults = QStringLiteral("0-2 0-6 1-2 1-4 2-4 2-5 3-5 4-6");
    QCOMPARE(drawnPairs(form.graphView), defaults);

    form.mskV1->setText(QStringLiteral("7"));
    form.mskV2->setText(QStringLiteral("3"));
    form.btnAddE->click();
    QCOMPARE(form.state().lb.Count(), 9);
    QCOMPARE(drawnPairs(form.graphView), QStringLiteral("0-2 0-6 1-2 1-4 2-4 2-5 3-5 3-7 4-6"));
    QVERIFY(form.graphView->accessibleDescription().endsWith(QStringLiteral(", 7;3")));

    form.state().lb.setItemIndex(0);
    form.btnDeleteSelected->click();
    QCOMPARE(drawnPairs(form.graphView), QStringLiteral("0-6 1-2 1-4 2-4 2-5 3-5 3-7 4-6"));
    QVERIFY(form.graphView->accessibleDescription().startsWith(QStringLiteral("Рёбра: 0;6, ")));

    // A list replaced at once, as a load or the restart does.
    form.state().replaceEdges({QStringLiteral("5;5"), QStringLiteral("8;9"), QStringLiteral("9;8")});
    QCOMPARE(drawnPairs(form.graphView), QStringLiteral("5-5 8-9 8-9"));
    QCOMPARE(form.graphView->accessibleDescription(), QStringLiteral("Рёбра: 5;5, 8;9, 9;8"));
}

void TestGraphView::marksLastUntilClearedOrTheListChanges()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    StepReport click;
    click.stage = 0;
    click.line = 0;

    form.graphView->setLastClick(click);
    QCOMPARE(markedArcs(form.graphView), 1);
    form.graphView->clearMarks();
    QCOMPARE(markedArcs(form.graphView), 0);

    // The marks name items by their place: a changed list drops them.
    form.graphView->setLastClick(click);
    form.btnAddE->click();
    QCOMPARE(form.state().lb.Count(), 9);
    QCOMPARE(markedArcs(form.graphView), 0);

    form.graphView->setLastClick(StepReport());
    QCOMPARE(markedArcs(form.graphView), 0);
}

void TestGraphView::paintsMarksInTheirColours()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    GraphView *view = form.graphView;
    QImage image(view->size(), QImage::Format_RGB32);

    view->render(&image);
    QCOMPARE(pixelsOf(image, mark::ReadFrame), 0);
    QCOMPARE(pixelsOf(image, mark::WrittenFrame), 0);

    StepReport stageThree;
    stageThree.stage = 3;
    stageThree.a = 2;
    stageThree.b = 4;
    stageThree.passed = {{0, 2, 0}};
    view->setLastClick(stageThree);
    view->render(&image);
    QVERIFY(pixelsOf(image, mark::ReadFrame) > 0);
    QVERIFY(pixelsOf(image, mark::WrittenFrame) > 0);
}

void TestGraphView::drawsEachGraphOfTheTable_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<StepReport>("click");
    QTest::addColumn<drawing::Answers>("answers");
    QTest::addColumn<QSizeF>("base");
    QTest::addColumn<qreal>("scale");

    const std::vector<drawingcases::Case> cases = drawingcases::cases();
    const struct
    {
        QSizeF base;
        qreal scale;
        const char *name;
    } views[] = {{drawingcases::WindowArea, 1, "at 100%"},
                 {drawingcases::WindowArea, 2, "at 200%"},
                 {drawingcases::CloseUpArea, 1, "close-up"}};
    for (const auto &v : views) {
        for (const drawingcases::Case &c : cases)
            QTest::addRow("%s %s", c.tag, v.name) << c.items << c.click << c.answers << v.base << v.scale;
    }
}

// Each graph of the table painted in the window's size at 100 % and 200 %
// and in a close-up: laid out in the base size, every vertex drawn, the
// whole view filled.
void TestGraphView::drawsEachGraphOfTheTable()
{
    QFETCH(QStringList, items);
    QFETCH(StepReport, click);
    QFETCH(drawing::Answers, answers);
    QFETCH(QSizeF, base);
    QFETCH(qreal, scale);

    LoneView lone(items, scale, base);
    showClickAndAnswer(lone.view, click, answers);
    QCOMPARE(lone.view.drawing().size, base);
    const QImage image = lone.image();
    QCOMPARE(image.size(), (base * scale).toSize());
    for (int v = 0; v < Vertices; ++v) {
        // The outline of each vertex's circle, left of its centre.
        const QPointF at = lone.view.drawing().vertices[std::size_t(v)] * scale;
        const int x = int(at.x() - lone.view.drawing().vertexRadius * scale);
        bool outlined = false;
        for (int dx = -2; dx <= 2; ++dx)
            outlined = outlined || contrast(image.pixelColor(x + dx, int(at.y())), Qt::white) > 3;
        QVERIFY2(outlined, qPrintable(QString::number(v)));
    }

    const QString folder = qEnvironmentVariable("VIRLAN_DRAWING_PICTURES");
    if (!folder.isEmpty()) {
        QVERIFY(QDir().mkpath(folder));
        QString name = QString::fromUtf8(QTest::currentDataTag());
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9%-]+")), QStringLiteral("_"));
        QVERIFY(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
}

void TestGraphView::plainEdgesStandOutFromTheBackground_data()
{
    QTest::addColumn<QString>("edge");
    QTest::addColumn<qreal>("scale");

    for (const qreal scale : {1.0, 1.5, 2.0}) {
        for (const char *edge : {"0;1", "0;5", "2;4", "3;8", "9;2", "6;7"})
            QTest::addRow("%s at %d%%", edge, int(scale * 100)) << QString::fromLatin1(edge) << scale;
    }
}

// At its width, a plain edge keeps a contrast of 3:1 against the white
// background even where it falls between two rows of pixels and shares each;
// painted, its darkest pixel across the line does.
void TestGraphView::plainEdgesStandOutFromTheBackground()
{
    QFETCH(QString, edge);
    QFETCH(qreal, scale);

    const qreal worstCover = std::min<qreal>(1, drawing::PlainWidth * scale / 2);
    const QColor blended = QColor::fromRgbF(
        float(worstCover * graphlook::PlainEdge.redF() + (1 - worstCover)),
        float(worstCover * graphlook::PlainEdge.greenF() + (1 - worstCover)),
        float(worstCover * graphlook::PlainEdge.blueF() + (1 - worstCover)));
    QVERIFY2(contrast(blended, Qt::white) >= 3, qPrintable(QString::number(contrast(blended, Qt::white))));

    LoneView lone({edge}, scale);
    QCOMPARE(lone.view.drawing().arcs.size(), std::size_t(1));
    const drawing::Arc arc = lone.view.drawing().arcs.front();
    QCOMPARE(arc.width, drawing::PlainWidth);
    const QImage image = lone.image();
    for (qreal t = 0.3; t <= 0.7; t += 0.05) {
        const QPoint at = (pointOn(arc, t) * scale).toPoint();
        qreal best = 1;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                best = std::max(best, contrast(image.pixelColor(at + QPoint(dx, dy)), Qt::white));
        QVERIFY2(best >= 3, qPrintable(QStringLiteral("t %1: %2").arg(t).arg(best)));
    }
}

void TestGraphView::drawsLabelsInTheirRectangles_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100%") << 1.0;
    QTest::newRow("150%") << 1.5;
    QTest::newRow("200%") << 2.0;
}

// The plate of a label fills exactly the rectangle the drawing gives it.
void TestGraphView::drawsLabelsInTheirRectangles()
{
    QFETCH(qreal, scale);

    LoneView lone(drawingcases::repeated(QStringLiteral("1;6"), 7), scale);
    lone.view.setLastClick(drawingcases::click(0, 2));
    const drawing::Arc arc = lone.view.drawing().arcs.front();
    QCOMPARE(arc.label, QStringLiteral("E3 ×7"));
    QVERIFY(!arc.labelRect.isNull());
    const QImage image = lone.image();
    const QRectF plate(arc.labelRect.topLeft() * scale, arc.labelRect.size() * scale);
    // Inside the frame at the upper corners, clear of the text: the plate's fill.
    const int inset = int(std::ceil(1.5 * scale));
    for (const QPoint corner : {QPoint(int(std::ceil(plate.left())) + inset, int(std::ceil(plate.top())) + inset),
                                QPoint(int(std::floor(plate.right())) - 1 - inset, int(std::ceil(plate.top())) + inset)})
        QCOMPARE(image.pixelColor(corner), mark::ReadFill);
    // Its frame on the rectangle's edge, the background just outside it.
    const int middle = int(plate.center().x());
    QVERIFY(near(image.pixelColor(middle, int(plate.top() + 0.5 * scale)), mark::ReadFrame, 60));
    QCOMPARE(image.pixelColor(middle, int(std::floor(plate.top())) - 2), QColor(Qt::white));
}

// At 200 % the view lays the graph out as at 100 % and paints it twice as
// large, drawn afresh: a ring's line twice as thick, and not an enlarged
// picture, whose every two-by-two block of pixels would be one colour.
void TestGraphView::growsEverythingWithTheScale()
{
    const QStringList items = GraphState::defaultEdges();
    LoneView small(items, 1);
    LoneView large(items, 2);
    for (LoneView *lone : {&small, &large})
        lone->view.setLastClick(drawingcases::stageTwo(2, {0, 1, 4, 5}));
    QCOMPARE(large.view.drawing().vertices, small.view.drawing().vertices);
    QCOMPARE(large.view.drawing().arcs.size(), small.view.drawing().arcs.size());

    // Vertex 0 carries one ring, a written one (solid).
    const auto ringThickness = [](LoneView &lone) {
        const QImage image = lone.image();
        const qreal scale = lone.view.scale();
        const drawing::Ring ring = lone.view.drawing().rings.front();
        const QPointF centre = lone.view.drawing().vertices[std::size_t(ring.vertex)] * scale;
        int thickness = 0;
        for (int x = int(centre.x() + (ring.radius - ring.width) * scale); x <= int(centre.x() + (ring.radius + ring.width) * scale); ++x)
            thickness += near(image.pixelColor(x, int(centre.y())), mark::WrittenFrame, 40);
        return thickness;
    };
    const int thin = ringThickness(small);
    const int thick = ringThickness(large);
    QVERIFY2(thin >= 1 && thick >= 2 * thin - 1 && thick <= 2 * thin + 1,
             qPrintable(QStringLiteral("%1 %2").arg(thin).arg(thick)));

    const QImage image = large.image();
    int blocks = 0;
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::white))
                continue;
            ++blocks;
            mixed += image.pixelColor(x + 1, y) != c || image.pixelColor(x, y + 1) != c
                || image.pixelColor(x + 1, y + 1) != c;
        }
    }
    QVERIFY2(mixed > blocks / 4, qPrintable(QStringLiteral("%1 of %2").arg(mixed).arg(blocks)));
}

void TestGraphView::takesAnswersOnlyWhileAnswering_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100%") << 1.0;
    QTest::newRow("150%") << 1.5;
}

// A left press on a vertex's centre reports that vertex while answering;
// otherwise the press goes through the view to what lies under it.
void TestGraphView::takesAnswersOnlyWhileAnswering()
{
    QFETCH(qreal, scale);

    LoneView lone(GraphState::defaultEdges(), scale);
    lone.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lone.window));
    QSignalSpy clicked(&lone.view, &GraphView::vertexClicked);
    QWindow *window = lone.window.windowHandle();

    QVERIFY(!lone.view.isAnswering());
    QVERIFY(lone.view.testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(window, Qt::LeftButton, {}, lone.windowPoint(3));
    QCOMPARE(clicked.count(), 0);

    lone.view.setAnswering(true);
    QVERIFY(!lone.view.testAttribute(Qt::WA_TransparentForMouseEvents));
    for (int v = 0; v < Vertices; ++v) {
        QTest::mouseClick(window, Qt::LeftButton, {}, lone.windowPoint(v));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().at(0).toInt(), v);
    }
    // The middle of the drawing, and a right press on a vertex.
    QTest::mouseClick(window, Qt::LeftButton, {}, lone.view.mapTo(&lone.window, lone.view.rect().center()));
    QTest::mouseClick(window, Qt::RightButton, {}, lone.windowPoint(5));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(lone.view.focusPolicy(), Qt::NoFocus);

    lone.view.setAnswering(false);
    QTest::mouseClick(window, Qt::LeftButton, {}, lone.windowPoint(3));
    QCOMPARE(clicked.count(), 0);
}

void TestGraphView::pointsAtVerticesWhileAnswering()
{
    LoneView lone(GraphState::defaultEdges(), 1.5);
    lone.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lone.window));
    const QPoint vertex = lone.view.mapFrom(&lone.window, lone.windowPoint(7));
    const QPoint empty = lone.view.rect().center();

    lone.view.setAnswering(true);
    QTest::mouseMove(&lone.view, vertex);
    QTRY_COMPARE(lone.view.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&lone.view, empty);
    QTRY_COMPARE(lone.view.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&lone.view, vertex);
    QTRY_COMPARE(lone.view.cursor().shape(), Qt::PointingHandCursor);

    lone.view.setAnswering(false);
    QCOMPARE(lone.view.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!lone.view.hasMouseTracking());
}

// Chosen vertices, then the verdict, in their own colours and styles: apart
// from the marks' and from each other, every kind of ring in a line style and
// a colour of its own, each at 3:1 against the background.
void TestGraphView::ringsTheAnswerInItsColours()
{
    const QList<QColor> colours = {mark::ChosenRing, mark::HitRing, mark::MissedRing, mark::ExtraRing};
    const QList<Qt::PenStyle> styles = {mark::ChosenStyle, mark::HitStyle, mark::MissedStyle, mark::ExtraStyle};
    for (qsizetype i = 0; i < colours.size(); ++i) {
        QVERIFY(contrast(colours[i], Qt::white) >= 3);
        for (const QColor &other : {mark::ReadFrame, mark::WrittenFrame, mark::ReadFill, mark::WrittenFill})
            QVERIFY(!near(colours[i], other, 60));
        for (qsizetype j = i + 1; j < colours.size(); ++j) {
            QVERIFY2(!near(colours[i], colours[j], 60), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
            QVERIFY2(styles[i] != styles[j], qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        }
    }

    LoneView lone(GraphState::defaultEdges());
    GraphView &view = lone.view;
    view.setLastClick(drawingcases::stageTwo(2, {0, 1, 4, 5}));
    const auto count = [&] {
        const QImage image = lone.image();
        QList<int> found;
        for (const QColor &colour : colours)
            found << pixelsNear(image, colour);
        return found;
    };
    QCOMPARE(count(), QList<int>({0, 0, 0, 0}));

    view.setAnswer(drawingcases::vertexSet({0, 3}));
    QCOMPARE(view.drawing().answerRings.size(), std::size_t(2));
    QList<int> found = count();
    QVERIFY(found[0] > 0 && found[1] == 0 && found[2] == 0 && found[3] == 0);

    // 0 and 4 picked right, 1 and 5 missed, 3 picked wrong.
    view.setVerdict(drawingcases::vertexSet({0, 3, 4}), drawingcases::vertexSet({0, 1, 4, 5}));
    QCOMPARE(view.drawing().answerRings.size(), std::size_t(5));
    found = count();
    QVERIFY2(found[0] == 0 && found[1] > 0 && found[2] > 0 && found[3] > 0,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(found[0]).arg(found[1]).arg(found[2]).arg(found[3])));
    // The click's rings stay as they were under the verdict.
    QCOMPARE(view.drawing().rings.size(), std::size_t(5));

    view.clearAnswer();
    QVERIFY(view.drawing().answerRings.empty());
    QCOMPARE(count(), QList<int>({0, 0, 0, 0}));
}

namespace {

// The parts of a drawing that the view's state decides, in order.
QString summaryOf(const drawing::Drawing &d)
{
    QStringList parts {QStringLiteral("%1x%2").arg(d.size.width()).arg(d.size.height())};
    for (const drawing::Arc &arc : d.arcs)
        parts << QStringLiteral("%1-%2/%3 %4 %5 %6,%7").arg(arc.a).arg(arc.b).arg(arc.index).arg(int(arc.mark))
                     .arg(arc.label).arg(arc.labelRect.x()).arg(arc.labelRect.y());
    for (const drawing::Ring &ring : d.rings)
        parts << QStringLiteral("ring %1 %2").arg(ring.vertex).arg(int(ring.mark));
    for (const drawing::AnswerRing &ring : d.answerRings)
        parts << QStringLiteral("answer %1 %2").arg(ring.vertex).arg(int(ring.kind));
    return parts.join(QLatin1Char('\n'));
}

// Applies the named changes to the view or its list, in order.
void change(LoneView &lone, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == QLatin1String("click E1"))
            lone.view.setLastClick(drawingcases::click(0, 0));
        else if (step == QLatin1String("click E3"))
            lone.view.setLastClick(drawingcases::click(1, 2));
        else if (step == QLatin1String("row 2"))
            lone.view.setLastClick(drawingcases::stageTwo(2, {0, 1, 4, 5}));
        else if (step == QLatin1String("clear marks"))
            lone.view.clearMarks();
        else if (step == QLatin1String("answer"))
            lone.view.setAnswer(drawingcases::vertexSet({0, 3}));
        else if (step == QLatin1String("verdict"))
            lone.view.setVerdict(drawingcases::vertexSet({0, 3, 4}), drawingcases::vertexSet({0, 1, 4, 5}));
        else if (step == QLatin1String("clear answer"))
            lone.view.clearAnswer();
        else if (step == QLatin1String("scale 2"))
            lone.view.setScale(2);
        else if (step.startsWith(QLatin1String("add ")))
            lone.edges.Add(step.mid(4));
        else
            QFAIL(qPrintable(step));
    }
}

} // namespace

void TestGraphView::laysOutOnceForEachChange_data()
{
    QTest::addColumn<QStringList>("steps");
    // The steps that leave the view in the same state directly.
    QTest::addColumn<QStringList>("direct");
    QTest::addColumn<QString>("reader");

    QTest::newRow("a click and its answer, painted")
        << QStringList {"row 2", "answer"} << QStringList {"row 2", "answer"} << "paint";
    QTest::newRow("marks cleared before a click, read")
        << QStringList {"click E1", "clear marks", "click E3"} << QStringList {"click E3"} << "read";
    QTest::newRow("an answer cleared before the verdict, hit")
        << QStringList {"answer", "clear answer", "verdict"} << QStringList {"verdict"} << "hit";
    QTest::newRow("a new scale with a click and an answer, painted")
        << QStringList {"scale 2", "click E1", "answer"} << QStringList {"scale 2", "click E1", "answer"} << "paint";
    const QStringList added {"add 3;7", "add 3;7", "add 8;8", "click E3"};
    QTest::newRow("items added before a click, read") << added << added << "read";
    QTest::newRow("a click dropped by an added item, hit")
        << QStringList {"click E1", "answer", "add 9;1"} << QStringList {"answer", "add 9;1"} << "hit";
}

// However many setters one change takes, the view lays its drawing out once,
// when it is painted, read or hit, and then as if it had been given the
// final state at once; painting and reading it again lay nothing out.
void TestGraphView::laysOutOnceForEachChange()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, direct);
    QFETCH(QString, reader);

    LoneView lone(GraphState::defaultEdges());
    lone.view.setAnswering(true);
    lone.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lone.window));
    QCoreApplication::processEvents();
    const int before = lone.view.layouts();
    QVERIFY(before >= 1);

    change(lone, steps);
    QCOMPARE(lone.view.layouts(), before);

    if (reader == QLatin1String("paint")) {
        lone.image();
    } else if (reader == QLatin1String("read")) {
        QVERIFY(!lone.view.drawing().arcs.empty());
    } else {
        // Where vertex 4 stands in a drawing of the view's base size, found
        // without asking the view.
        const QSizeF base = QSizeF(lone.view.size()) / lone.view.scale();
        const QPointF at = drawing::draw({}, StepReport(), base).vertices[4] * lone.view.scale();
        QSignalSpy clicked(&lone.view, &GraphView::vertexClicked);
        QTest::mouseClick(lone.window.windowHandle(), Qt::LeftButton, {}, lone.view.mapTo(&lone.window, at.toPoint()));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 4);
    }
    QCOMPARE(lone.view.layouts(), before + 1);
    const QString summary = summaryOf(lone.view.drawing());
    lone.image();
    QCoreApplication::processEvents();
    QCOMPARE(lone.view.layouts(), before + 1);

    LoneView fresh(GraphState::defaultEdges());
    fresh.view.setAnswering(true);
    change(fresh, direct);
    QCOMPARE(summary, summaryOf(fresh.view.drawing()));
}

void TestGraphView::showsOnScreenWhatAWholePaintShows_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<StepReport>("before");
    QTest::addColumn<StepReport>("click");
    QTest::addColumn<drawing::Answers>("answers");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<qreal>("scale");

    const struct
    {
        StepReport click;
        const char *name;
    } befores[] = {{StepReport(), "after no marks"}, {drawingcases::click(0, 0), "after the first item read"}};
    for (qreal scale : {1.0, 3.0}) {
        for (const auto &before : befores) {
            for (const drawingcases::Case &c : drawingcases::cases()) {
                if (c.click.stage < 0 && c.answers.chosen.none() && c.answers.right.none())
                    continue;
                QTest::addRow("%s %s at %d%%", c.tag, before.name, int(scale * 100))
                    << c.items << before.click << c.click << c.answers << -1 << scale;
            }
        }
        QTest::addRow("a vertex chosen at %d%%", int(scale * 100))
            << GraphState::defaultEdges() << drawingcases::click(0, 4) << drawingcases::click(0, 4)
            << drawing::Answers() << 2 << scale;
    }
}

// The view repaints on screen only what a change alters, over pictures it
// keeps of what stays; the window then shows exactly what a view shown with
// the final state at once shows, pixel for pixel.
void TestGraphView::showsOnScreenWhatAWholePaintShows()
{
    QFETCH(QStringList, items);
    QFETCH(StepReport, before);
    QFETCH(StepReport, click);
    QFETCH(drawing::Answers, answers);
    QFETCH(int, chosen);
    QFETCH(qreal, scale);

    // What the window's own image holds of the view, once every paint and
    // every picture made between clicks is done.
    const auto onScreen = [](LoneView &lone) {
        for (int i = 0; i < 200; ++i)
            QCoreApplication::processEvents();
        QPaintDevice *device = lone.window.backingStore() ? lone.window.backingStore()->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image)
            return QImage();
        const qreal ratio = lone.view.devicePixelRatioF();
        const QRect at(lone.view.mapTo(&lone.window, QPoint()) * ratio, lone.view.size() * ratio);
        return static_cast<QImage *>(device)->copy(at).convertToFormat(QImage::Format_RGB32);
    };

    LoneView changed(items, scale);
    changed.view.setLastClick(before);
    changed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&changed.window));
    if (onScreen(changed).isNull())
        QSKIP("The platform's window image cannot be read");
    showClickAndAnswer(changed.view, click, answers);
    changed.view.setChosenVertex(chosen);
    const QImage shown = onScreen(changed);

    LoneView whole(items, scale);
    showClickAndAnswer(whole.view, click, answers);
    whole.view.setChosenVertex(chosen);
    whole.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole.window));
    const QImage expected = onScreen(whole);

    QCOMPARE(shown.size(), expected.size());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            QVERIFY2(shown.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                    .arg(x).arg(y).arg(shown.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16)));
        }
    }
}

QTEST_MAIN(TestGraphView)
#include "tst_graph_view.moc"
