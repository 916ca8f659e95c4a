// The window's keyboard: which button Enter and Esc click from each place the
// focus can be, the modifiers that stop them, which buttons are drawn active,
// where the focus goes when the panel hides, a button is disabled or a message
// box closes, and the tab order.
#include "fake_modal_world.h"
#include "ui/window/main_form.h"

#include <QApplication>
#include <QShortcut>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// effects() compares captions with this text exactly: a box with this caption is reported as
// "about", any other as "message:" plus its caption. If the window's caption changes without this
// constant, the about rows fail with "message:О программе".
const QString AboutCaption = QStringLiteral("О программе");
const QString ErrorCaption = QStringLiteral("Ошибка");

// A fresh window with its fake modal world.
struct Fixture
{
    // Declared before the form, so it is constructed first and destroyed last. The form is given
    // it by the constructor and goes on reporting to it while the test runs, so swapping the two
    // members would leave the form with an object not yet alive or already gone.
    FakeModalWorld fake;
    TfrmMain form{fake};
};

// The control with this object name, or the window itself for "window".
QWidget *control(TfrmMain &form, const QString &name)
{
    // findChild() searches the descendants of the form and would not return the form itself, hence
    // the separate name for it.
    if (name == QLatin1String("window"))
        return &form;
    // Null when no descendant has this name; prepare() turns that into a warning and a failed
    // test.
    return form.findChild<QWidget *>(name);
}

// The reverse of control(): the names it gives can be compared directly with the focus column of a
// data row. A missing widget and the window itself get words of their own, so a failed comparison
// still says where the focus was.
QString nameOf(const QWidget *w, const TfrmMain &form)
{
    if (!w)
        return QStringLiteral("(none)");
    if (w == &form)
        return QStringLiteral("window");
    return w->objectName();
}

// The focus widget belongs to the whole application, not to this form, and is null while no window
// of the program is active. "(none)" in a failure therefore often means a lost activation rather
// than a wrong tab stop.
QString focusName(const TfrmMain &form)
{
    return nameOf(QApplication::focusWidget(), form);
}

// Shows the window and waits until it is active, so that focus changes take effect at once.
bool showActive(TfrmMain &form)
{
    // Showing only asks the window system for the activation; it may come later. Until then
    // QApplication::focusWidget() gives null, so callers have to check the result before they look
    // at the focus. The wait gives up after a timeout and returns false.
    form.show();
    return QTest::qWaitForWindowActive(&form);
}

// Shows the window in the given mode ("editing", "viewing", "stepped": one
// click made, or "building": «Построй сам» at the first stage's start) and
// puts the focus on the named control. In editing mode the first edge of the
// edit list is selected, so a click on "Удалить выделенное" would be seen.
bool prepare(Fixture &f, const QString &mode, const QString &focus)
{
    // The helper reports by return value and qWarning() because the QVERIFY macros leave only the
    // function they stand in, and without a value. The test wraps the call in QVERIFY, which then
    // stops the test itself.
    if (!showActive(f.form))
        return false;
    if (mode == QLatin1String("editing")) {
        // Selecting the item changes neither the edge count nor the mode, so it leaves no trace in
        // a snapshot taken later.
        f.form.state().lb.setItemIndex(0);
    } else {
        // click() presses the button without moving the focus to it, unlike a mouse click. The
        // modes other than "editing" start from this commit; "stepped" and "building" add one more
        // click to it.
        f.form.btnOK->click();
        if (mode == QLatin1String("stepped"))
            f.form.btnStep->click();
        if (mode == QLatin1String("building"))
            f.form.btnConstruct->click();
    }
    // Both sides are booleans: for "viewing" the right side is false, so a commit that was refused
    // (still editing, true) is caught here. "stepped" and "building" count as not editing as well,
    // and so would a misspelt mode name.
    if (f.form.lesson().isEditing() != (mode == QLatin1String("editing"))) {
        qWarning("the window is not in %s mode", qPrintable(mode));
        return false;
    }
    // The control is looked up after the mode was set, so controls made or renamed by the mode
    // change are found too.
    QWidget *target = control(f.form, focus);
    if (!target) {
        qWarning("no control %s", qPrintable(focus));
        return false;
    }
    target->setFocus(Qt::OtherFocusReason);
    // A view covered by the learner's table hands the focus on to it.
    while (target->focusProxy())
        target = target->focusProxy();
    // setFocus() fails silently on a disabled or hidden control. Without this check the key would
    // go to whatever had the focus before, and the row would test another place than its name
    // says.
    if (QApplication::focusWidget() != target) {
        qWarning("the focus is on %s, not on %s", qPrintable(focusName(f.form)), qPrintable(focus));
        return false;
    }
    return true;
}

// Sends a key as the keyboard does: to the focus widget.
void press(TfrmMain &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Looked up at each press, so a row of presses follows the focus as it moves, which tabOrder()
    // and the whole-cycle test depend on. With no focus widget the key goes to the form, since
    // keyClick() needs a widget to send to.
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &form, Qt::Key(key), modifiers);
}

// What can be seen of the window and its modal world, to tell afterwards
// which buttons were clicked.
struct Snapshot
{
    // The mode and the three counters come from the lesson and its graph, the other fields from
    // the fake modal world. effects() reads the first as before and after values, the others as
    // positions: entries from the old size onwards are new.
    bool editing;
    int countE;
    int stepStage;
    int stepLine;
    qsizetype messages;
    qsizetype openDialogs;
    qsizetype saveDialogs;
    qsizetype exits;
    qsizetype helps;
    int saveQuestions;
    qsizetype variants;
};

// Each value is copied, so later clicks do not change a snapshot already taken.
Snapshot snapshot(TfrmMain &form, const FakeModalWorld &fake)
{
    // The initialiser below fills the fields by position. Most of them are plain counts, so two
    // swapped entries could compile and make effects() name the wrong button; a new field has to
    // be added at the same place in both.
    GraphState &s = form.state();
    return {form.lesson().isEditing(), s.CountE,           s.StepStage,           s.StepLine,
            fake.messages.size(), fake.openDialogs.size(), fake.saveDialogs.size(), fake.exitCodes.size(),
            fake.helps.size(),    fake.saveQuestions,      fake.variantsRequests.size()};
}

// The effects seen since the snapshot, joined by "+": exit (btnExit), about
// (btnHelp), message:<caption> (any other box), commit (btnOK), edit
// (btnCreateGraph), step (btnStep), load (btnLoadFile), save (btnSaveFile),
// add (btnAddE), delete (btnDeleteSelected), help («Как пользоваться»),
// question («Сохранить изменения в графе?»), variants («Варианты…»): every
// effect the modal world records. Empty when nothing happened.
QString effects(const Snapshot &before, TfrmMain &form, const FakeModalWorld &fake)
{
    // The result lists effects in the order of the checks below, not in the order they happened. A
    // row that expects two effects must name them in this order, for example "commit+step" could
    // not come out at all, while "message:Ошибка+add" could.
    GraphState &s = form.state();
    QStringList seen;
    // One entry for each recorded exit, with its code, so a key that ended the program twice would
    // give "exit(0)+exit(0)" and fail the comparison.
    for (qsizetype i = before.exits; i < fake.exitCodes.size(); ++i)
        seen << QStringLiteral("exit(%1)").arg(fake.exitCodes.at(i));
    // Boxes are told apart by caption alone; the text is left to the tests that care for it.
    for (qsizetype i = before.messages; i < fake.messages.size(); ++i) {
        const QString caption = fake.messages.at(i).caption;
        seen << (caption == AboutCaption ? QStringLiteral("about") : QStringLiteral("message:") + caption);
    }
    // A commit is seen as the change from editing to viewing, and the next check sees the opposite
    // change. A key that switched the mode and back again would show neither.
    if (before.editing && !form.lesson().isEditing())
        seen << QStringLiteral("commit");
    if (!before.editing && form.lesson().isEditing())
        seen << QStringLiteral("edit");
    if (before.editing == form.lesson().isEditing()
        && (s.StepStage != before.stepStage || s.StepLine != before.stepLine))
        seen << QStringLiteral("step");
    // Opening the dialog is what counts, whether or not a file was chosen in it. Several dialogs
    // still give one word here, unlike the messages above.
    if (fake.openDialogs.size() > before.openDialogs)
        seen << QStringLiteral("load");
    if (fake.saveDialogs.size() > before.saveDialogs)
        seen << QStringLiteral("save");
    // Only the net change of the edge count is seen: 8 to 9 is "add", 8 to 7 is "delete". Loading
    // a graph with another number of edges would show up here as well, beside "load".
    if (s.CountE > before.countE)
        seen << QStringLiteral("add");
    if (s.CountE < before.countE)
        seen << QStringLiteral("delete");
    // The loops for help, questions and variants add a word per event, so an action that ran twice
    // from one key does not pass as one.
    for (qsizetype i = before.helps; i < fake.helps.size(); ++i)
        seen << QStringLiteral("help");
    for (int i = before.saveQuestions; i < fake.saveQuestions; ++i)
        seen << QStringLiteral("question");
    for (qsizetype i = before.variants; i < fake.variantsRequests.size(); ++i)
        seen << QStringLiteral("variants");
    // Joining an empty list gives an empty string, which is what the rows for "does nothing"
    // compare with.
    return seen.join(QLatin1Char('+'));
}

// The names come in the order the buttons were created, so expected lists have to keep that order:
// btnAddE before btnOK. Hidden buttons are included, because isActive() is asked without looking
// at visibility.
QStringList activeButtons(TfrmMain &form)
{
    QStringList names;
    for (TButton *b : form.buttonsInCreationOrder())
        if (b->isActive())
            names << b->objectName();
    return names;
}

} // namespace

// Most tests follow one path: prepare() brings the window into a mode and puts the focus on a
// control, snapshot() records the state, press() sends the key, effects() names what was clicked.
// Qt Test calls the slot with the _data suffix first and then the test once per row. Each run
// builds its own window, so no row depends on the one before it.
class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    // Called by Qt Test through its name after each run of a test, that is after each data row,
    // also when the row failed.
    void cleanup();

    void enterAndEscape_data();
    void enterAndEscape();
    void enterAddsTheTypedEdge();

    void activeFrames_data();
    void activeFrames();

    void startUp_data();
    void startUp();

    void commitWithMouseHandsFocusToWindow();
    void reEditWithMouseHandsFocusToWindow();
    void enterRepeatsStepThroughWholeCycle();

    void focusAfterMessageBox_data();
    void focusAfterMessageBox();

    void focusAfterDialogsThatTakeTheActivation_data();
    void focusAfterDialogsThatTakeTheActivation();

    void tabOrder_data();
    void tabOrder();

    void shortcutsInsideWindowDoNotTakeEnterOrEsc_data();
    void shortcutsInsideWindowDoNotTakeEnterOrEsc();

    void destroyingActiveWindowWithFocusInside_data();
    void destroyingActiveWindowWithFocusInside();
};

void TestKeyboard::cleanup()
{
    // The test's own window is a local object and is gone by now, so a window still visible was
    // left behind by something it opened. It could keep the activation and make the next row's
    // focus checks fail for no fault of that row.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(QStringLiteral("still shown: ") + w->objectName()));
}

void TestKeyboard::enterAndEscape_data()
{
    // The column types must match what is streamed into them, and QFETCH asks for the same name
    // and type again. The key is kept as an int for that reason, and press() turns it back into a
    // Qt::Key.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("expected");

    const QString editing = QStringLiteral("editing");
    const QString viewing = QStringLiteral("viewing");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const int enter = Qt::Key_Return;
    const int esc = Qt::Key_Escape;
    const QString exit = QStringLiteral("exit(0)");
    // The parameter types do the conversions for the columns: Qt::Key_Enter given straight in a
    // row arrives as an int, and a literal such as "add" as a QString.
    const auto row = [](const char *tag, const QString &mode, const char *focus, int key,
                        Qt::KeyboardModifiers modifiers, const QString &expected) {
        QTest::newRow(tag) << mode << QString::fromLatin1(focus) << key << modifiers << expected;
    };

    // A focused button is the only active one: Enter clicks it, Esc the first Cancel button.
    row("editing, on btnHelp: Enter opens the about box", editing, "btnHelp", enter, none, "about");
    // btnHelp has the focus here, yet Esc does not click it. The exit is recorded by the fake
    // world as code 0 and the test program goes on running.
    row("editing, on btnHelp: Esc exits", editing, "btnHelp", esc, none, exit);
    row("editing, on btnExit: Enter exits", editing, "btnExit", enter, none, exit);
    row("editing, on btnAddE: Enter adds", editing, "btnAddE", enter, none, "add");
    row("editing, on btnAddE: Esc exits", editing, "btnAddE", esc, none, exit);
    // Works only because prepare() selected the first edge: the edge count then falls from 8 to 7.
    // The Esc row below it relies on the same selection to show that nothing was deleted.
    row("editing, on btnDeleteSelected: Enter deletes", editing, "btnDeleteSelected", enter, none, "delete");
    row("editing, on btnDeleteSelected: Esc exits, never deletes", editing, "btnDeleteSelected", esc, none, exit);
    row("editing, on btnOK: Enter commits", editing, "btnOK", enter, none, "commit");
    row("editing, on btnOK: Esc exits", editing, "btnOK", esc, none, exit);
    row("viewing, on btnStep: Enter steps", viewing, "btnStep", enter, none, "step");
    row("viewing, on btnStep: Esc exits", viewing, "btnStep", esc, none, exit);
    row("viewing, on btnCreateGraph: Enter re-edits", viewing, "btnCreateGraph", enter, none, "edit");
    // No file answer is queued for this row, so the dialog is counted but no graph is read and the
    // edge count stays. That is why "load" stands alone.
    row("viewing, on btnLoadFile: Enter loads", viewing, "btnLoadFile", enter, none, "load");
    row("viewing, on btnSaveFile: Enter saves", viewing, "btnSaveFile", enter, none, "save");
    row("viewing, on btnHelp: Enter opens the about box", viewing, "btnHelp", enter, none, "about");
    row("viewing, on btnExit: Esc exits", viewing, "btnExit", esc, none, exit);

    // Another control or the window: the Default buttons are active, the first shown one is btnAddE.
    row("editing, in mskV1: Enter adds, never commits", editing, "mskV1", enter, none, "add");
    row("editing, in mskV1: Esc exits", editing, "mskV1", esc, none, exit);
    row("editing, in mskV2: Enter adds", editing, "mskV2", enter, none, "add");
    // An edge is selected in lb as well, so this row also shows that Enter in the list goes to
    // btnAddE and not to the button that deletes the selection.
    row("editing, in lb: Enter adds", editing, "lb", enter, none, "add");
    row("editing, in lb: Esc exits, never deletes", editing, "lb", esc, none, exit);
    row("editing, in lbE: Enter adds", editing, "lbE", enter, none, "add");
    row("editing, in gridmi: Enter adds", editing, "gridmi", enter, none, "add");
    row("editing, in gridms: Enter adds", editing, "gridms", enter, none, "add");
    row("editing, in gridls: Enter adds", editing, "gridls", enter, none, "add");
    row("editing, in gridls: Esc exits", editing, "gridls", esc, none, exit);
    row("editing, window: Enter adds", editing, "window", enter, none, "add");
    row("editing, window: Esc exits", editing, "window", esc, none, exit);

    // Panel hidden: no Default button is shown, so Enter off the buttons does nothing.
    row("viewing, in lbE: Enter does nothing", viewing, "lbE", enter, none, "");
    // Esc differs from Enter here: the Cancel button stays on the screen when the panel hides, so
    // it can still be clicked.
    row("viewing, in lbE: Esc exits", viewing, "lbE", esc, none, exit);
    row("viewing, in gridmi: Enter does nothing", viewing, "gridmi", enter, none, "");
    row("viewing, in gridms: Enter does nothing", viewing, "gridms", enter, none, "");
    row("viewing, in gridls: Enter does nothing", viewing, "gridls", enter, none, "");
    row("viewing, in gridls: Esc exits", viewing, "gridls", esc, none, exit);
    row("viewing, window: Enter does nothing", viewing, "window", enter, none, "");
    row("viewing, window: Esc exits", viewing, "window", esc, none, exit);

    // The keypad's Enter is Enter; the keypad modifier is no modifier.
    row("editing, in mskV1: keypad Enter adds", editing, "mskV1", Qt::Key_Enter, Qt::KeypadModifier, "add");
    // The focus decides for the keypad key just as for Return: on btnOK it commits, though btnAddE
    // comes first among the Default buttons.
    row("editing, on btnOK: keypad Enter commits", editing, "btnOK", Qt::Key_Enter, Qt::KeypadModifier, "commit");
    row("viewing, on btnStep: keypad Enter steps", viewing, "btnStep", Qt::Key_Enter, Qt::KeypadModifier, "step");
    row("viewing, window: keypad Enter does nothing", viewing, "window", Qt::Key_Enter, Qt::KeypadModifier, "");

    // Shift, Ctrl or Alt held: Enter and Esc click nothing, and no control acts on them either.
    row("editing, in mskV1: Shift+Enter does nothing", editing, "mskV1", enter, Qt::ShiftModifier, "");
    row("editing, in mskV1: Ctrl+Enter does nothing", editing, "mskV1", enter, Qt::ControlModifier, "");
    row("editing, in mskV1: Alt+Enter does nothing", editing, "mskV1", enter, Qt::AltModifier, "");
    row("editing, in mskV1: Shift+Esc does nothing", editing, "mskV1", esc, Qt::ShiftModifier, "");
    row("editing, in mskV1: Ctrl+Esc does nothing", editing, "mskV1", esc, Qt::ControlModifier, "");
    row("editing, in mskV1: Alt+Esc does nothing", editing, "mskV1", esc, Qt::AltModifier, "");
    row("editing, in mskV1: Shift+keypad Enter does nothing", editing, "mskV1", Qt::Key_Enter,
        Qt::ShiftModifier | Qt::KeypadModifier, "");
    // The focused button must not react either; a check made only for the Default buttons would
    // miss these rows.
    row("editing, on btnOK: Shift+Enter does nothing", editing, "btnOK", enter, Qt::ShiftModifier, "");
    row("editing, on btnOK: Ctrl+Enter does nothing", editing, "btnOK", enter, Qt::ControlModifier, "");
    row("editing, on btnHelp: Ctrl+Esc does nothing", editing, "btnHelp", esc, Qt::ControlModifier, "");
    row("editing, in lb: Shift+Esc does nothing", editing, "lb", esc, Qt::ShiftModifier, "");
    row("editing, window: Ctrl+Enter does nothing", editing, "window", enter, Qt::ControlModifier, "");
    row("viewing, on btnStep: Shift+Enter does nothing", viewing, "btnStep", enter, Qt::ShiftModifier, "");
    row("viewing, window: Shift+Esc does nothing", viewing, "window", esc, Qt::ShiftModifier, "");
    // Only Shift, Ctrl and Alt stop the two keys.
    row("editing, in mskV1: Meta+Enter adds", editing, "mskV1", enter, Qt::MetaModifier, "add");
    // Stopping the keys for every modifier except the keypad's would break this row and the one
    // above it.
    row("viewing, window: Meta+Esc exits", viewing, "window", esc, Qt::MetaModifier, exit);

    // Space clicks the focused button; F1 opens «Как пользоваться» anywhere.
    row("editing, on btnHelp: Space opens the about box", editing, "btnHelp", Qt::Key_Space, none, "about");
    row("editing, on btnAddE: Space adds", editing, "btnAddE", Qt::Key_Space, none, "add");
    row("editing, on btnOK: Space commits", editing, "btnOK", Qt::Key_Space, none, "commit");
    row("viewing, on btnStep: Space steps", viewing, "btnStep", Qt::Key_Space, none, "step");
    row("editing, on btnHelp: F1 opens the help", editing, "btnHelp", Qt::Key_F1, none, "help");
    row("editing, in mskV1: F1 opens the help", editing, "mskV1", Qt::Key_F1, none, "help");
    row("viewing, window: F1 opens the help", viewing, "window", Qt::Key_F1, none, "help");
    // Ctrl+P asks for the printed variants while the graph is edited.
    row("editing, in mskV1: Ctrl+P asks for variants", editing, "mskV1", Qt::Key_P, Qt::ControlModifier, "variants");
    // The same shortcut works with a button focused, so it does not depend on the text fields.
    row("editing, on btnOK: Ctrl+P asks for variants", editing, "btnOK", Qt::Key_P, Qt::ControlModifier, "variants");
    // The commit made by prepare() is what turns the shortcut off; an empty result means the fake
    // world got no request for variants.
    row("viewing, on btnStep: Ctrl+P does nothing", viewing, "btnStep", Qt::Key_P, Qt::ControlModifier, "");
}

void TestKeyboard::enterAndEscape()
{
    QFETCH(QString, mode);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, expected);

    // A fresh window for each row, so the state left by an exit, a commit or a deletion in one row
    // cannot reach the next.
    Fixture f;
    QVERIFY(prepare(f, mode, focus));
    // Taken after prepare(), otherwise the commit and the clicks that set the mode would be
    // reported as effects of the key.
    const Snapshot before = snapshot(f.form, f.fake);
    press(f.form, key, modifiers);
    QCOMPARE(effects(before, f.form, f.fake), expected);
}

void TestKeyboard::enterAddsTheTypedEdge()
{
    Fixture f;
    QVERIFY(prepare(f, QStringLiteral("editing"), QStringLiteral("mskV2")));
    // The starting values the other "add" rows rely on too: Enter with 0 and 1 gives the edge 0;1,
    // which is accepted because it is not in the list yet.
    QCOMPARE(f.form.mskV1->text(), QStringLiteral("0"));
    QCOMPARE(f.form.mskV2->text(), QStringLiteral("1"));
    QCOMPARE(f.form.state().CountE, 8);

    press(f.form, Qt::Key_Return);
    // The counter and the list are checked separately, since both hold the number of edges and an
    // addition has to move the two together, from 8 to 9.
    QCOMPARE(f.form.state().CountE, 9);
    QCOMPARE(f.form.state().lb.Count(), 9);
    QCOMPARE(f.form.state().lb.items().last(), QStringLiteral("0;1"));
    QVERIFY(f.form.lesson().isEditing());
    // Enter clicked btnAddE without giving it the focus, so the next vertex can be typed at once.
    QCOMPARE(focusName(f.form), QStringLiteral("mskV2"));
}

void TestKeyboard::activeFrames_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("active");

    const QString editing = QStringLiteral("editing");
    const QString viewing = QStringLiteral("viewing");
    // In creation order, as activeButtons() returns them. Both are drawn active, but Enter clicks
    // only the first one shown.
    const QStringList defaults = {QStringLiteral("btnAddE"), QStringLiteral("btnOK")};

    // Qt Test turns a plain literal into a QString when the column is a QString, so names can be
    // streamed directly here.
    QTest::newRow("editing, on btnHelp: it alone") << editing << "btnHelp" << QStringList{"btnHelp"};
    QTest::newRow("editing, on btnExit: it alone") << editing << "btnExit" << QStringList{"btnExit"};
    QTest::newRow("editing, on btnAddE: it alone") << editing << "btnAddE" << QStringList{"btnAddE"};
    QTest::newRow("editing, on btnOK: it alone") << editing << "btnOK" << QStringList{"btnOK"};
    QTest::newRow("editing, on btnDeleteSelected: it alone, not the Default buttons")
        << editing << "btnDeleteSelected" << QStringList{"btnDeleteSelected"};
    QTest::newRow("editing, in mskV1: the Default buttons") << editing << "mskV1" << defaults;
    QTest::newRow("editing, in lb: the Default buttons") << editing << "lb" << defaults;
    QTest::newRow("editing, window: the Default buttons") << editing << "window" << defaults;
    QTest::newRow("viewing, on btnStep: it alone") << viewing << "btnStep" << QStringList{"btnStep"};
    QTest::newRow("viewing, on btnSaveFile: it alone") << viewing << "btnSaveFile" << QStringList{"btnSaveFile"};
    // Both buttons are on the hidden panel, yet still count as active. Being active and being
    // shown are separate conditions, and Enter needs both; this is why the same place gives no
    // effect for Enter in enterAndEscape().
    QTest::newRow("viewing, in gridls: the Default buttons") << viewing << "gridls" << defaults;
    QTest::newRow("viewing, window: the Default buttons") << viewing << "window" << defaults;
}

void TestKeyboard::activeFrames()
{
    QFETCH(QString, mode);
    QFETCH(QString, focus);
    QFETCH(QStringList, active);

    Fixture f;
    QVERIFY(prepare(f, mode, focus));
    // Checked before the activation is touched, so a failure here means a wrong state from the
    // start and not one caused by the switch.
    QCOMPARE(activeButtons(f.form), active);

    // The application losing and regaining the activation moves no frame.
    QApplication::setActiveWindow(nullptr);
    // At this point no widget has the application's focus. Code that worked out the frames from
    // the focus widget alone would fall back to the Default buttons here and fail for the rows
    // with a focused button.
    QCOMPARE(activeButtons(f.form), active);
    QApplication::setActiveWindow(&f.form);
    // The window gives the focus back to the widget that had it before, so the name has to be the
    // row's own again.
    QCOMPARE(focusName(f.form), focus);
    QCOMPARE(activeButtons(f.form), active);

    // Leaving a focused button for a control that is no button gives the frames back to the Default buttons.
    f.form.lbE->setFocus(Qt::OtherFocusReason);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // For the rows that were already on a control without a frame the list simply stays the same.
    QCOMPARE(activeButtons(f.form), (QStringList{QStringLiteral("btnAddE"), QStringLiteral("btnOK")}));
}

void TestKeyboard::startUp_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    // The key is cast to int because the column holds an int, and a Qt::Key would not match its
    // type.
    QTest::newRow("Enter opens the about box") << int(Qt::Key_Return) << "about";
    QTest::newRow("Esc ends the program") << int(Qt::Key_Escape) << "exit(0)";
}

void TestKeyboard::startUp()
{
    QFETCH(int, key);
    QFETCH(QString, expected);

    // prepare() is left out on purpose of the test: it would set the focus itself, while here the
    // place the focus takes on its own is what is checked.
    Fixture f;
    QVERIFY(showActive(f.form));
    // btnCreateGraph and btnStep come first in the tab order but start disabled.
    QCOMPARE(focusName(f.form), QStringLiteral("btnHelp"));
    // Both rows start from this state, so Enter has a focused button to click, and Esc has to find
    // the Cancel button although btnHelp is the active one.
    QCOMPARE(activeButtons(f.form), QStringList{QStringLiteral("btnHelp")});

    const Snapshot before = snapshot(f.form, f.fake);
    press(f.form, key);
    QCOMPARE(effects(before, f.form, f.fake), expected);
    if (expected == QLatin1String("about")) {
        // The box has been answered by the time press() returns, so its record is complete and the
        // focus can be checked after it.
        const RecordedMessage &m = f.fake.messages.last();
        QCOMPARE(m.caption, AboutCaption);
        QCOMPARE(m.text, TfrmMain::aboutText());
        QVERIFY(m.icon == MessageIcon::None);
        QCOMPARE(focusName(f.form), QStringLiteral("btnHelp"));
    } else {
        // Compared as a whole list: exactly one exit, with code 0.
        QCOMPARE(f.fake.exitCodes, QList<int>{0});
    }
}

void TestKeyboard::commitWithMouseHandsFocusToWindow()
{
    Fixture f;
    QVERIFY(showActive(f.form));
    // A real mouse click, unlike click(), moves the focus to btnOK before the commit hides the
    // panel around it. That is the situation this test needs.
    QTest::mouseClick(f.form.btnOK, Qt::LeftButton);
    QVERIFY(!f.form.lesson().isEditing());
    // The focus was inside the panel that hid: the window itself takes it.
    QCOMPARE(focusName(f.form), QStringLiteral("window"));

    Snapshot before = snapshot(f.form, f.fake);
    // With the window focused and the panel hidden there is no button for Enter, so a second Enter
    // after a commit does nothing by accident.
    press(f.form, Qt::Key_Return);
    QCOMPARE(effects(before, f.form, f.fake), QString());

    // Tab from the window itself goes to the first control in the tab order that can take the
    // focus. btnCreateGraph can now, because the commit enabled it.
    press(f.form, Qt::Key_Tab);
    QCOMPARE(focusName(f.form), QStringLiteral("btnCreateGraph"));
    QCOMPARE(activeButtons(f.form), QStringList{QStringLiteral("btnCreateGraph")});

    // Enter re-edits; the button is disabled under the focus, which goes to the window again.
    before = snapshot(f.form, f.fake);
    press(f.form, Qt::Key_Return);
    // "edit" alone: the edge count is unchanged, so neither "add" nor "delete" joins it.
    QCOMPARE(effects(before, f.form, f.fake), QStringLiteral("edit"));
    QCOMPARE(focusName(f.form), QStringLiteral("window"));
}

void TestKeyboard::reEditWithMouseHandsFocusToWindow()
{
    Fixture f;
    QVERIFY(showActive(f.form));
    // click() leaves the focus where it was at the start, so the mouse click below is what brings
    // it to btnCreateGraph.
    f.form.btnOK->click();
    QVERIFY(!f.form.lesson().isEditing());

    QTest::mouseClick(f.form.btnCreateGraph, Qt::LeftButton);
    QVERIFY(f.form.lesson().isEditing());
    QVERIFY(f.form.grbSetGraph->isVisible());
    // The button was disabled by its own click while it had the focus. A disabled widget cannot
    // keep the focus, which is why the next check expects the window.
    QVERIFY(!f.form.btnCreateGraph->isEnabled());
    QCOMPARE(focusName(f.form), QStringLiteral("window"));
    QCOMPARE(activeButtons(f.form), (QStringList{QStringLiteral("btnAddE"), QStringLiteral("btnOK")}));

    const Snapshot before = snapshot(f.form, f.fake);
    press(f.form, Qt::Key_Return);
    // The panel is shown again, so Enter on the window finds btnAddE once more, and the two fields
    // still hold 0 and 1.
    QCOMPARE(effects(before, f.form, f.fake), QStringLiteral("add"));
    QCOMPARE(f.form.state().lb.items().last(), QStringLiteral("0;1"));
}

void TestKeyboard::enterRepeatsStepThroughWholeCycle()
{
    Fixture f;
    QVERIFY(showActive(f.form));
    f.form.btnOK->click();
    GraphState &s = f.form.state();

    // The mouse click makes the first step and puts the focus on btnStep, so from here on Enter
    // alone can repeat it.
    QTest::mouseClick(f.form.btnStep, Qt::LeftButton);
    QCOMPARE(focusName(f.form), QStringLiteral("btnStep"));
    QCOMPARE(s.StepStage, 0);
    QCOMPARE(s.StepLine, 1);

    // Stage 0 takes one click per edge: 7 more after the mouse click.
    for (int line = 2; line <= 8; ++line) {
        press(f.form, Qt::Key_Return);
        QCOMPARE(focusName(f.form), QStringLiteral("btnStep"));
        if (line < 8) {
            QCOMPARE(s.StepStage, 0);
            QCOMPARE(s.StepLine, line);
        }
    }
    QCOMPARE(s.StepStage, 1);
    QCOMPARE(s.StepLine, 0);

    // On to the end of the cycle, where the window re-edits and commits by
    // itself; the step button has the focus again afterwards.
    bool reachedLastStage = false;
    int presses = 0;
    // The flag makes sure that stage 0 is met again after stage 3 was seen. The limit of 200 ends
    // the loop if the stages never come round; a cycle of 35 clicks with 8 already made takes 27
    // presses, far below it.
    while (!(reachedLastStage && s.StepStage == 0) && presses < 200) {
        press(f.form, Qt::Key_Return);
        ++presses;
        // Read after each press and kept once true, since the press that ends the cycle has
        // already moved StepStage back to 0.
        reachedLastStage = reachedLastStage || s.StepStage == 3;
        // Checked after each press and not just at the end: if the focus moved away once, the next
        // Enter would click another button or none.
        QCOMPARE(focusName(f.form), QStringLiteral("btnStep"));
    }
    QVERIFY(reachedLastStage);
    // Together with the flag this tells a finished cycle from a loop that stopped at its limit.
    QCOMPARE(s.StepStage, 0);
    QVERIFY(!f.form.lesson().isEditing());
    QVERIFY(f.fake.messages.isEmpty());

    press(f.form, Qt::Key_Return);
    QCOMPARE(s.StepStage, 0);
    QCOMPARE(s.StepLine, 1);
}

void TestKeyboard::focusAfterDialogsThatTakeTheActivation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("content"); // of the file the dialog answers with; empty: no such file
    QTest::addColumn<QString>("focus");      // where the focus is once the window is active again

    // Two pairs on two lines are enough for a graph. The following row differs only in the line
    // break at the end, which must not change where the focus goes.
    QTest::newRow("successful load: focus back on Загрузить after the fresh cycle")
        << "btnLoadFile" << QByteArray("1 2\r\n3 4") << "btnLoadFile";
    QTest::newRow("successful load with a line break at the end: focus back on Загрузить")
        << "btnLoadFile" << QByteArray("1 2\r\n3 4\r\n") << "btnLoadFile";
    QTest::newRow("missing file: focus back on Загрузить after the report") << "btnLoadFile" << QByteArray() << "btnLoadFile";
    QTest::newRow("file without pairs: focus back on Загрузить after the message")
        << "btnLoadFile" << QByteArray("\x1a 1 2") << "btnLoadFile";
    // The path is the same one as for the missing file: its folder is never made, so writing there
    // fails as reading does.
    QTest::newRow("save into a missing folder: focus back on Сохранить after the report")
        << "btnSaveFile" << QByteArray() << "btnSaveFile";
}

void TestKeyboard::focusAfterDialogsThatTakeTheActivation()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, content);
    QFETCH(QString, focus);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The default answer points into a folder that does not exist in the fresh temporary
    // directory. Rows with content replace it with a file that is really written.
    QString path = dir.filePath(QStringLiteral("missing/graph.txt"));
    if (!content.isEmpty()) {
        path = dir.filePath(QStringLiteral("graph.txt"));
        // The file object lives only in this block. Leaving it closes the file and writes out what
        // is buffered, so the form reads the whole content later.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // As in Fixture, the fake world comes first and so outlives the form.
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.btnOK->click();
    auto *target = form.findChild<QPushButton *>(button);
    target->setFocus(Qt::TabFocusReason);
    // Makes sure the key below is sent from the focused button, since the test is about returning
    // to that place.
    QCOMPARE(QApplication::focusWidget(), target);

    // Set after the commit, so only the dialogs from here on take the activation from the window.
    // The path queued next is the one answer the dialog opened by Space will get.
    fake.takesActivation = true;
    fake.fileAnswers.enqueue(path);
    QTest::keyClick(target, Qt::Key_Space);
    // While another window is active the form's focus cannot be seen from the application, so the
    // form is activated and waited for before the focus is compared.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The cast gives both branches one type; a form pointer and a button pointer have no common
    // type the conditional operator could choose.
    QWidget *expected = focus == QStringLiteral("window") ? static_cast<QWidget *>(&form) : target;
    QCOMPARE(QApplication::focusWidget(), expected);

    // Enter clicks the button at once again: its dialog opens (and is cancelled).
    const qsizetype dialogs = fake.openDialogs.size() + fake.saveDialogs.size();
    // The single queued path was used up by the first dialog, so this one gets no file and changes
    // nothing. The two dialog lists are added up so that one check serves both the load and the
    // save button.
    fake.takesActivation = false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fake.openDialogs.size() + fake.saveDialogs.size(), dialogs + 1);
}

void TestKeyboard::focusAfterMessageBox_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<QString>("fileAnswer");
    QTest::addColumn<QString>("caption");
    // The message for an unreadable file is left uncompared; the rows about edges and the about
    // box give the full text.
    QTest::addColumn<QString>("text"); // empty: not compared

    const QString editing = QStringLiteral("editing");
    const QString viewing = QStringLiteral("viewing");
    const QString sameVertex = QStringLiteral("Не нужно пытаться соединить ребром одну и ту же вершину!");

    QTest::newRow("same vertex twice, Enter in mskV1: focus back in mskV1")
        << editing << "mskV1" << "1" << "1" << "" << ErrorCaption << sameVertex;
    QTest::newRow("same vertex twice, Enter in lb: focus back in lb")
        << editing << "lb" << "3" << "3" << "" << ErrorCaption << sameVertex;
    // With the window focused Enter still reaches btnAddE, so the refusal comes from the same
    // button as in the rows above, and only the place to return to differs.
    QTest::newRow("same vertex twice, Enter on the window: focus back on the window")
        << editing << "window" << "1" << "1" << "" << ErrorCaption << sameVertex;
    // The pair 2 and 0 is refused as already given, so the list must contain that edge from the
    // start.
    QTest::newRow("edge given already, Enter on btnAddE: focus back on btnAddE")
        << editing << "btnAddE" << "2" << "0" << "" << ErrorCaption << "Такое ребро уже задано!";
    QTest::newRow("about box from btnHelp while editing: focus back on btnHelp")
        << editing << "btnHelp" << "0" << "1" << "" << AboutCaption << TfrmMain::aboutText();
    QTest::newRow("about box from btnHelp while viewing: focus back on btnHelp")
        << viewing << "btnHelp" << "0" << "1" << "" << AboutCaption << TfrmMain::aboutText();
    QTest::newRow("unreadable file, Enter on btnLoadFile: focus back on btnLoadFile")
        << viewing << "btnLoadFile" << "0" << "1" << "/nonexistent-folder/edges.txt"
        << QStringLiteral("Вирлан") << "";
}

void TestKeyboard::focusAfterMessageBox()
{
    QFETCH(QString, mode);
    QFETCH(QString, focus);
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(QString, fileAnswer);
    QFETCH(QString, caption);
    QFETCH(QString, text);

    Fixture f;
    // The fields can be filled before the window is shown; prepare() does not change them, so the
    // values are there when Enter is pressed.
    f.form.mskV1->setText(v1);
    f.form.mskV2->setText(v2);
    // Queued in each row, though only the btnLoadFile row opens a file dialog to ask for it.
    f.fake.fileAnswers.enqueue(fileAnswer);
    QVERIFY(prepare(f, mode, focus));
    // Read after prepare() and before the key, so the comparison below covers the key alone.
    const int countE = f.form.state().CountE;

    press(f.form, Qt::Key_Return);
    // Exactly one box: an error reported twice would fail here before the captions are compared.
    QCOMPARE(f.fake.messages.size(), 1);
    QCOMPARE(f.fake.messages.last().caption, caption);
    if (!text.isEmpty())
        QCOMPARE(f.fake.messages.last().text, text);
    // A refused edge or file must leave the graph and the mode as they were, besides bringing the
    // focus back.
    QCOMPARE(f.form.state().CountE, countE);
    QCOMPARE(f.form.lesson().isEditing(), mode == QLatin1String("editing"));
    QCOMPARE(focusName(f.form), focus);
}

void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("walk"); // the focus after each press

    const QString editing = QStringLiteral("editing");
    const QString viewing = QStringLiteral("viewing");
    // The laid-out order, then the added controls shown in the mode, as they
    // stand on the screen: the editing panel's four, or the control panel's.
    const QStringList editingForward = {"btnExit",        "lbE",         "gridmi",  "lb",    "btnAddE",
                                        "mskV1",          "mskV2",       "btnDeleteSelected", "btnOK",
                                        "gridms",         "gridls",      "btnTypeGraph",      "btnOpenVariant",
                                        "btnRandomGraph", "btnVariants", "btnHelp"};
    // The forward walk reversed, with btnHelp moved to the end: both start on btnHelp and come
    // back to it after 16 presses, one for each stop. A control added to the panel has to be
    // entered in both lists.
    const QStringList editingBackward = {"btnVariants", "btnRandomGraph", "btnOpenVariant", "btnTypeGraph", "gridls", "gridms", "btnOK",
                                         "btnDeleteSelected", "mskV2", "mskV1", "btnAddE", "lb",
                                         "gridmi", "lbE", "btnExit", "btnHelp"};
    // «Шаг <<» is disabled before the cycle's first click.
    const QStringList viewingAdded = {"btnAuto", "sldPosition", "btnSelfCheck", "btnFillScreen", "btnCloseUp",
                                      "btnConstruct"};
    // The first entry is where Tab from the window arrives, and the same name at the end shows the
    // wrap after 16 stops, so the walk has 17 presses.
    const QStringList viewingForward = QStringList{"btnCreateGraph", "btnStep", "btnHelp", "btnExit", "btnLoadFile",
                                                   "btnSaveFile",    "lbE",     "gridmi",  "gridms",  "gridls"}
                                       + viewingAdded + QStringList{"btnCreateGraph"};
    // Derived from the forward list: reversed it begins and ends with btnCreateGraph. Dropping the
    // first entry makes it start at btnConstruct, and adding btnConstruct again at the end checks
    // the wrap past btnCreateGraph. It has 17 entries, as the forward list does.
    QStringList viewingBackward = viewingForward;
    std::reverse(viewingBackward.begin(), viewingBackward.end());
    viewingBackward.removeFirst();
    viewingBackward << "btnConstruct";
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;

    QTest::newRow("editing, Tab from btnHelp walks the shown controls and wraps")
        << editing << "btnHelp" << int(Qt::Key_Tab) << none << editingForward;
    // Qt reports Shift+Tab as Key_Backtab with Shift held. The row after this one sends Tab with
    // Shift instead, and both must walk the same way.
    QTest::newRow("editing, Shift+Tab from btnHelp walks back and wraps")
        << editing << "btnHelp" << int(Qt::Key_Backtab) << shift << editingBackward;
    QTest::newRow("editing, Tab with Shift reported on Tab also walks back")
        << editing << "btnHelp" << int(Qt::Key_Tab) << shift << editingBackward;
    // One press more than from btnHelp: the first Tab only reaches btnHelp, the other 16 go round.
    QTest::newRow("editing, Tab from the window starts at btnHelp")
        << editing << "window" << int(Qt::Key_Tab) << none << (QStringList{"btnHelp"} + editingForward);
    QTest::newRow("viewing, Tab from the window starts at btnCreateGraph")
        << viewing << "window" << int(Qt::Key_Tab) << none << viewingForward;
    QTest::newRow("viewing, Shift+Tab from the window starts at the last added control")
        << viewing << "window" << int(Qt::Key_Backtab) << shift << viewingBackward;
    // The click made by prepare() enables btnStepBack, so it joins the order between gridls and
    // btnAuto.
    QTest::newRow("after a click, «Шаг <<» comes first of the added controls")
        << "stepped" << "gridls" << int(Qt::Key_Tab) << none
        << (QStringList{"btnStepBack"} + viewingAdded + QStringList{"btnCreateGraph"});
    // The learner's table stands in for the view it covers, «Проверить» and
    // «Показать ответ» below the tables come last.
    QTest::newRow("«Построй сам»: Tab from the learner's table walks on from its view")
        << "building" << "gridmi" << int(Qt::Key_Tab) << none
        << (QStringList{"gridms", "gridls"} + viewingAdded
            + QStringList{"btnCheckTable", "btnShowAnswer", "btnCreateGraph"});
    // The covered view gridmi does not appear in this walk; learnerGrid stands at its place,
    // between gridms and lbE.
    QTest::newRow("«Построй сам»: Shift+Tab walks back through the learner's table")
        << "building" << "btnCreateGraph" << int(Qt::Key_Backtab) << shift
        << QStringList{"btnShowAnswer", "btnCheckTable", "btnConstruct", "btnCloseUp", "btnFillScreen",
                       "btnSelfCheck", "sldPosition", "btnAuto", "gridls", "gridms", "learnerGrid", "lbE"};
}

void TestKeyboard::tabOrder()
{
    QFETCH(QString, mode);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, walk);

    Fixture f;
    QVERIFY(prepare(f, mode, start));
    // Taken so that the walk can be checked for clicks as well: moving the focus over a button
    // must not press it.
    const Snapshot before = snapshot(f.form, f.fake);
    QStringList seen;
    // The number of presses comes from the expected list. The whole walk is collected before it is
    // compared, so a wrong stop does not end it early.
    for (qsizetype i = 0; i < walk.size(); ++i) {
        press(f.form, key, modifiers);
        seen << focusName(f.form);
    }
    QCOMPARE(seen, walk);
    // An empty string here means that no button on the way acted on Tab or on getting the focus.
    QCOMPARE(effects(before, f.form, f.fake), QString());
}

void TestKeyboard::shortcutsInsideWindowDoNotTakeEnterOrEsc_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    // The rows cover both ways a key finds its button: from a text field or list, and from the
    // focused button itself.
    QTest::newRow("Enter in mskV1 still adds") << "mskV1" << int(Qt::Key_Return) << "add";
    QTest::newRow("Esc in mskV1 still exits") << "mskV1" << int(Qt::Key_Escape) << "exit(0)";
    QTest::newRow("Enter in lb still adds") << "lb" << int(Qt::Key_Return) << "add";
    QTest::newRow("Enter on btnOK still commits") << "btnOK" << int(Qt::Key_Return) << "commit";
}

void TestKeyboard::shortcutsInsideWindowDoNotTakeEnterOrEsc()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, expected);

    // Declared before the fixture, so it still exists while the form and its shortcut are
    // destroyed; the lambdas below hold a reference to it.
    int taken = 0;
    Fixture f;
    // A shortcut on the same key, as a control of the window could bring one.
    auto *shortcut = new QShortcut(QKeySequence(key), &f.form);
    // The shortcut is a child of the form and goes with it, and as the context object it also ends
    // these connections.
    connect(shortcut, &QShortcut::activated, shortcut, [&taken] { ++taken; });
    // If another shortcut of the window has the same key, Qt sends this signal instead of
    // activated(). Counting both means a key taken in either way is noticed.
    connect(shortcut, &QShortcut::activatedAmbiguously, shortcut, [&taken] { ++taken; });
    QVERIFY(prepare(f, QStringLiteral("editing"), focus));

    const Snapshot before = snapshot(f.form, f.fake);
    press(f.form, key);
    // QTest::keyClick() offers a key to the shortcuts before the widget gets it, so a count of 0
    // shows that the window claimed the key first. The effect below shows that it then also
    // clicked the right button.
    QCOMPARE(taken, 0);
    QCOMPARE(effects(before, f.form, f.fake), expected);
}

void TestKeyboard::destroyingActiveWindowWithFocusInside_data()
{
    QTest::addColumn<QString>("focus");

    // The three rows put the focus on a button with a frame, on a control without one, and on the
    // form that is being destroyed itself.
    QTest::newRow("on a button") << "btnOK";
    QTest::newRow("in a line edit") << "mskV1";
    QTest::newRow("on the window") << "window";
}

// Closing the window moves the focus out of it while it is being destroyed;
// the buttons' frames must not be touched through what is already gone. The
// sanitizer build reports any such access.
void TestKeyboard::destroyingActiveWindowWithFocusInside()
{
    QFETCH(QString, focus);

    // Held by pointer so that the test decides when the window is destroyed: while it is still
    // shown, active and has the focus inside.
    auto f = std::make_unique<Fixture>();
    QVERIFY(prepare(*f, QStringLiteral("editing"), focus));
    f.reset();
    // The application must not keep pointing to a widget of the destroyed window.
    QVERIFY(!QApplication::focusWidget());

    // The next window works as a fresh one.
    Fixture next;
    QVERIFY(showActive(next.form));
    // The same start state as in startUp(), so nothing of the destroyed window's focus or frames
    // has carried over.
    QCOMPARE(focusName(next.form), QStringLiteral("btnHelp"));
    QCOMPARE(activeButtons(next.form), QStringList{QStringLiteral("btnHelp")});
}

// Supplies a main() with a QApplication, which widgets need. The generated file included after it
// holds the meta-object code for the class above, since a class with Q_OBJECT defined in a source
// file has no header to get it from.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
