// The drawing of the graph in the window: its free place, no focus and no
// clicks, what it tells assistive technology, and how it follows the edit
// list and the marks of a click.
#include "fake_modal_world.h"
#include "ui/graph_view.h"
#include "ui/main_form.h"
#include "ui/mark_style.h"

#include <QAccessible>
#include <QtTest>

namespace {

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

} // namespace

class TestGraphView : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void fillsTheFreeAreaAndCoversNoControl();
    void staysShownInBothModes();
    void neverTakesFocusOrClicks();
    void tellsItsNameAndEdges();
    void followsTheEditList();
    void marksLastUntilClearedOrTheListChanges();
    void paintsMarksInTheirColours();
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
    QVERIFY(form.isEditingMode());
    QVERIFY(form.graphView->isVisible());
    form.btnOK->click();
    QVERIFY(!form.isEditingMode());
    QVERIFY(form.graphView->isVisible());
    QCOMPARE(form.graphView->drawing().arcs.size(), std::size_t(8));
}

void TestGraphView::neverTakesFocusOrClicks()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.graphView->focusPolicy(), Qt::NoFocus);
    QVERIFY(form.graphView->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Round the whole tab order in both modes.
    for (bool editing : {true, false}) {
        if (!editing)
            form.btnOK->click();
        QCOMPARE(form.isEditingMode(), editing);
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
             QStringLiteral("Рёбра: 0–2, 0–6, 1–2, 2–5, 3–5, 4–6, 1–4, 2–4"));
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
    QVERIFY(form.graphView->accessibleDescription().endsWith(QStringLiteral(", 7–3")));

    form.state().lb.setItemIndex(0);
    form.btnDeleteSelected->click();
    QCOMPARE(drawnPairs(form.graphView), QStringLiteral("0-6 1-2 1-4 2-4 2-5 3-5 3-7 4-6"));
    QVERIFY(form.graphView->accessibleDescription().startsWith(QStringLiteral("Рёбра: 0–6, ")));

    // A list replaced at once, as a load or the restart does.
    form.state().replaceEdges({QStringLiteral("5;5"), QStringLiteral("8;9"), QStringLiteral("9;8")});
    QCOMPARE(drawnPairs(form.graphView), QStringLiteral("5-5 8-9 8-9"));
    QCOMPARE(form.graphView->accessibleDescription(), QStringLiteral("Рёбра: 5–5, 8–9, 9–8"));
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

QTEST_MAIN(TestGraphView)
#include "tst_graph_view.moc"
