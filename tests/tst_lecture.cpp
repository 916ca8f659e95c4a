// The lecture in the window: going back shows exactly what the window showed
// after the earlier click, jumps land on any click of the cycle, "Авто"
// clicks at its pace and stops where it should, the keys work from every
// control in viewing mode and do nothing new in editing mode, and the whole
// window scales by one factor.
#include "lesson_window.h"
#include "test_graphs.h"
#include "ui/widgets/graph_view.h"
#include "ui/dialogs/keys_help.h"
#include "ui/window/main_form.h"
#include "ui/window/self_check_control.h"
#include "ui/window/cycle_navigator.h"
#include "ui/window/screen_modes.h"
#include "ui/window/auto_stepper.h"
#include "ui/presentation/presentation.h"
#include "views/autoplay.h"

#include <QAction>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>

namespace {


// None gives an empty string, so an unmarked cell appears in the record as its bare text. Any kind
// other than None and Read comes out as W.
QString markLetter(MarkKind kind)
{
    return kind == MarkKind::None ? QString() : kind == MarkKind::Read ? QStringLiteral("R") : QStringLiteral("W");
}

// Everything the window shows of the graph and the last click, as lines of
// text: counters, cells with their marks, the outline, the lists, the stage
// labels and arrows, the words, the drawing's marks, the place in the cycle.
QStringList windowRecord(TfrmMain &form)
{
    GraphState &s = form.state();
    // One string per line of the record, so a failed QCOMPARE of two records names the first index
    // at which they differ. The strings are copies, so a record stays usable after its window is
    // gone.
    QStringList out;
    out << QStringLiteral("CountE %1 StepStage %2 StepLine %3 StepCol %4")
               .arg(s.CountE).arg(s.StepStage).arg(s.StepLine).arg(s.StepCol);
    // Writes one table: a head line with the column count and the rectangle from nextRead(), then
    // one line per row. Two tables with equal cells but a different outline therefore still give
    // different records.
    const auto grid = [&](const char *name, const StringGrid &g) {
        out << QStringLiteral("%1 cols %2 outline %3,%4 %5x%6")
                   .arg(QLatin1String(name)).arg(g.ColCount()).arg(g.nextRead().x()).arg(g.nextRead().y())
                   .arg(g.nextRead().width()).arg(g.nextRead().height());
        // Both loops include their upper bound, and the columns run at least to 12 even in a
        // narrower table. Text or marks left beyond the counted rows and columns thus enter the
        // record too, and a step back that fails to clear them is noticed.
        for (int row = 0; row <= g.RowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col <= std::max(g.ColCount(), 12); ++col)
                cells << g.Cells(col, row) + markLetter(g.mark(col, row));
            out << cells.join(QLatin1Char('|'));
        }
    };
    grid("mi", s.gridmi);
    grid("ms", s.gridms);
    grid("ls", s.gridls);
    // The mark letter follows the item's text directly, and the list becomes a single line
    // together with the index or position that nextRead() gives.
    QStringList lbE;
    for (int i = 0; i < s.lbE.Count(); ++i)
        lbE << s.lbE.items().at(i) + markLetter(s.lbE.mark(i));
    out << QStringLiteral("lbE %1 next %2").arg(lbE.join(QLatin1Char(' '))).arg(s.lbE.nextRead());
    out << QStringLiteral("lb ") + s.lb.items().join(QLatin1Char(' '));
    out << form.lblCurView->text() + QStringLiteral(" / ") + form.lblNextView->text();
    // The arrows and their labels are recorded by colour, not by visibility. QColor::name() gives
    // the form #rrggbb, so a change of transparency alone would not show.
    for (TLabel *head : {form.lblArrow1, form.lblArrow2, form.lblArrow3, form.lblArrow4})
        out << head->objectName() + QLatin1Char(' ') + head->palette().color(QPalette::WindowText).name();
    for (TShape *shaft : {form.shpArrow1, form.shpArrow2, form.shpArrow3, form.shpArrow4_1, form.shpArrow4_2,
                          form.shpArrow4_3})
        out << shaft->objectName() + QLatin1Char(' ') + shaft->brushColor().name();
    out << form.lblStepSummary->text() << form.btnStep->toolTip();
    const drawing::Drawing &d = form.graphView->drawing();
    // An arc enters the record only when it has a mark or a label, so a plain arc leaves no trace
    // here. Rings are all written. The enum values are stored as numbers, which is enough because
    // records are only compared with each other.
    QStringList drawn;
    for (const drawing::Arc &arc : d.arcs)
        if (arc.mark != drawing::Mark::None || !arc.label.isEmpty())
            drawn << QStringLiteral("%1-%2#%3 %4 %5").arg(arc.a).arg(arc.b).arg(arc.index).arg(int(arc.mark)).arg(arc.label);
    for (const drawing::Ring &ring : d.rings)
        drawn << QStringLiteral("ring %1 %2").arg(ring.vertex).arg(int(ring.mark));
    out << drawn.join(QStringLiteral(", "));
    out << form.lblPosition->text() + QStringLiteral(" slider ") + QString::number(form.sldPosition->value())
               + QLatin1Char('/') + QString::number(form.sldPosition->maximum());
    return out;
}

// Adds access to the first ticker the fake world has handed out. The list must not be empty when
// ticker() is called; autoPlayClicksAtItsPace() checks that a new window has made exactly one.
struct Window : LessonWindow
{
    using LessonWindow::LessonWindow;
    FakeTicker &ticker() { return *fake.tickers.first(); }
};

// Shows the window and waits until it is active, so that the keys reach it.
bool showActive(TfrmMain &form)
{
    // The wait gives up after a timeout and returns false, so callers wrap the call in QVERIFY.
    // Without an active window there may be no focus widget, and the key tests would then test
    // nothing of the focused control.
    form.show();
    return QTest::qWaitForWindowActive(&form);
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data and the special ones such
// as cleanup(). No test relies on what another left behind: those that need a window build their
// own on the stack.
class TestLecture : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row. It fails when a top-level
    // widget outlives the test, so windows and dialogs have to be destroyed by the time the test
    // returns.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    // The ending _data keeps Qt Test from running this as a test of its own. It serves through the
    // two data slots below that call it.
    void graphs_data();
    void backShowsWhatTheEarlierClickShowed_data() { graphs_data(); }
    void backShowsWhatTheEarlierClickShowed();
    void jumpsLandOnAnyClick_data() { graphs_data(); }
    void jumpsLandOnAnyClick();
    void backButtonFollowsTheHistory();
    void newHistoryAfterCommitReEditAndLoad();
    void autoPlayClicksAtItsPace();
    void autoPlayStopsAtOtherInput_data();
    void autoPlayStopsAtOtherInput();
    void keysFromEveryControlInViewingMode_data();
    void keysFromEveryControlInViewingMode();
    void keysDoNothingNewInEditingMode_data();
    void keysDoNothingNewInEditingMode();
    void scaledLayoutIsTheLayoutTimesTheScale();
    void scaleStopsAtTheScreen();
    void fillingTheScreenCentresTheWindow();
    void helpListsTheKeys();
    void helpTakesItsKeysFromTheTable_data();
    void helpTakesItsKeysFromTheTable();
    void counterNamesTheClickOnShow();
    void stageEndsAreAKeyAway();
    void presentingKeys_data();
    void presentingKeys();
};

// One row per graph, tagged with the graph's name. The edges are the only column and go straight
// into the window's constructor.
void TestLecture::graphs_data()
{
    QTest::addColumn<QStringList>("edges");
    for (const testgraphs::NamedGraph &graph : testgraphs::historyGraphs())
        QTest::newRow(graph.name) << graph.edges;
}

void TestLecture::backShowsWhatTheEarlierClickShowed()
{
    QFETCH(QStringList, edges);
    // The forward run's record after 0, 1, 2 … clicks of two cycles.
    QList<QStringList> records;
    {
        // The inner block destroys this window before the second one is built. What remains is the
        // list of records, where index k holds the window after k clicks.
        Window forward(edges);
        records << windowRecord(forward.form);
        const int clicks = forward.form.lesson().cycleLength();
        for (int k = 0; k < clicks; ++k) {
            forward.step();
            records << windowRecord(forward.form);
        }
        // The length is asked for again because the last click of the first cycle rebuilds the
        // edge list, so the second cycle may be longer or shorter than the first. The record list
        // ends with clicks + more + 1 entries.
        const int more = forward.form.lesson().cycleLength();
        for (int k = 0; k < more; ++k) {
            forward.step();
            records << windowRecord(forward.form);
        }
    }
    Window w(edges);
    // Each round starts after k - 1 clicks and ends after k: click, back, click again. That way
    // every click of both cycles is taken back once right after it was made, including the one
    // that restarts the cycle.
    for (int k = 1; k < records.size(); ++k) {
        w.step();
        QCOMPARE(windowRecord(w.form), records.at(k));
        w.form.navigator().stepBack();
        QCOMPARE(windowRecord(w.form), records.at(k - 1));
        // "Шаг >>" after going back makes the click again, with the same result.
        w.step();
        QCOMPARE(windowRecord(w.form), records.at(k));
    }
    // Back across both cycles to the start of the history, one click at a time.
    for (int k = int(records.size()) - 2; k >= 0; --k) {
        // The loop above leaves the window at the last record, so the first step back must show
        // the one before it, index size - 2.
        w.form.navigator().stepBack();
        QCOMPARE(windowRecord(w.form), records.at(k));
    }
    // The start is reached and nothing is left to take back, so the button has to be disabled.
    QVERIFY(!w.form.btnStepBack->isEnabled());
}

void TestLecture::jumpsLandOnAnyClick()
{
    QFETCH(QStringList, edges);
    QList<QStringList> records;
    int firstCycle = 0;
    {
        Window forward(edges);
        firstCycle = forward.form.lesson().cycleLength();
        records << windowRecord(forward.form);
        // Three clicks past the end of the cycle give records 0 to firstCycle + 3, which the test
        // needs for the jumps across the restart.
        for (int k = 0; k < firstCycle + 3; ++k) {
            forward.step();
            records << windowRecord(forward.form);
        }
    }
    Window w(edges);
    // To the last click of the cycle, which restarts it, to its start, and back to the end.
    w.form.navigator().toCycleEnd();
    QCOMPARE(windowRecord(w.form), records.at(firstCycle));
    // arg() replaces both %1 markers with the same number, so a cycle of 35 clicks expects «Шаг 35
    // из 35».
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг %1 из %1").arg(firstCycle));
    w.form.navigator().toCycleStart();
    QCOMPARE(windowRecord(w.form), records.at(0));
    // Integer division: with 35 clicks this is a jump to click 17, forward from the start.
    w.form.navigator().jumpTo(firstCycle / 2);
    QCOMPARE(windowRecord(w.form), records.at(firstCycle / 2));
    // Across the restart: three clicks into the next cycle, then back to the
    // last click of the first, with the edit list as it was then.
    w.form.navigator().toCycleEnd();
    w.step(3);
    QCOMPARE(windowRecord(w.form), records.at(firstCycle + 3));
    // With a cycle of 35 the window stands after click 38. Three steps take back the new cycle's
    // clicks and the fourth takes back the restart, which leaves click 34, index firstCycle - 1.
    for (int k = 0; k < 4; ++k)
        w.form.navigator().stepBack();
    QCOMPARE(windowRecord(w.form), records.at(firstCycle - 1));
    // The slider is the same jump.
    w.form.sldPosition->setValue(2);
    QCOMPARE(windowRecord(w.form), records.at(2));
}

void TestLecture::backButtonFollowsTheHistory()
{
    Window w;
    // isVisible() is false for every child of a window that is not shown, so the button is only
    // required to be visible when the window itself is.
    QVERIFY(w.form.btnStepBack->isVisible() || !w.form.isVisible());
    QVERIFY(!w.form.btnStepBack->isEnabled());
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 0 из 35"));
    w.step(12);
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 12 из 35"));
    QCOMPARE(w.form.sldPosition->value(), 12);
    QCOMPARE(w.form.sldPosition->maximum(), 35);
    QVERIFY(w.form.btnStepBack->isEnabled());
    w.form.btnStepBack->click();
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 11 из 35"));
    QCOMPARE(w.form.btnStepBack->toolTip(), QStringLiteral("Шаг назад (PgUp)"));
    // Hidden in editing mode, as the other viewing-only controls are.
    w.form.btnCreateGraph->click();
    // isHidden() is used instead of !isVisible(), because it tells whether the control itself was
    // hidden, even if the window was never shown.
    QVERIFY(w.form.btnStepBack->isHidden());
    QVERIFY(w.form.sldPosition->isHidden());
    QVERIFY(w.form.lblPosition->isHidden());
}

void TestLecture::newHistoryAfterCommitReEditAndLoad()
{
    Window w;
    w.step(5);
    w.form.btnCreateGraph->click();
    // Entering editing mode already drops the history, before anything is changed or committed.
    // The commit below then starts a new one, even with the list left as it was.
    QVERIFY(!w.form.lesson().history().canTakeBack());
    w.form.btnOK->click();
    QVERIFY(!w.form.btnStepBack->isEnabled());
    w.step(3);
    QVERIFY(w.form.btnStepBack->isEnabled());

    QTemporaryDir dir;
    // The file has a Windows line end and no line end after the last edge, so both forms are read
    // in one go. It is closed before loading so that its content is on disk.
    const QString path = dir.filePath(QStringLiteral("g.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1 2\r\n3 4");
    file.close();
    // The answer has to be queued before the click, because the load button asks for the file name
    // while click() is still running.
    w.fake.fileAnswers << path;
    w.form.btnLoadFile->click();
    QCOMPARE(w.s.lb.items(), QStringList({QStringLiteral("1;2"), QStringLiteral("3;4")}));
    QVERIFY(!w.form.btnStepBack->isEnabled());
    // Two edges make a cycle of 17 clicks where the eight edges of the default graph make 35. Both
    // fit three clicks per edge plus eleven: 3 × 2 + 11 and 3 × 8 + 11.
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 0 из 17"));
}

void TestLecture::autoPlayClicksAtItsPace()
{
    Window w;
    // The window gets its timer from the fake world, so the test makes each tick itself with
    // fire() and never waits for real time. The interval is only read and compared.
    QCOMPARE(w.fake.tickers.size(), 1);
    QVERIFY(!w.ticker().isActive());
    QCOMPARE(w.form.btnAuto->text(), QStringLiteral("Авто"));
    QVERIFY(w.form.btnAuto->toolTip().contains(QStringLiteral("F7")));

    w.form.btnAuto->click();
    QVERIFY(w.ticker().isActive());
    QCOMPARE(w.ticker().interval(), 1500);
    QVERIFY(w.form.btnAuto->isChecked());
    QCOMPARE(w.form.lblAuto->text(), QStringLiteral("Авто: 1,5 с"));
    w.ticker().fire();
    w.ticker().fire();
    QCOMPARE(w.form.lesson().position(), 2);

    // Its own keys change the pace and keep it running, from 0.5 s to 5 s.
    QAction *faster = nullptr;
    QAction *slower = nullptr;
    // The two actions are looked up by key, not by text, so renaming them does not break the test.
    // contains() is needed because an action may have several shortcuts.
    for (QAction *a : w.form.actions()) {
        if (a->shortcuts().contains(QKeySequence(Qt::Key_Plus)))
            faster = a;
        if (a->shortcuts().contains(QKeySequence(Qt::Key_Minus)))
            slower = a;
    }
    QVERIFY(faster && slower);
    for (int i = 0; i < 10; ++i)
        faster->trigger();
    // 500 ms is the lower end of the range and 5000 ms below is the upper one. Presses at an end
    // leave the pace there and do not stop the ticker.
    QCOMPARE(w.ticker().interval(), 500);
    QCOMPARE(w.form.lblAuto->text(), QStringLiteral("Авто: 0,5 с"));
    for (int i = 0; i < 20; ++i)
        slower->trigger();
    QCOMPARE(w.ticker().interval(), 5000);
    QVERIFY(w.ticker().isActive());

    // It stops at the last click of the cycle, with the rebuilt list on screen.
    for (int i = 0; i < 100 && w.ticker().isActive(); ++i)
        w.ticker().fire();
    // The bound of 100 ticks keeps the loop finite if the ticker should fail to stop; this check
    // then reports it.
    QVERIFY(!w.ticker().isActive());
    // A cycle has 35 clicks and the 35th is the restart, so the automatic run halts one click
    // earlier, at position 34.
    QCOMPARE(w.form.lesson().position(), 34);
    QVERIFY(!w.form.btnAuto->isChecked());
    QVERIFY(w.form.lblAuto->isHidden());
    // Started there, it makes the restart and runs through the next cycle.
    w.form.autoPlay().setRunning(true);
    w.ticker().fire();
    // The tick at position 34 makes the 35th click, after which position() counts from 0 again.
    // The run goes on, since it halts on arriving at 34, not on leaving it.
    QCOMPARE(w.form.lesson().position(), 0);
    QVERIFY(w.ticker().isActive());
}

void TestLecture::autoPlayStopsAtOtherInput_data()
{
    // The input is a small command: its first word chooses the branch in the test and the second
    // is the object name of the control to click or the key to press. A word other than click and
    // key opens the message box.
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("stops");
    QTest::newRow("a click on a table") << "click gridms" << true;
    QTest::newRow("a click on «Шаг >>»") << "click btnStep" << true;
    QTest::newRow("a key that is not its own") << "key Right" << true;
    QTest::newRow("PgUp") << "key PgUp" << true;
    QTest::newRow("its own key: faster") << "key +" << false;
    QTest::newRow("its own key: slower") << "key -" << false;
    QTest::newRow("its own key typed with Shift: «+» of the main keyboard") << "key Shift+" << false;
    QTest::newRow("a message box") << "about" << true;
}

void TestLecture::autoPlayStopsAtOtherInput()
{
    QFETCH(QString, input);
    QFETCH(bool, stops);
    Window w;
    QVERIFY(showActive(w.form));
    // Gives the keys a definite receiver, a table, so they are sent through a control and not
    // straight to the window.
    w.form.gridmi->setFocus();
    w.form.autoPlay().setRunning(true);
    QVERIFY(w.ticker().isActive());
    const QStringList parts = input.split(QLatin1Char(' '));
    if (parts.first() == QLatin1String("click")) {
        auto *target = w.form.findChild<QWidget *>(parts.at(1));
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(10, 10));
    } else if (parts.first() == QLatin1String("key")) {
        QString key = parts.at(1);
        Qt::KeyboardModifiers modifiers;
        // The row «key Shift+» has the key text "Shift+": the first five characters become the
        // modifier and "+" remains. Plain "+" passes through unchanged.
        if (key.startsWith(QLatin1String("Shift"))) {
            modifiers = Qt::ShiftModifier;
            key = key.mid(5);
        }
        // A row with a further key needs its own case here, because whatever is not matched is
        // sent as minus.
        const Qt::Key code = key == QLatin1String("Right") ? Qt::Key_Right
                             : key == QLatin1String("PgUp") ? Qt::Key_PageUp
                             : key == QLatin1String("+")    ? Qt::Key_Plus
                                                            : Qt::Key_Minus;
        // Read before the key press, so that for the keys that must not stop the run the test can
        // also prove they had an effect, not merely that the ticker kept going.
        const int pace = w.form.autoPlay().pace();
        QTest::keyClick(QApplication::focusWidget(), code, modifiers);
        // Its own keys change the pace it runs at.
        if (!stops)
            QVERIFY(w.form.autoPlay().pace() != pace);
    } else {
        w.form.btnHelp->click();
    }
    QCOMPARE(w.ticker().isActive(), !stops);
    w.form.hide();
}

void TestLecture::keysFromEveryControlInViewingMode_data()
{
    // The name is the object name of the control that gets the focus. "window" is no child's name;
    // the test reads it as the form itself.
    QTest::addColumn<QString>("focus");
    for (const char *name : {"btnCreateGraph", "btnStep", "btnHelp", "btnExit", "btnLoadFile", "btnSaveFile", "lbE",
                             "gridmi", "gridms", "gridls", "btnStepBack", "btnAuto", "sldPosition", "btnSelfCheck",
                             "window"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestLecture::keysFromEveryControlInViewingMode()
{
    QFETCH(QString, focus);
    Window w;
    QVERIFY(showActive(w.form));
    w.step(3);
    QWidget *target = focus == QLatin1String("window") ? &w.form : w.form.findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    // Makes sure the control really took the focus, since otherwise a row would pass without
    // testing its control. With no focus widget at all the form counts as the receiver.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, target);
    // The focus widget is looked up anew for each key, because an earlier key may have moved the
    // focus.
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, key);
    };
    press(Qt::Key_PageDown);
    QCOMPARE(w.form.lesson().position(), 4);
    press(Qt::Key_PageUp);
    press(Qt::Key_PageUp);
    QCOMPARE(w.form.lesson().position(), 2);
    press(Qt::Key_End);
    // End makes the click that restarts the cycle, after which position() is already 0 again.
    // shownPosition() counts the click on show, which is 35.
    QCOMPARE(w.form.lesson().shownPosition(), 35);
    press(Qt::Key_Home);
    QCOMPARE(w.form.lesson().position(), 0);
    press(Qt::Key_F5);
    QVERIFY(w.form.screenModes().isFillingScreen());
    press(Qt::Key_F6);
    QVERIFY(w.form.screenModes().isCloseUp());
    // Esc leaves the close-up, then the screen-filling mode; the program goes on.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_Escape);
    QVERIFY(!w.form.screenModes().isCloseUp());
    QVERIFY(w.form.screenModes().isFillingScreen());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_Escape);
    QVERIFY(!w.form.screenModes().isFillingScreen());
    // The two Esc presses were used up by the modes, one each, and none of them reached the exit.
    QVERIFY(w.fake.exitCodes.isEmpty());
    // A presenter remote's screen button sends Shift+F5: it fills the screen and leaves it too.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(w.form.screenModes().isFillingScreen());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(!w.form.screenModes().isFillingScreen());
    // Outside them, Esc keeps its meaning: "Выход".
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_Escape);
    // Exactly one exit with code 0. The fake world only notes the code, so the test goes on
    // afterwards.
    QCOMPARE(w.fake.exitCodes, QList<int>({0}));
    w.form.hide();
}

void TestLecture::keysDoNothingNewInEditingMode_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    // Five places of focus times eleven keys give 55 rows. The key is stored as an int and turned
    // back into Qt::Key in the test.
    for (const char *name : {"mskV1", "lb", "btnAddE", "gridmi", "window"}) {
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_F5, Qt::Key_F6,
                            Qt::Key_F7, Qt::Key_F8, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_3})
            QTest::addRow("%s, key %s", name, qPrintable(QKeySequence(key).toString())) << QString::fromLatin1(name)
                                                                                       << int(key);
    }
}

void TestLecture::keysDoNothingNewInEditingMode()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    // Declared before the form, so it is destroyed after it. The form is built directly and btnOK
    // is not clicked, which leaves it in editing mode.
    FakeModalWorld fake;
    TfrmMain form(fake);
    QVERIFY(showActive(form));
    QWidget *target = focus == QLatin1String("window") ? &form : form.findChild<QWidget *>(focus);
    target->setFocus(Qt::OtherFocusReason);
    const QStringList before = windowRecord(form);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key(key));
    QVERIFY(form.lesson().isEditing());
    QVERIFY(!form.screenModes().isFillingScreen());
    QVERIFY(!form.screenModes().isCloseUp());
    QVERIFY(!form.selfCheck().isOn());
    QVERIFY(!fake.tickers.first()->isActive());
    // The record holds neither the text of mskV1 nor the current row of lb, so a key may keep its
    // ordinary effect there without failing this comparison.
    QCOMPARE(windowRecord(form), before);
    form.hide();
}

void TestLecture::scaledLayoutIsTheLayoutTimesTheScale()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnOK->click();
    // Collects the named children and grandchildren of the form, leaving out deeper widgets and
    // Qt's own parts, whose names begin with qt_. The object name is the key, so two widgets with
    // the same name would overwrite each other.
    const auto geometries = [&] {
        QHash<QString, QRect> placed;
        for (QWidget *w : form.findChildren<QWidget *>()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
                && w->parentWidget() && w->parentWidget()->objectName().size() > 0
                && (w->parentWidget() == &form || w->parentWidget()->parentWidget() == &form))
                placed.insert(w->objectName(), w->geometry());
        }
        return placed;
    };
    const QHash<QString, QRect> at100 = geometries();
    const QSize size100 = form.size();
    form.presentation().setScalePercent(150);
    QCOMPARE(form.presentation().scalePercent(), 150);
    const QHash<QString, QRect> at150 = geometries();
    // QSize rounds when multiplied: 785 × 654 becomes 1178 × 981. Equal minimum and maximum sizes
    // below mean that the user cannot resize the window.
    QCOMPARE(form.size(), size100 * 1.5);
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // Guards the loop below: if the filter in geometries() let nothing through, the loop would
    // check nothing and the test would still pass.
    QVERIFY(at100.size() > 50);
    for (auto it = at100.cbegin(); it != at100.cend(); ++it) {
        const QRect was = it.value();
        const QRect now = at150.value(it.key());
        // One pixel of tolerance for rounding: an x of 465 would be 697.5 at 150 %, and either
        // neighbour is accepted.
        QVERIFY2(qAbs(now.x() - was.x() * 1.5) <= 1 && qAbs(now.y() - was.y() * 1.5) <= 1,
                 qPrintable(it.key()));
        // A label sizes itself to its text in the larger font; every other control is laid out.
        if (!qobject_cast<QLabel *>(form.findChild<QWidget *>(it.key())))
            QVERIFY2(qAbs(now.width() - was.width() * 1.5) <= 1 && qAbs(now.height() - was.height() * 1.5) <= 1,
                     qPrintable(it.key()));
    }
    // Fonts, cells, pictures and the marks' frames grow with it.
    QCOMPARE(form.font().pixelSize(), 20);
    QCOMPARE(form.lblCurView->font().pixelSize(), 17);
    QCOMPARE(form.gridms->horizontalHeader()->defaultSectionSize(), 34);
    QCOMPARE(form.btnStep->iconSize(), QSize(27, 27));
    QCOMPARE(form.gridmi->scale(), 1.5);
    // And back, with nothing of the graph lost.
    form.btnStep->click();
    form.presentation().setScalePercent(100);
    // Exact equality this time, with no tolerance: the rounding done at 150 % must not carry over
    // into the layout at 100 %. The click made at 150 % survives as position 1.
    QCOMPARE(geometries(), at100);
    QCOMPARE(form.lesson().position(), 1);
}

void TestLecture::scaleStopsAtTheScreen()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    // The test screen is 1280 x 1024: 150 % (1178 x 981) fits, 175 % does not.
    for (int i = 0; i < 10; ++i)
        form.presentation().zoomIn();
    // At 175 % the window of 785 × 654 would need about 1374 × 1145 and exceed the screen both
    // ways, so further steps up change nothing.
    QCOMPARE(form.presentation().scalePercent(), 150);
    form.presentation().zoomOut();
    QCOMPARE(form.presentation().scalePercent(), 125);
    form.presentation().setScalePercent(300);
    // The limit holds for a scale set directly as well, not only for the steps of zoomIn(): 300 is
    // cut to the largest that fits.
    QCOMPARE(form.presentation().scalePercent(), 150);
    form.presentation().setScalePercent(100);
    form.presentation().zoomOut();
    // 100 % is the lower end for stepping down, so zoomOut() has no effect there.
    QCOMPARE(form.presentation().scalePercent(), 100);
}

void TestLecture::fillingTheScreenCentresTheWindow()
{
    Window w;
    QVERIFY(showActive(w.form));
    w.step(2);
    const QStringList before = windowRecord(w.form);
    w.form.screenModes().setFillScreen(true);
    // The window system may apply the new size only after a while, so QTRY_COMPARE keeps
    // processing events and comparing until it matches or a timeout passes.
    QTRY_COMPARE(w.form.size(), QSize(1280, 1024));
    // Laid out for the screen: on 5:4 the tables in two rows, the control panel whole on it.
    QCOMPARE(w.form.presentation().arrangement(), Presentation::Arrangement::TwoRows);
    QVERIFY(w.form.rect().contains(w.form.grbManagement->geometry()));
    QCOMPARE(windowRecord(w.form), before);
    w.form.screenModes().setFillScreen(false);
    QTRY_COMPARE(w.form.size(), QSize(785, 654));
    // The panel must return to its exact place: 464 + 313 = 777, which leaves 8 pixels to the
    // right edge of the 785 wide window.
    QCOMPARE(w.form.grbManagement->geometry(), QRect(464, 8, 313, 241));
    w.form.hide();
}

void TestLecture::helpListsTheKeys()
{
    Window w;
    QVERIFY(showActive(w.form));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_F1);
    QCOMPARE(w.fake.helps.size(), 1);
    QCOMPARE(w.fake.helps.first().title, QStringLiteral("Как пользоваться"));
    for (const char *key : {"PgDn", "PgUp", "Home", "End", "F5", "F6", "F7", "F8", "Esc", "Ctrl"})
        QVERIFY2(w.fake.helps.first().html.contains(QLatin1String(key)), key);
    // Every key the window answers is named, each on a line of the text.
    QTextDocument help;
    // The plain text has the tags removed and one line per paragraph, so the checks below see the
    // help as the user reads it.
    help.setHtml(w.fake.helps.first().html);
    const QStringList lines = help.toPlainText().split(QLatin1Char('\n'));
    // A key counts as named only at the start of a line or after a comma, and only with a space or
    // comma behind it. In «F4, Shift+F4 — …» this finds both F4 and Shift+F4, while F1 would not
    // be found in a line that begins with F10.
    const auto named = [&lines](const QString &key) {
        return std::any_of(lines.begin(), lines.end(), [&key](const QString &line) {
            return line.startsWith(key + QLatin1Char(' ')) || line.startsWith(key + QLatin1Char(','))
                   || line.contains(QStringLiteral(", ") + key + QLatin1Char(' '))
                   || line.contains(QStringLiteral(", ") + key + QLatin1Char(','));
        });
    };
    for (const QAction *action : w.form.actions()) {
        for (const QKeySequence &key : action->shortcuts()) {
            // The plain digit keys share one entry in the help, so each of them is looked up as
            // «0–9». A digit with a modifier, such as Ctrl+0, must be named by itself.
            const bool digit = key[0].key() >= Qt::Key_0 && key[0].key() <= Qt::Key_9 && !key[0].keyboardModifiers();
            QVERIFY2(named(digit ? QStringLiteral("0–9") : keyName(key)),
                     qPrintable(action->text() + QLatin1Char(' ') + keyName(key)));
        }
    }
    // The about box stays as it was.
    w.form.btnHelp->click();
    QCOMPARE(w.fake.messages.last().caption, QStringLiteral("О программе"));
    w.form.hide();
}

void TestLecture::helpTakesItsKeysFromTheTable_data()
{
    QTest::addColumn<QStringList>("table"); // "text=key,key" per action
    QTest::addColumn<QStringList>("lines"); // lines the help has
    QTest::addColumn<QStringList>("absent"); // words the help lacks

    QTest::newRow("a described action with the table's keys")
        << QStringList{"Где мы=F4,Shift+F4"}
        << QStringList{"F4, Shift+F4 — сказать, где мы: шаг, преобразование, счёт «Проверь себя»"}
        << QStringList{"F3", "Другие клавиши"};
    QTest::newRow("an action the help does not describe, under its own text")
        << QStringList{"Новый граф=Ctrl+N"} << QStringList{"Другие клавиши", "Ctrl+N — новый граф"} << QStringList();
    QTest::newRow("a described action missing from the table leaves no line")
        << QStringList() << QStringList{"Граф"} << QStringList{"сказать, где мы", "Другие клавиши"};
    // Three digits in a row are drawn together as «0–2», while the next row shows that two are
    // still listed as «0, 1».
    QTest::newRow("digits in a row: one run")
        << QStringList{"Вершина 0=0", "Вершина 1=1", "Вершина 2=2"}
        << QStringList{"0–2 или щелчок по вершине рисунка — вершина в ответе; ещё раз — убрать её"} << QStringList();
    QTest::newRow("two digits: each named")
        << QStringList{"Вершина 0=0", "Вершина 1=1"}
        << QStringList{"0, 1 или щелчок по вершине рисунка — вершина в ответе; ещё раз — убрать её"} << QStringList();
}

void TestLecture::helpTakesItsKeysFromTheTable()
{
    QFETCH(QStringList, table);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);

    // Parent of the actions made below, so they are deleted even when a failed check leaves the
    // function early.
    QObject owner;
    QList<QAction *> actions;
    for (const QString &row : table) {
        // Splits at the first equals sign: «Где мы=F4,Shift+F4» gives the text «Где мы» and the
        // two sequences F4 and Shift+F4. The comma separates keys, so the comma key itself cannot
        // be written in a row.
        auto *action = new QAction(row.section(QLatin1Char('='), 0, 0), &owner);
        QList<QKeySequence> keys;
        for (const QString &key : row.section(QLatin1Char('='), 1).split(QLatin1Char(',')))
            keys << QKeySequence(key);
        action->setShortcuts(keys);
        actions << action;
    }
    QTextDocument help;
    help.setHtml(keysHelpHtml(actions));
    const QStringList shown = help.toPlainText().split(QLatin1Char('\n'));
    // An expected line must match a whole line of the help, while an absent word must not occur
    // anywhere, not even inside a line.
    for (const QString &line : lines)
        QVERIFY2(shown.contains(line), qPrintable(line));
    for (const QString &words : absent)
        QVERIFY2(!help.toPlainText().contains(words), qPrintable(words));
}

void TestLecture::counterNamesTheClickOnShow()
{
    Window w;
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 0 из 35"));
    w.step();
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 1 из 35"));
    // End goes to the last click, which restarts the cycle: 35 of 35.
    w.form.navigator().toCycleEnd();
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 35 из 35"));
    QCOMPARE(w.form.sldPosition->value(), w.form.sldPosition->maximum());
    // The counter names the click on show, 35, but the lesson has already begun the next cycle, so
    // its position and stage are 0. The two numbers differ only at this click.
    QCOMPARE(w.form.lesson().position(), 0);
    QCOMPARE(w.s.StepStage, 0);
    // Back once: the click before; on again: 35 of 35 once more, then 1 of the new cycle.
    w.form.navigator().stepBack();
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 34 из 35"));
    w.step();
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 35 из 35"));
    w.step();
    QCOMPARE(w.form.lblPosition->text(), QStringLiteral("Шаг 1 из 35"));
}

void TestLecture::stageEndsAreAKeyAway()
{
    Window w;
    QVERIFY(showActive(w.form));
    const auto key = [&](int k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key(k), Qt::ControlModifier); };
    // The positions are gathered first and compared as one list, so a failure is reported against
    // the whole row of stops.
    QList<int> forward;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_PageDown);
        forward << w.form.lesson().shownPosition();
    }
    // 8 edges: 8 clicks a stage for the first two, ten rows, then the rebuilt list.
    QCOMPARE(forward, QList<int>({8, 16, 26, 35}));
    // Worked out: 8, 8 + 8 = 16, 16 + 10 = 26, and 9 more clicks to 35. The last stop is the
    // restart itself, hence cycleEnded.
    QVERIFY(w.form.lesson().shownClick().cycleEnded);
    QList<int> back;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_PageUp);
        back << w.form.lesson().shownPosition();
    }
    // Going back uses the same stops without the one on show: from 35 to 26, 16 and 8, then to 0,
    // the start of the cycle.
    QCOMPARE(back, QList<int>({26, 16, 8, 0}));
    w.form.hide();
}

void TestLecture::presentingKeys_data()
{
    QTest::addColumn<bool>("presenting");
    QTest::newRow("the normal layout: as ever") << false;
    QTest::newRow("the filled screen") << true;
}

void TestLecture::presentingKeys()
{
    QFETCH(bool, presenting);
    Window w;
    QVERIFY(showActive(w.form));
    if (presenting)
        w.form.screenModes().setFillScreen(true);
    // Focus on the form itself, so that no table or slider takes the arrow keys for its own use
    // first.
    w.form.setFocus();
    QTest::keyClick(&w.form, Qt::Key_Right);
    QTest::keyClick(&w.form, Qt::Key_Down);
    // On the filled screen Right and Down are one click forward each, giving 2, and Left below
    // takes one back, giving 1. In the normal layout all three leave the lesson at 0.
    QCOMPARE(w.form.lesson().position(), presenting ? 2 : 0);
    QTest::keyClick(&w.form, Qt::Key_Left);
    QCOMPARE(w.form.lesson().position(), presenting ? 1 : 0);
    QTest::keyClick(&w.form, Qt::Key_B);
    // Looked up only after the key press, and a null result is accepted: in the normal layout
    // there may be no such widget at all, which counts as not visible.
    auto *black = w.form.findChild<QWidget *>(QStringLiteral("blackout"));
    QCOMPARE(black && black->isVisible(), presenting);
    QTest::keyClick(&w.form, Qt::Key_Period);
    QVERIFY(!black || !black->isVisible());
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

// Supplies main() with a QApplication and runs the slots. The .moc file has to be included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestLecture)
#include "tst_lecture.moc"
