// A graph entered as text in the editing panel: «Ввести граф…» (Ctrl+I) and
// Ctrl+V take any of the four representations, a wrong text is refused with
// its place and keeps the box open, and «Вариант…» opens one printed variant
// again. The box itself: a refused text leaves it open, with the words in it.
#include "editing/printed_variant.h"
#include "fake_modal_world.h"
#include "ui/dialogs/typed_graph_dialog.h"
#include "ui/window/graph_intake.h"
#include "ui/window/main_form.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Members are built in this order and destroyed in reverse: the form is constructed from the fake,
// and s is bound to a state the form owns, so moving a line would use something not built yet.
struct Window
{
    FakeModalWorld fake;
    TfrmMain form{fake};
    GraphState &s = form.state();
    // Gives false if the window does not become active in time. The tests check that before
    // sending keys, since a key goes to the widget with the focus.
    bool start()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }
    // Sends the key where a user's keystroke would land, on the focused widget, and falls back to
    // the form when nothing has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key, modifiers);
    }
};

const QString NotSymmetric = QStringLiteral("O X O\nO O X\nO X O");
const QString Path = QStringLiteral("O X O\nX O X\nO X O"); // 0-1-2

} // namespace

class TestGraphEntry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row as well, when the test's local window is already
    // destroyed, so a dialog left behind fails the row that leaked it.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void typedGraphReplacesTheList_data();
    void typedGraphReplacesTheList();
    void typingIsRefusedWhileViewing();
    void pasteTakesEveryRepresentation_data();
    void pasteTakesEveryRepresentation();
    void variantOpensTheGraphOfItsSheet();
    void theBoxStaysOpenOnAWrongText();
};

void TestGraphEntry::typedGraphReplacesTheList_data()
{
    QTest::addColumn<QStringList>("answers"); // typed into the box one after the other
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<QStringList>("edges"); // the edit list after; empty for unchanged

    QTest::newRow("a matrix typed right") << QStringList{Path} << QStringList{} << QStringList{"0;1", "1;2"};
    // Both answers belong to one opening of the box: the first yields the one refusal, the second
    // is taken.
    QTest::newRow("a wrong matrix, then put right")
        << QStringList{NotSymmetric, Path}
        << QStringList{"Строка 2, столбец 1: матрица смежности не симметрична: в строке V1, столбце V0 — «O», "
                       "а в строке V0, столбце V1 — «X»"}
        << QStringList{"0;1", "1;2"};
    // Typed edge lines replace the default list, while the same kind of text pasted with Ctrl+V is
    // added to it.
    QTest::newRow("edge lines replace the list too") << QStringList{"5 6\n6 7"} << QStringList{}
                                                      << QStringList{"5;6", "6;7"};
    // Blanks alone count as no graph. This refusal carries no line and column, as there is no
    // place to point at.
    QTest::newRow("an empty text, then given up")
        << QStringList{"  "} << QStringList{"Не имеет смысла создавать пустой граф!"} << QStringList{};
    // The first line is a good edge, yet nothing of the text is taken: one bad line refuses the
    // whole.
    QTest::newRow("a loop, then given up")
        << QStringList{"0 2\n4 4"}
        << QStringList{"Строка 2, столбец 1: Не нужно пытаться соединить ребром одну и ту же вершину!"}
        << QStringList{};
}

void TestGraphEntry::typedGraphReplacesTheList()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, refusals);
    QFETCH(QStringList, edges);
    Window w;
    QVERIFY(w.start());
    // The answers must be queued before the key is pressed, because the results are compared
    // straight after it with no wait in between.
    for (const QString &answer : answers)
        w.fake.typedGraphAnswers.enqueue(answer);
    w.key(Qt::Key_I, Qt::ControlModifier);
    // The box starts with the list as edge lines.
    QCOMPARE(w.fake.typedGraphStarts, QStringList{"0 2\n0 6\n1 2\n2 5\n3 5\n4 6\n1 4\n2 4"});
    QCOMPARE(w.fake.typedGraphRefusals, refusals);
    // An empty column in the data row stands for the default edges, so a refused text has to leave
    // all of them in place.
    QCOMPARE(w.s.lb.items(), edges.isEmpty() ? GraphState::defaultEdges() : edges);
    // CountE is held apart from the list, so whatever replaces the list has to bring it along.
    QCOMPARE(w.s.CountE, int(w.s.lb.Count()));
    // Refusals of typed text are shown in the box itself and raise no separate message.
    QVERIFY(w.fake.messages.isEmpty());
    w.form.hide();
}

void TestGraphEntry::typingIsRefusedWhileViewing()
{
    Window w;
    QVERIFY(w.start());
    QVERIFY(w.form.btnTypeGraph->isVisible());
    QVERIFY(w.form.btnTypeGraph->toolTip().contains(QStringLiteral("Ctrl+I")));
    w.form.btnOK->click();
    QVERIFY(w.form.btnTypeGraph->isHidden());
    QVERIFY(w.form.btnOpenVariant->isHidden());
    // With an answer waiting, a box that opened by mistake would turn the list into 0;1 and 1;2,
    // so the two checks after the key can both catch it.
    w.fake.typedGraphAnswers.enqueue(Path);
    w.key(Qt::Key_I, Qt::ControlModifier);
    QVERIFY(w.fake.typedGraphStarts.isEmpty());
    QCOMPARE(w.s.lb.items(), GraphState::defaultEdges());
    QVERIFY(!w.form.lblStepSummary->text().isEmpty());
    w.form.hide();
}

void TestGraphEntry::pasteTakesEveryRepresentation_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("edges"); // the edit list after
    QTest::addColumn<QString>("message");   // the box's text, "" for none
    QTest::addColumn<QString>("detail");

    const QStringList defaults = GraphState::defaultEdges();
    QTest::newRow("an adjacency matrix replaces the list")
        << Path << QStringList{"0;1", "1;2"} << "" << "";
    // Columns are edges and rows are vertices: E1 has its ones in rows 0 and 1, giving 0;1, and E2
    // in rows 1 and 2, giving 1;2.
    QTest::newRow("an incidence matrix replaces the list")
        << "E1 E2\n1 0\n1 1\n0 1" << QStringList{"0;1", "1;2"} << "" << "";
    // Both ends name the edge, V0 lists V1 and V1 lists V0, but it enters the list once.
    QTest::newRow("lists replace the list") << "V0: V1\nV1: V0 V2\nV2: V1" << QStringList{"0;1", "1;2"} << "" << "";
    QTest::newRow("edge lines are added") << "7 9" << defaults + QStringList{"7;9"} << "" << "";
    // 6 0 is the default edge 0;6 with its ends swapped. The new edge 7 9 before it is not kept
    // either, so a paste goes in whole or not at all.
    QTest::newRow("an edge of the list again, as the editor refuses it")
        << "7 9\n6 0" << defaults << "Такое ребро уже задано!" << "Строка 2, столбец 1: Такое ребро уже задано!";
    QTest::newRow("a matrix that is not symmetric")
        << NotSymmetric << defaults << "В буфере обмена не граф"
        << "Строка 2, столбец 1: матрица смежности не симметрична: в строке V1, столбце V0 — «O», "
           "а в строке V0, столбце V1 — «X»";
}

void TestGraphEntry::pasteTakesEveryRepresentation()
{
    QFETCH(QString, clipboard);
    QFETCH(QStringList, edges);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    Window w;
    QVERIFY(w.start());
    QGuiApplication::clipboard()->setText(clipboard);
    w.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.s.lb.items(), edges);
    QCOMPARE(w.s.CountE, int(w.s.lb.Count()));
    if (message.isEmpty()) {
        QVERIFY(w.fake.messages.isEmpty());
    } else {
        // Exactly one message: the short reason is its text, and the place goes into the detail.
        QCOMPARE(w.fake.messages.size(), 1);
        QCOMPARE(w.fake.messages.first().text, message);
        QCOMPARE(w.fake.messages.first().detail, detail);
        QCOMPARE(int(w.fake.messages.first().icon), int(MessageIcon::Error));
    }
    w.form.hide();
}

void TestGraphEntry::variantOpensTheGraphOfItsSheet()
{
    Window w;
    QVERIFY(w.start());
    w.form.intake().setSeed(7);
    w.fake.variantAnswers.enqueue({7, 3});
    // Queued now for the second click below; the first click uses up the pair 7, 3.
    w.fake.variantAnswers.enqueue({99, 0});
    QTest::mouseClick(w.form.btnOpenVariant, Qt::LeftButton);
    // The class's seed is proposed.
    QCOMPARE(w.fake.variantProposals.size(), 1);
    QCOMPARE(w.fake.variantProposals.first().first, quint64(7));
    // The expected edges come from variants::open itself, so this checks that the window loads
    // that variant, not which edges it has.
    QCOMPARE(w.s.lb.items(), variants::open(7, 3).edges);
    QCOMPARE(w.s.CountE, int(w.s.lb.Count()));
    // A number no run makes is refused and leaves the list alone.
    QTest::mouseClick(w.form.btnOpenVariant, Qt::LeftButton);
    // The second box proposes the pair opened last, seed and number both.
    QCOMPARE(w.fake.variantProposals.last(), (std::pair<quint64, int>(7, 3)));
    QCOMPARE(w.s.lb.items(), variants::open(7, 3).edges);
    // One message over both clicks also shows that the first opening raised none.
    QCOMPARE(w.fake.messages.size(), 1);
    QCOMPARE(w.fake.messages.first().text, QStringLiteral("Такого варианта нет"));
    w.form.hide();
}

void TestGraphEntry::theBoxStaysOpenOnAWrongText()
{
    int checks = 0;
    // The checker returns the refusal to show, or an empty string to accept the text.
    TypedGraphDialog box(nullptr, QStringLiteral("0 2"), [&checks](const QString &text) {
        ++checks;
        return text.contains(QLatin1Char('x')) ? QStringLiteral("Строка 1, столбец 3: «x» — не вершина") : QString();
    });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *text = box.findChild<QPlainTextEdit *>(QStringLiteral("typedGraphText"));
    auto *error = box.findChild<QLabel *>(QStringLiteral("typedGraphError"));
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("typedGraphOk"));
    // findChild gives null when an object name or type does not match, so this has to come before
    // the pointers are used.
    QVERIFY(text && error && ok);
    QVERIFY(!text->accessibleName().isEmpty() && !ok->accessibleName().isEmpty());
    QCOMPARE(text->toPlainText(), QStringLiteral("0 2"));
    text->setPlainText(QStringLiteral("0 x"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Rejected));
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Строка 1, столбец 3: «x» — не вершина"));
    // Put right, the words go and the box closes accepted.
    text->setPlainText(QStringLiteral("0 3"));
    // The old refusal goes as soon as the text changes, before OK is pressed again.
    QVERIFY(!error->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(box.text(), QStringLiteral("0 3"));
    // One check for each press of OK: setting the text twice ran none.
    QCOMPARE(checks, 2);
}

// Creates a QApplication, which the widgets need.
QTEST_MAIN(TestGraphEntry)
#include "tst_graph_entry.moc"
