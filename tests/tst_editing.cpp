// The edge list editor in the window: adding with its checks, deleting,
// the commit and the re-edit, and the two modes.
#include "fake_modal_world.h"
#include "ui/window/main_form.h"

#include <QtTest>

namespace {

// The 45 edges of the complete graph, lower vertex first. Starting b at a + 1 leaves out loops and
// reversed duplicates: 9 edges for a = 0, 8 for a = 1, down to none for a = 9.
QStringList allPairs()
{
    QStringList edges;
    for (int a = 0; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            edges << QStringLiteral("%1;%2").arg(a).arg(b);
    return edges;
}

// Asks isHidden() and not isVisible(), because most tests never show the window, and a child of an
// unshown window is not visible in either mode.
bool inViewingMode(TfrmMain &form)
{
    return form.grbSetGraph->isHidden() && form.btnStep->isEnabled() && form.btnCreateGraph->isEnabled()
        && form.btnLoadFile->isEnabled() && form.btnSaveFile->isEnabled();
}

// Not simply the negation of inViewingMode: every widget has to be in the opposite state, so a
// window that switched only halfway satisfies neither check.
bool inEditingMode(TfrmMain &form)
{
    return !form.grbSetGraph->isHidden() && !form.btnStep->isEnabled() && !form.btnCreateGraph->isEnabled()
        && !form.btnLoadFile->isEnabled() && !form.btnSaveFile->isEnabled();
}

} // namespace

// Presses the real buttons of a TfrmMain and reads the results from form.state(). FakeModalWorld
// records the message boxes, so no test waits for a user. Each test declares the fake before the
// form, so the fake is destroyed last and outlives the form that refers to it.
class TestEditing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row. The forms live on the stack
    // and are gone by then, so a remaining top-level widget is one that leaked.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void addChecksTheEdge_data();
    void addChecksTheEdge();
    void completeGraphRefusesEverything_data();
    void completeGraphRefusesEverything();
    void deleteRemovesOnlyASelectedEdge();
    void commitRefusesAnEmptyGraph();
    void commitShowsTheGraph();
    void commitAfterReEditAndDeletions();
    void reEditRightAfterCommit();
};

// Rows give the starting list, the two box texts and the expected error. They also fix the order
// of the checks where more than one could apply.
void TestEditing::addChecksTheEdge_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<QString>("error"); // empty: the edge is appended as v1;v2

    const QStringList defaults = GraphState::defaultEdges();
    const QString same = QStringLiteral("Не нужно пытаться соединить ребром одну и ту же вершину!");
    const QString twice = QStringLiteral("Такое ребро уже задано!");
    const QString notVertex = QStringLiteral("Вершина задаётся числом от 0 до 9");
    QTest::newRow("new edge from the start boxes") << defaults << "0" << "1" << "";
    QTest::newRow("vertex 0 and vertex 9") << defaults << "0" << "9" << "";
    QTest::newRow("higher vertex first keeps its order") << defaults << "7" << "3" << "";
    QTest::newRow("same vertex twice") << defaults << "3" << "3" << same;
    // Two empty texts are equal, so the complaint about the same vertex comes first, although
    // neither box holds a number.
    QTest::newRow("two empty boxes") << defaults << "" << "" << same;
    QTest::newRow("edge present in this order") << defaults << "0" << "2" << twice;
    QTest::newRow("edge present in the other order") << defaults << "2" << "0" << twice;
    QTest::newRow("first box empty") << defaults << "" << "4" << notVertex;
    QTest::newRow("second box empty") << defaults << "4" << "" << notVertex;
    QTest::newRow("a letter") << defaults << "a" << "4" << notVertex;
    QTest::newRow("a separator") << defaults << "1" << ";" << notVertex;
    QTest::newRow("a letter with an empty list") << QStringList() << "x" << "2" << notVertex;
    QTest::newRow("first edge of an empty list") << QStringList() << "5" << "6" << "";
}

// Sets the list through the state and the boxes directly, then clicks once and checks either the
// appended edge or the single error.
void TestEditing::addChecksTheEdge()
{
    QFETCH(QStringList, edges);
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(QString, error);
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.state().replaceEdges(edges);
    form.mskV1->setText(v1);
    form.mskV2->setText(v2);
    QTest::mouseClick(form.btnAddE, Qt::LeftButton);

    if (error.isEmpty()) {
        QVERIFY(fake.messages.isEmpty());
        // The new edge goes to the end, in the order typed: 7 and 3 give "7;3", not "3;7". CountE
        // has to follow the list.
        QCOMPARE(form.state().lb.items(), edges + QStringList{v1 + ";" + v2});
        QCOMPARE(form.state().CountE, edges.size() + 1);
        QCOMPARE(form.state().lb.ItemIndex(), -1);
    } else {
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.first().text, error);
        QCOMPARE(fake.messages.first().caption, QStringLiteral("Ошибка"));
        QCOMPARE(fake.messages.first().icon, MessageIcon::None);
        QCOMPARE(form.state().lb.items(), edges);
        QCOMPARE(form.state().CountE, edges.size());
    }
    // The boxes keep their texts after a success as well as after a refusal.
    QCOMPARE(form.mskV1->text(), v1);
    QCOMPARE(form.mskV2->text(), v2);
}

// Includes equal vertices and both orders of each edge, so each reason for a refusal gets its
// turn.
void TestEditing::completeGraphRefusesEverything_data()
{
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    for (int a = 0; a <= 9; ++a)
        for (int b = 0; b <= 9; ++b)
            QTest::addRow("%d-%d", a, b) << QString::number(a) << QString::number(b);
    QTest::newRow("letter") << "q" << "1";
}

// Checks that exactly one message comes, not which one, since the reason differs by row: 3-3 is a
// loop, 4-3 is a duplicate, "q" is no vertex.
void TestEditing::completeGraphRefusesEverything()
{
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.state().replaceEdges(allPairs());
    form.mskV1->setText(v1);
    form.mskV2->setText(v2);
    form.btnAddE->click();
    QCOMPARE(fake.messages.size(), 1);
    QCOMPARE(form.state().CountE, 45);
    QCOMPARE(form.state().lb.Count(), 45);
}

void TestEditing::deleteRemovesOnlyASelectedEdge()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnDeleteSelected->click(); // nothing selected: nothing happens, no message
    QCOMPARE(form.state().lb.Count(), 8);
    QCOMPARE(form.state().CountE, 8);

    // The list has to be laid out on screen before visualRect gives a row's real position and a
    // mouse click there can select it.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect third = form.lb->visualRect(form.state().lb.index(2));
    QTest::mouseClick(form.lb->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(form.state().lb.ItemIndex(), 2);
    QTest::mouseClick(form.btnDeleteSelected, Qt::LeftButton);
    // Row index 2 held "1;2", the only edge now missing.
    QCOMPARE(form.state().lb.items(), QStringList({"0;2", "0;6", "2;5", "3;5", "4;6", "1;4", "2;4"}));
    QCOMPARE(form.state().CountE, 7);
    // Deleting clears the selection, so a second click on the button does not remove the neighbour
    // that moved up.
    QCOMPARE(form.state().lb.ItemIndex(), -1);
    QTest::mouseClick(form.btnDeleteSelected, Qt::LeftButton); // no selection after a deletion
    QCOMPARE(form.state().lb.Count(), 7);
    QCOMPARE(form.state().CountE, 7);
    QVERIFY(fake.messages.isEmpty());
}

void TestEditing::commitRefusesAnEmptyGraph()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    // Deleting the selected edge clears the selection, so index 0 is selected anew in each of the
    // eight rounds.
    for (int i = 0; i < 8; ++i) {
        form.state().lb.setItemIndex(0);
        form.btnDeleteSelected->click();
    }
    QCOMPARE(form.state().CountE, 0);
    form.btnOK->click();
    QCOMPARE(fake.messages.size(), 1);
    QCOMPARE(fake.messages.first().text, QStringLiteral("Не имеет смысла создавать пустой граф!"));
    QCOMPARE(fake.messages.first().caption, QStringLiteral("Ошибка"));
    // The refusal comes before anything is handed over: lbE stays empty and the grid has no edge
    // heading.
    QVERIFY(inEditingMode(form));
    QCOMPARE(form.state().lbE.Count(), 0);
    QCOMPARE(form.state().gridmi.ColCount(), 5);
    QCOMPARE(form.state().gridmi.Cells(1, 0), QString());

    // A letter is still refused with an empty list.
    form.mskV1->setText(QStringLiteral("z"));
    form.btnAddE->click();
    QCOMPARE(fake.messages.last().text, QStringLiteral("Вершина задаётся числом от 0 до 9"));
    QCOMPARE(form.state().lb.Count(), 0);
}

void TestEditing::commitShowsTheGraph()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    QVERIFY(inEditingMode(form));
    form.btnOK->click();
    QVERIFY(fake.messages.isEmpty());
    QVERIFY(inViewingMode(form));
    // One column of row headings and one for each of the eight edges.
    QCOMPARE(form.state().gridmi.ColCount(), 9);
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(form.state().gridmi.Cells(k, 0), QStringLiteral("E%1").arg(k));
    QCOMPARE(form.state().lbE.items(), GraphState::defaultEdges());
    QCOMPARE(form.state().CountE, 8);
    QCOMPARE(form.state().StepStage, 0);
    // The view's model leaves out the heading column, so it has 8 columns where the grid has 9,
    // and its section 7 is the last edge, E8.
    QCOMPARE(form.gridmi->model()->columnCount(), 8);
    QCOMPARE(form.gridmi->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("E8"));
}

void TestEditing::commitAfterReEditAndDeletions()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnOK->click();
    form.btnCreateGraph->click();
    QVERIFY(inEditingMode(form));
    // Takes "0;2", "0;6" and "1;2" off the front. The second commit must shrink the grid from 9
    // columns to 6 and renumber the headings from E1.
    for (int i = 0; i < 3; ++i) {
        form.state().lb.setItemIndex(0);
        form.btnDeleteSelected->click();
    }
    form.btnOK->click();
    QCOMPARE(form.state().gridmi.ColCount(), 6);
    for (int k = 1; k <= 5; ++k)
        QCOMPARE(form.state().gridmi.Cells(k, 0), QStringLiteral("E%1").arg(k));
    QCOMPARE(form.state().lbE.items(), QStringList({"2;5", "3;5", "4;6", "1;4", "2;4"}));
}

// Going back to editing keeps the list, its selection and the boxes, and leaves the committed copy
// in lbE and the grid headings in place.
void TestEditing::reEditRightAfterCommit()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.state().lb.setItemIndex(4);
    form.btnOK->click();
    form.btnCreateGraph->click();
    QVERIFY(inEditingMode(form));
    QCOMPARE(form.state().lb.items(), GraphState::defaultEdges());
    QCOMPARE(form.state().lb.ItemIndex(), 4);
    QCOMPARE(form.state().lbE.items(), GraphState::defaultEdges());
    QCOMPARE(form.state().gridmi.ColCount(), 9);
    QCOMPARE(form.state().gridmi.Cells(8, 0), QStringLiteral("E8"));
    QCOMPARE(form.lblCurView->text(), QStringLiteral("Список рёбер"));
    QCOMPARE(form.mskV1->text(), QStringLiteral("0"));
    QCOMPARE(form.mskV2->text(), QStringLiteral("1"));
}

// Creates the QApplication that widgets need and runs the tests on it.
QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
