// The table of modes alone: every pair of modes and every action in every
// mode has an answer, a refusal always has words to show, and the rows the
// lesson depends on say what was decided.
#include "editing/mode_table.h"

#include <QtTest>

using namespace modes;

// Checks the answers of meet, decide, leftByEscape and eatsInput directly, with no window
// involved. Two sweeps walk whatever allModes() and allActions() return and hold general rules,
// while the _data tables pin single answers row by row. Pair tests pass bare modes to meet; the
// others first turn a list of modes into a State through stateWith. These declarations let test
// columns and QFETCH carry the types, so they must come before the first use in either.
Q_DECLARE_METATYPE(modes::Mode)
Q_DECLARE_METATYPE(modes::Effect)
Q_DECLARE_METATYPE(modes::Action)
Q_DECLARE_METATYPE(modes::Does)

namespace {

// A state with these modes on (viewing unless editing is among them).
State stateWith(const QList<Mode> &on)
{
    State state;
    // Editing and viewing share one flag. {Mode::Viewing}, {Mode::CloseUp} and an empty list all
    // leave it false; a list holding both Editing and Viewing counts as editing.
    state.editing = on.contains(Mode::Editing);
    // The base pair is skipped here because the flag above has already settled it.
    for (Mode mode : on) {
        if (mode != Mode::Editing && mode != Mode::Viewing)
            state.set(mode, true);
    }
    return state;
}

} // namespace

// Qt Test runs private slots as tests. A slot ending in _data fills the table for its namesake,
// which then runs once per row, so the two names must stay in step.
class TestModeTable : public QObject
{
    Q_OBJECT
private slots:
    void everyPairHasAnAnswer();
    void decidedPairs_data();
    void decidedPairs();
    void everyActionInEveryModeHasAnAnswer();
    void decidedActions_data();
    void decidedActions();
    void escapeLeavesTheInnermostModeFirst_data();
    void escapeLeavesTheInnermostModeFirst();
    void onlyABlackScreenEatsInput();
};

// Walks the full square, so (a, b) and (b, a) are asked separately: meet says what becomes of the
// mode already on when another enters, and the answer may differ by direction.
void TestModeTable::everyPairHasAnAnswer()
{
    for (Mode entering : allModes()) {
        QVERIFY(!nameOf(entering).isEmpty());
        for (Mode on : allModes()) {
            const Meeting meeting = meet(entering, on);
            // A named local keeps the UTF-8 bytes alive for both checks below, which take a bare
            // pointer to them.
            const QByteArray where = (nameOf(entering) + QStringLiteral(" while ") + nameOf(on)).toUtf8();
            if (entering == on)
                QVERIFY2(meeting.effect == Effect::Keeps, where.constData());
            // A refusal is shown and spoken: it has words.
            if (meeting.effect == Effect::Refused)
                QVERIFY2(!meeting.words.isEmpty(), where.constData());
        }
    }
    // Editing and viewing exclude each other.
    QCOMPARE(meet(Mode::Editing, Mode::Viewing).effect, Effect::Ends);
    QCOMPARE(meet(Mode::Viewing, Mode::Editing).effect, Effect::Ends);
}

// Each row reads: this mode enters, that one is on, this is the outcome. The column names must
// match the QFETCH names in decidedPairs.
void TestModeTable::decidedPairs_data()
{
    QTest::addColumn<Mode>("entering");
    QTest::addColumn<Mode>("on");
    QTest::addColumn<Effect>("effect");
    QTest::newRow("the close-up keeps a build") << Mode::CloseUp << Mode::Building << Effect::Keeps;
    QTest::newRow("a build starts in the close-up") << Mode::Building << Mode::CloseUp << Effect::Keeps;
    QTest::newRow("a build in the filled screen") << Mode::Building << Mode::FilledScreen << Effect::Keeps;
    QTest::newRow("a re-edit ends a build") << Mode::Editing << Mode::Building << Effect::Ends;
    QTest::newRow("a re-edit ends the close-up") << Mode::Editing << Mode::CloseUp << Effect::Ends;
    QTest::newRow("a re-edit keeps the filled screen") << Mode::Editing << Mode::FilledScreen << Effect::Keeps;
    QTest::newRow("Авто ends a build") << Mode::AutoPlay << Mode::Building << Effect::Ends;
    QTest::newRow("a jump ends Авто") << Mode::Jump << Mode::AutoPlay << Effect::Ends;
    QTest::newRow("a black screen stops Авто") << Mode::Blackout << Mode::AutoPlay << Effect::Ends;
    QTest::newRow("nothing but the screen on a black screen") << Mode::CloseUp << Mode::Blackout << Effect::Refused;
    QTest::newRow("F5 in the close-up") << Mode::FilledScreen << Mode::CloseUp << Effect::Refused;
    QTest::newRow("the self-check needs a committed graph") << Mode::SelfCheck << Mode::Editing << Effect::Refused;
    QTest::newRow("a box stops Авто") << Mode::Dialog << Mode::AutoPlay << Effect::Ends;
    // Waiting is not refusing: the sweep above asks for words with Refused but not with Waits.
    QTest::newRow("what is asked for waits for a box") << Mode::CloseUp << Mode::Dialog << Effect::Waits;
    QTest::newRow("and for a jump") << Mode::SelfCheck << Mode::Jump << Effect::Waits;
    // The session's end does not wait as the close-up does for the same box; it ends the box, and
    // the jump in the next row.
    QTest::newRow("the session's end ends a box") << Mode::SessionEnd << Mode::Dialog << Effect::Ends;
    QTest::newRow("the session's end ends a jump") << Mode::SessionEnd << Mode::Jump << Effect::Ends;
    QTest::newRow("nothing starts as the session ends") << Mode::Building << Mode::SessionEnd << Effect::Refused;
    // This pair and the next are the same two modes in opposite directions: viewing ends the
    // chosen vertex, but choosing a vertex while viewing is refused.
    QTest::newRow("«Готово» drops a chosen vertex") << Mode::Viewing << Mode::VertexChosen << Effect::Ends;
    QTest::newRow("a vertex is chosen only while editing") << Mode::VertexChosen << Mode::Viewing << Effect::Refused;
}

void TestModeTable::decidedPairs()
{
    QFETCH(Mode, entering);
    QFETCH(Mode, on);
    QFETCH(Effect, effect);
    QCOMPARE(meet(entering, on).effect, effect);
}

void TestModeTable::everyActionInEveryModeHasAnAnswer()
{
    for (Action action : allActions()) {
        for (Mode mode : allModes()) {
            // Crosses each mode with editing. For Mode::Editing both passes test the same state,
            // since false here does not clear the flag stateWith has set.
            for (bool editing : {false, true}) {
                State state = stateWith({mode});
                if (editing)
                    state.editing = true;
                const Verdict verdict = decide(action, state);
                if (verdict.does == Does::Refuses)
                    QVERIFY2(!verdict.words.isEmpty(), qPrintable(QStringLiteral("action %1 in %2")
                                                                      .arg(int(action))
                                                                      .arg(nameOf(mode))));
                // A box or the end of the session has the keys.
                if (windowAsleep(state))
                    QCOMPARE(verdict.does, Does::Passes);
            }
        }
    }
}

void TestModeTable::decidedActions_data()
{
    QTest::addColumn<Action>("action");
    // The list type needs no declaration of its own: Qt provides it once Mode is declared.
    QTest::addColumn<QList<Mode>>("on");
    QTest::addColumn<Does>("does");
    const QList<Mode> editing{Mode::Editing};
    const QList<Mode> viewing{Mode::Viewing};
    // The window as laid out: the keys of the lesson are none of it while the graph is edited.
    QTest::newRow("F4 in editing") << Action::Build << editing << Does::Passes;
    // FillScreen has three answers in this table: it passes in editing, refuses in the close-up
    // and runs when the screen is already filled.
    QTest::newRow("F5 in editing") << Action::FillScreen << editing << Does::Passes;
    QTest::newRow("Шаг >> in editing") << Action::Step << editing << Does::Passes;
    QTest::newRow("Добавить while viewing") << Action::AddEdge << viewing << Does::Passes;
    QTest::newRow("Готово while viewing") << Action::Commit << viewing << Does::Passes;
    QTest::newRow("digits out of the self-check") << Action::Answer << viewing << Does::Passes;
    QTest::newRow("arrows out of the presentation") << Action::ArrowForward << viewing << Does::Passes;
    QTest::newRow("Esc with nothing to leave") << Action::Leave << viewing << Does::Passes;
    // A key that does nothing now says why.
    QTest::newRow("Проверить with no build") << Action::CheckBuild << viewing << Does::Refuses;
    QTest::newRow("F9 while viewing") << Action::RandomGraph << viewing << Does::Refuses;
    QTest::newRow("Ctrl+V while viewing") << Action::Paste << viewing << Does::Refuses;
    QTest::newRow("F5 in the close-up") << Action::FillScreen << QList<Mode>{Mode::CloseUp} << Does::Refuses;
    QTest::newRow("Ctrl+Plus filling the screen") << Action::ZoomIn << QList<Mode>{Mode::FilledScreen}
                                                   << Does::Refuses;
    // What runs.
    QTest::newRow("F5 filling the screen toggles") << Action::FillScreen << QList<Mode>{Mode::FilledScreen}
                                                    << Does::Runs;
    // This row and the next agree with decidedPairs, where a build and the close-up keep each
    // other whichever enters second.
    QTest::newRow("F6 during a build") << Action::CloseUp << QList<Mode>{Mode::Building} << Does::Runs;
    QTest::newRow("F4 in the close-up") << Action::Build << QList<Mode>{Mode::CloseUp} << Does::Runs;
    QTest::newRow("Esc ends a build") << Action::Leave << QList<Mode>{Mode::Building} << Does::Runs;
    QTest::newRow("B filling the screen") << Action::Blackout << QList<Mode>{Mode::FilledScreen} << Does::Runs;
    QTest::newRow("F1 always") << Action::Help << editing << Does::Runs;
    QTest::newRow("Ctrl+I while editing") << Action::TypeGraph << editing << Does::Runs;
    QTest::newRow("Ctrl+I while viewing") << Action::TypeGraph << viewing << Does::Refuses;
    QTest::newRow("Вариант… while viewing") << Action::OpenVariant << viewing << Does::Refuses;
}

void TestModeTable::decidedActions()
{
    QFETCH(Action, action);
    QFETCH(QList<Mode>, on);
    QFETCH(Does, does);
    // The row's list becomes a state first, so {Mode::CloseUp} means the close-up while viewing.
    QCOMPARE(decide(action, stateWith(on)).does, does);
}

// The second column is the whole run of answers from repeated presses, including the closing
// Viewing.
void TestModeTable::escapeLeavesTheInnermostModeFirst_data()
{
    QTest::addColumn<QList<Mode>>("on");
    QTest::addColumn<QList<Mode>>("left");
    const QList<Mode> all{Mode::Building, Mode::FilledScreen, Mode::CloseUp, Mode::Blackout};
    QTest::newRow("all of them") << all
                                 << QList<Mode>{Mode::Blackout, Mode::CloseUp, Mode::FilledScreen, Mode::Building,
                                                Mode::Viewing};
    QTest::newRow("a build in the filled screen") << QList<Mode>{Mode::Building, Mode::FilledScreen}
                                                  << QList<Mode>{Mode::FilledScreen, Mode::Building, Mode::Viewing};
    // Here the jump is listed first and also left first, unlike the rows above, so the order is
    // not simply last on, first off.
    QTest::newRow("a jump first") << QList<Mode>{Mode::Jump, Mode::CloseUp}
                                  << QList<Mode>{Mode::Jump, Mode::CloseUp, Mode::Viewing};
    QTest::newRow("the self-check is no mode Esc leaves") << QList<Mode>{Mode::SelfCheck}
                                                          << QList<Mode>{Mode::Viewing};
    // The run closes with Viewing although editing is still on: as an answer, it means Esc has no
    // further mode to leave.
    QTest::newRow("a vertex chosen while editing") << QList<Mode>{Mode::Editing, Mode::VertexChosen, Mode::FilledScreen}
                                                   << QList<Mode>{Mode::VertexChosen, Mode::FilledScreen,
                                                                  Mode::Viewing};
}

void TestModeTable::escapeLeavesTheInnermostModeFirst()
{
    QFETCH(QList<Mode>, on);
    QFETCH(QList<Mode>, left);
    State state = stateWith(on);
    QList<Mode> seen;
    // The longest expected run is five answers. The bound of eight makes a run that never reaches
    // Viewing fail the comparison instead of looping forever.
    for (int press = 0; press < 8; ++press) {
        const Mode mode = leftByEscape(state);
        // Recorded before the break, so that the closing Viewing is compared too.
        seen << mode;
        if (mode == Mode::Viewing)
            break;
        // leftByEscape only names the mode; switching it off here plays the part of the window,
        // and lets the next press find the next mode.
        state.set(mode, false);
    }
    QCOMPARE(seen, left);
}

void TestModeTable::onlyABlackScreenEatsInput()
{
    // Each mode is tried alone, and the expected value is true for Blackout and false for the
    // rest.
    for (Mode mode : allModes())
        QCOMPARE(eatsInput(stateWith({mode})), mode == Mode::Blackout);
    // A box shown on a black screen takes its keys itself.
    QVERIFY(!eatsInput(stateWith({Mode::Blackout, Mode::Dialog})));
}

// Starts without a GUI application, so tests added here must not create widgets.
QTEST_GUILESS_MAIN(TestModeTable)
#include "tst_mode_table.moc"
