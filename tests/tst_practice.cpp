// Practising alone: the self-check mode asks before each click, takes the
// answer from the drawing or the digit keys, judges it after the click and
// keeps a tally of first answers; practice graphs come from a seed or the
// clipboard; the edit list and the vertex boxes take the keys a learner
// types a graph with.
#include "editing/practice_graph.h"
#include "fake_modal_world.h"
#include "presented.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/main_form.h"
#include "ui/window/self_check_control.h"
#include "ui/window/graph_intake.h"
#include "ui/window/cycle_navigator.h"

#include <QClipboard>
#include <QtTest>

#include <set>

namespace {

struct Window
{
    FakeModalWorld fake;
    TfrmMain form{fake};
    GraphState &s = form.state();

    // In viewing mode, shown and active, so that keys and clicks reach it.
    bool start()
    {
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        form.btnOK->click();
        return true;
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key, modifiers);
    }
    // A left click on the vertex's circle in the drawing.
    void clickVertex(int vertex)
    {
        const QPointF at = form.graphView->drawing().vertices[std::size_t(vertex)] * form.graphView->scale();
        QTest::mouseClick(form.graphView, Qt::LeftButton, {}, at.toPoint());
    }
    QString firstLine() const { return form.lblStepSummary->text().section(QLatin1Char('\n'), 0, 0); }
    QString secondLine() const { return form.lblStepSummary->text().section(QLatin1Char('\n'), 1, 1); }
    // The answer rings of the drawing, "2 chosen, 5 hit", by vertex.
    QString rings() const
    {
        QStringList parts;
        for (const drawing::AnswerRing &ring : form.graphView->drawing().answerRings) {
            const char *kind = ring.kind == drawing::Answer::Chosen   ? "chosen"
                               : ring.kind == drawing::Answer::Hit    ? "hit"
                               : ring.kind == drawing::Answer::Missed ? "missed"
                                                                      : "extra";
            parts << QStringLiteral("%1 %2").arg(ring.vertex).arg(QLatin1String(kind));
        }
        parts.sort();
        return parts.join(QStringLiteral(", "));
    }
};

} // namespace

class TestPractice : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void answerByDrawingAndDigits();
    void onlyTheFirstAnswerCounts();
    void goingBackAcrossTheCycleEndKeepsTheTally();
    void theTallyIsThatOfTheCycleOnShow();
    void nothingChangesWithTheModeOff();
    void turningTheModeOffAndOn();
    void randomGraphFollowsTheRules_data();
    void randomGraphFollowsTheRules();
    void randomGraphInTheWindow();
    void pasteAppendsTheEdgesOfTheClipboard_data();
    void pasteAppendsTheEdgesOfTheClipboard();
    void deleteHeldDownClearsTheList();
    void digitTypedOverADigitReplacesIt_data();
    void digitTypedOverADigitReplacesIt();
};

void TestPractice::answerByDrawingAndDigits()
{
    Window w;
    QVERIFY(w.start());
    QVERIFY(!w.form.graphView->isAnswering());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_F8);
    QVERIFY(w.form.selfCheck().isOn());
    QVERIFY(w.form.btnSelfCheck->isChecked());
    QVERIFY(w.form.graphView->isAnswering());
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 0 из 0"));
    // The first click writes column E1: ones in rows V0 and V2.
    QVERIFY(w.secondLine().startsWith(QStringLiteral("В каких строках столбца E1 будут единицы?")));
    w.clickVertex(0);
    w.key(Qt::Key_2);
    w.key(Qt::Key_5);
    QCOMPARE(w.rings(), QStringLiteral("0 chosen, 2 chosen, 5 chosen"));
    QVERIFY(w.secondLine().contains(QStringLiteral("V0, V2, V5")));
    // A vertex chosen twice leaves the answer.
    w.clickVertex(5);
    QCOMPARE(w.rings(), QStringLiteral("0 chosen, 2 chosen"));
    w.form.btnStep->click();
    QCOMPARE(w.firstLine().section(QLatin1Char('.'), 0, 0), QStringLiteral("Верно"));
    QCOMPARE(w.rings(), QStringLiteral("0 hit, 2 hit"));
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 1 из 1"));
    // The next question; a wrong answer.
    w.key(Qt::Key_1);
    w.form.btnStep->click();
    QVERIFY(w.firstLine().startsWith(QStringLiteral("Неверно")));
    QVERIFY(w.firstLine().contains(QStringLiteral("V1")));
    // The right vertices not picked are ringed as missed, apart from the wrong pick.
    QCOMPARE(w.rings(), QStringLiteral("0 missed, 1 extra, 6 missed"));
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 1 из 2"));
    // The click itself is the same as without the mode.
    QCOMPARE(w.s.gridmi.Cells(2, 7), QStringLiteral(" 1"));
    w.form.hide();
}

void TestPractice::onlyTheFirstAnswerCounts()
{
    Window w;
    QVERIFY(w.start());
    w.form.selfCheck().setOn(true);
    w.key(Qt::Key_3);
    w.form.btnStep->click();
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 0 из 1"));
    // Back, and the right answer to the same click: its verdict, no new count.
    w.form.navigator().stepBack();
    w.key(Qt::Key_0);
    w.key(Qt::Key_2);
    w.form.btnStep->click();
    QCOMPARE(w.firstLine().section(QLatin1Char('.'), 0, 0), QStringLiteral("Верно (повторный ответ не засчитывается)"));
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 0 из 1"));
    // The next click counts again.
    w.key(Qt::Key_0);
    w.key(Qt::Key_6);
    w.form.btnStep->click();
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 1 из 2"));
    w.form.hide();
}

void TestPractice::goingBackAcrossTheCycleEndKeepsTheTally()
{
    Window w;
    QVERIFY(w.start());
    w.form.selfCheck().setOn(true);
    const int clicks = w.form.lesson().cycleLength();
    for (int k = 0; k < clicks; ++k)
        w.form.btnStep->click();
    const QString tally = w.form.lblScore->text();
    QVERIFY(tally.endsWith(QStringLiteral(" из %1").arg(clicks - 1)) || tally.endsWith(QStringLiteral(" из %1").arg(clicks)));
    // Back across the end of the cycle, the last click answered again.
    w.form.navigator().stepBack();
    w.form.btnStep->click();
    QCOMPARE(w.form.lblScore->text(), tally);
    QVERIFY(w.firstLine().contains(QStringLiteral("не засчитывается")));
    // The first answer of the new cycle starts its tally.
    w.form.btnStep->click();
    QVERIFY(w.form.lblScore->text().endsWith(QStringLiteral(" из 1")));
    w.form.hide();
}

void TestPractice::theTallyIsThatOfTheCycleOnShow()
{
    Window w;
    Presented heard(&w.form);
    QVERIFY(w.start());
    w.key(Qt::Key_F8);
    QVERIFY(w.form.selfCheck().isOn());
    // A first cycle with no answer at all, then the first click of the next
    // one answered right: the two ends of the first edge of the rebuilt list.
    const int clicks = w.form.lesson().cycleLength();
    for (int k = 0; k < clicks; ++k)
        w.key(Qt::Key_PageDown);
    const QString ended = w.form.lblScore->text();
    QVERIFY(ended.endsWith(QStringLiteral(" из %1").arg(clicks)));
    const QString edge = w.s.lb.items().value(0);
    w.key(Qt::Key(Qt::Key_0 + edge.at(0).digitValue()));
    w.key(Qt::Key(Qt::Key_0 + edge.at(2).digitValue()));
    w.key(Qt::Key_PageDown);
    QCOMPARE(w.firstLine().section(QLatin1Char('.'), 0, 0), QStringLiteral("Верно"));
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 1 из 1"));

    const auto whereWeAre = [&](const QString &tally) {
        const int before = int(heard.texts().size());
        w.key(Qt::Key_F3);
        QTRY_VERIFY_WITH_TIMEOUT(heard.texts().size() > before, 60000);
        QVERIFY2(heard.texts().last().contains(QStringLiteral(", ") + tally.toLower()), qPrintable(heard.texts().last()));
    };
    // Back into the first cycle: its tally, on the label and in «Где мы».
    w.key(Qt::Key_PageUp);
    w.key(Qt::Key_PageUp);
    QCOMPARE(w.form.lblScore->text(), ended);
    whereWeAre(ended);
    // Forward again without answering: the first answers stand.
    w.key(Qt::Key_PageDown);
    QCOMPARE(w.form.lblScore->text(), ended);
    w.key(Qt::Key_PageDown);
    QVERIFY(w.firstLine().contains(QStringLiteral("не засчитывается")));
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 1 из 1"));
    whereWeAre(QStringLiteral("Верно 1 из 1"));
    w.form.hide();
}

void TestPractice::nothingChangesWithTheModeOff()
{
    Window w;
    QVERIFY(w.start());
    w.key(Qt::Key_2);
    QCOMPARE(w.rings(), QString());
    QVERIFY(w.form.graphView->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(w.secondLine().startsWith(QStringLiteral("Далее:")));
    w.form.btnStep->click();
    QCOMPARE(w.firstLine(), QStringLiteral("Ребро 0;2 → столбец E1: единицы в строках V0 и V2, в остальных нули"));
    QVERIFY(w.form.lblScore->isHidden());
    w.form.hide();
}

void TestPractice::turningTheModeOffAndOn()
{
    Window w;
    QVERIFY(w.start());
    w.form.btnSelfCheck->click();
    w.key(Qt::Key_4);
    w.form.btnStep->click();
    w.key(Qt::Key_7);
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 0 из 1"));
    // Off: the answer and the rings go.
    w.form.btnSelfCheck->click();
    QVERIFY(!w.form.selfCheck().isOn());
    QCOMPARE(w.rings(), QString());
    QVERIFY(w.secondLine().startsWith(QStringLiteral("Далее:")));
    // On again: the tally starts anew, and so it does at "Готово".
    w.form.btnSelfCheck->click();
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 0 из 0"));
    w.key(Qt::Key_0);
    w.form.btnStep->click();
    w.form.btnCreateGraph->click();
    QVERIFY(!w.form.selfCheck().isOn());
    QVERIFY(w.form.btnSelfCheck->isHidden());
    w.form.btnOK->click();
    w.form.selfCheck().setOn(true);
    QCOMPARE(w.form.lblScore->text(), QStringLiteral("Верно 0 из 0"));
    w.form.hide();
}

void TestPractice::randomGraphFollowsTheRules_data()
{
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {0ULL, 1ULL, 2ULL, 7ULL, 42ULL, 1000ULL, 123456789ULL, 0xFFFFFFFFULL, 0xFFFFFFFFFFFFFFFFULL})
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

void TestPractice::randomGraphFollowsTheRules()
{
    QFETCH(quint64, seed);
    const QStringList edges = practice::randomGraph(seed);
    QCOMPARE(practice::randomGraph(seed), edges); // the same every time
    QVERIFY(edges.size() >= 5 && edges.size() <= 12);
    std::set<QString> seen;
    for (const QString &edge : edges) {
        QCOMPARE(edge.size(), 3);
        const int a = edge.at(0).digitValue();
        const int b = edge.at(2).digitValue();
        QCOMPARE(edge.at(1), QLatin1Char(';'));
        QVERIFY2(a >= 0 && b <= 9 && a < b, qPrintable(edge)); // no loop, lower vertex first
        QVERIFY2(seen.insert(edge).second, qPrintable(edge));  // no parallel edge
    }
}

void TestPractice::randomGraphInTheWindow()
{
    // One seed, the same graphs in every learner's window, one after another.
    QList<QStringList> first;
    for (int run = 0; run < 2; ++run) {
        FakeModalWorld fake;
        TfrmMain form(fake);
        form.intake().setSeed(2026);
        QList<QStringList> graphs;
        for (int k = 0; k < 3; ++k) {
            form.btnRandomGraph->click();
            graphs << form.state().lb.items();
            QCOMPARE(form.state().CountE, int(form.state().lb.Count()));
        }
        QVERIFY(graphs.at(0) != graphs.at(1));
        if (run == 0)
            first = graphs;
        else
            QCOMPARE(graphs, first);
    }
    // Its key in editing mode; nothing in viewing mode.
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QVERIFY(w.form.btnRandomGraph->toolTip().contains(QStringLiteral("F9")));
    w.key(Qt::Key_F9);
    QVERIFY(w.s.lb.items() != GraphState::defaultEdges());
    w.form.btnOK->click();
    QVERIFY(w.form.btnRandomGraph->isHidden());
    const QStringList committed = w.s.lb.items();
    w.key(Qt::Key_F9);
    QCOMPARE(w.s.lb.items(), committed);
    w.form.hide();
}

void TestPractice::pasteAppendsTheEdgesOfTheClipboard_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<QString>("message");
    QTest::newRow("pairs a line, as on a slide") << "0 3\n7 9\n" << QStringList {"0;3", "7;9"} << "";
    QTest::newRow("in the notation on screen") << "1;5, 2;8" << QStringList {"1;5", "2;8"} << "";
    QTest::newRow("one already listed: refused as the editor refuses it")
        << "0 2\n7 9" << QStringList {} << "Такое ребро уже задано!";
    // A paste's box speaks Russian and has the error icon, whatever went wrong.
    QTest::newRow("a word that is no number") << "0 3\n7 x\n" << QStringList {} << "В буфере обмена не рёбра";
    QTest::newRow("an odd count of numbers") << "0 3 7" << QStringList {} << "В буфере обмена не рёбра";
    QTest::newRow("an empty clipboard") << "" << QStringList {} << "В буфере обмена нет рёбер";
    QTest::newRow("every edge already listed, also written the other way round")
        << "0 2\n6 0" << QStringList {} << "Эти рёбра уже есть в списке";
}

void TestPractice::pasteAppendsTheEdgesOfTheClipboard()
{
    QFETCH(QString, clipboard);
    QFETCH(QStringList, appended);
    QFETCH(QString, message);
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QGuiApplication::clipboard()->setText(clipboard);
    w.form.mskV1->setFocus();
    w.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.s.lb.items(), GraphState::defaultEdges() + appended);
    QCOMPARE(w.s.CountE, int(w.s.lb.Count()));
    QCOMPARE(w.form.mskV1->text(), QStringLiteral("0")); // not pasted into the box
    if (message.isEmpty()) {
        QVERIFY(w.fake.messages.isEmpty());
    } else {
        QCOMPARE(w.fake.messages.size(), 1);
        QCOMPARE(w.fake.messages.first().text, message);
        QCOMPARE(w.fake.messages.first().caption, QStringLiteral("Ошибка"));
        QCOMPARE(int(w.fake.messages.first().icon), int(MessageIcon::Error));
    }
    w.form.hide();
}

void TestPractice::deleteHeldDownClearsTheList()
{
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.s.lb.setItemIndex(5);
    w.form.lb->setFocus();
    w.key(Qt::Key_Delete);
    QCOMPARE(w.s.lb.Count(), 7);
    QCOMPARE(w.s.lb.ItemIndex(), 5); // the next edge
    for (int i = 0; i < 10; ++i)
        w.key(Qt::Key_Delete);
    QCOMPARE(w.s.lb.Count(), 0);
    QCOMPARE(w.s.CountE, 0);
    // The button keeps its own rule: nothing is selected after it.
    w.s.replaceEdges(GraphState::defaultEdges());
    w.s.lb.setItemIndex(2);
    w.form.btnDeleteSelected->click();
    QCOMPARE(w.s.lb.ItemIndex(), -1);
    w.form.hide();
}

void TestPractice::digitTypedOverADigitReplacesIt_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("a digit over a digit") << "0" << "7" << "7";
    QTest::newRow("into an empty box") << "" << "4" << "4";
    QTest::newRow("a letter over a digit: refused as before") << "3" << "a" << "3";
    QTest::newRow("a digit over a letter: refused as before") << "x" << "5" << "x";
}

void TestPractice::digitTypedOverADigitReplacesIt()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.form.mskV2->setText(before);
    w.form.mskV2->setFocus();
    w.form.mskV2->deselect();
    w.form.mskV2->setCursorPosition(w.form.mskV2->text().size());
    QTest::keyClicks(w.form.mskV2, typed);
    QCOMPARE(w.form.mskV2->text(), after);
    w.form.hide();
}

QTEST_MAIN(TestPractice)
#include "tst_practice.moc"
