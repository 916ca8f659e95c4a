// Where two modes of the window meet: Esc leaves the innermost one first, the
// first key on a black screen only shows it again, the keys that fill the
// screen toggle it, a hidden control's action does nothing, a refusal stands
// on the strip of words, and the focus goes where PgDn steps when a mode ends.
#include "lesson_window.h"
#include "presented.h"
#include "ui/widgets/construction_view.h"
#include "ui/window/main_form.h"
#include "ui/window/screen_modes.h"
#include "ui/window/build_control.h"
#include "ui/widgets/graph_view.h"
#include "editing/construction/construction_model.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QtTest>

namespace {

constexpr int Patience = 60000;

bool showActive(TfrmMain &form)
{
    form.show();
    return QTest::qWaitForWindowActive(&form, Patience);
}

void press(TfrmMain &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key(key), modifiers);
}

bool blackened(TfrmMain &form)
{
    auto *black = form.findChild<QWidget *>(QStringLiteral("blackout"));
    return black && black->isVisible();
}

} // namespace

class TestModes : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void escapeLeavesTheInnermostModeFirst();
    void theFirstKeyOnABlackScreenOnlyShowsIt_data();
    void theFirstKeyOnABlackScreenOnlyShowsIt();
    void fillScreenKeysToggle_data();
    void fillScreenKeysToggle();
    void hiddenControlsDoNothing_data();
    void hiddenControlsDoNothing();
    void aRefusalStandsOnTheStrip();
    void theFocusGoesWherePgDnStepsAfterABuild();
    void presentingEnterClicksOnlyAChosenButton();
    void escapeDropsAChosenVertexFirst();
};

void TestModes::escapeLeavesTheInnermostModeFirst()
{
    LessonWindow w;
    QVERIFY(showActive(w.form));
    w.form.screenModes().setFillScreen(true);
    w.form.btnConstruct->click();
    QVERIFY(w.form.build().isOn());
    press(w.form, Qt::Key_F6);
    QVERIFY(w.form.screenModes().isCloseUp());
    QVERIFY(w.form.build().isOn());
    press(w.form, Qt::Key_B);
    QVERIFY(blackened(w.form));

    press(w.form, Qt::Key_Escape);
    QVERIFY(!blackened(w.form));
    QVERIFY(w.form.screenModes().isCloseUp());
    press(w.form, Qt::Key_Escape);
    QVERIFY(!w.form.screenModes().isCloseUp());
    QVERIFY(w.form.screenModes().isFillingScreen());
    QVERIFY(w.form.build().isOn());
    press(w.form, Qt::Key_Escape);
    QVERIFY(!w.form.screenModes().isFillingScreen());
    QVERIFY(w.form.build().isOn());
    // «Построй сам» ends, its table stays on show until the next click.
    press(w.form, Qt::Key_Escape);
    QVERIFY(!w.form.build().isOn());
    QVERIFY(w.form.build().view()->grid());
    QVERIFY(w.form.build().view()->grid()->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.form.btnStep));
    QVERIFY(w.fake.exitCodes.isEmpty());
    press(w.form, Qt::Key_PageDown);
    QVERIFY(!w.form.build().view()->grid());
    // With none of them on, Esc is «Выход».
    press(w.form, Qt::Key_Escape);
    QCOMPARE(w.fake.exitCodes, QList<int>({0}));
    w.form.hide();
}

void TestModes::theFirstKeyOnABlackScreenOnlyShowsIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closeUp");
    QTest::newRow("PgDn, filled screen") << int(Qt::Key_PageDown) << false;
    QTest::newRow("right arrow, filled screen") << int(Qt::Key_Right) << false;
    QTest::newRow("PgUp, close-up") << int(Qt::Key_PageUp) << true;
    QTest::newRow("Esc, close-up") << int(Qt::Key_Escape) << true;
    QTest::newRow("F6, close-up") << int(Qt::Key_F6) << true;
}

void TestModes::theFirstKeyOnABlackScreenOnlyShowsIt()
{
    QFETCH(int, key);
    QFETCH(bool, closeUp);
    LessonWindow w;
    QVERIFY(showActive(w.form));
    w.step(3);
    if (closeUp)
        w.form.screenModes().setCloseUp(true);
    else
        w.form.screenModes().setFillScreen(true);
    press(w.form, Qt::Key_B);
    QVERIFY(blackened(w.form));
    press(w.form, key);
    QVERIFY(!blackened(w.form));
    QCOMPARE(w.form.lesson().position(), 3);
    QCOMPARE(w.form.screenModes().isCloseUp(), closeUp);
    QCOMPARE(w.form.screenModes().isFillingScreen(), true);
    // The next key acts again.
    press(w.form, Qt::Key_PageDown);
    QCOMPARE(w.form.lesson().position(), 4);

    // A click too shows the screen and clicks nothing.
    press(w.form, Qt::Key_Period);
    QVERIFY(blackened(w.form));
    QTest::mouseClick(w.form.findChild<QWidget *>(QStringLiteral("blackout")), Qt::LeftButton);
    QVERIFY(!blackened(w.form));
    QCOMPARE(w.form.lesson().position(), 4);
    w.form.screenModes().setCloseUp(false);
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

void TestModes::fillScreenKeysToggle_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
    QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier);
    QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier);
}

void TestModes::fillScreenKeysToggle()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    LessonWindow w;
    QVERIFY(showActive(w.form));
    press(w.form, key, Qt::KeyboardModifiers(modifiers));
    QVERIFY(w.form.screenModes().isFillingScreen());
    press(w.form, key, Qt::KeyboardModifiers(modifiers));
    QVERIFY(!w.form.screenModes().isFillingScreen());
    // In the close-up, which fills the screen already, the key says so.
    w.form.screenModes().setCloseUp(true);
    press(w.form, key, Qt::KeyboardModifiers(modifiers));
    QVERIFY(w.form.screenModes().isCloseUp());
    QVERIFY(w.form.lblStepSummary->text().startsWith(QStringLiteral("«Крупно» уже на весь экран")));
    w.form.screenModes().setCloseUp(false);
    w.form.hide();
}

void TestModes::hiddenControlsDoNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("accessible");
    for (const char *name : {"btnAddE", "btnOK", "btnDeleteSelected", "btnRandomGraph", "btnVariants"}) {
        QTest::addRow("%s, clicked", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s, pressed by a screen reader", name) << QString::fromLatin1(name) << true;
    }
}

void TestModes::hiddenControlsDoNothing()
{
    QFETCH(QString, control);
    QFETCH(bool, accessible);
    LessonWindow w;
    w.form.show();
    w.step(2);
    w.form.mskV1->setText(QStringLiteral("0"));
    w.form.mskV2->setText(QStringLiteral("1"));
    auto *button = w.form.findChild<QAbstractButton *>(control);
    QVERIFY(button);
    QVERIFY(!button->isVisibleTo(&w.form));
    const QStringList edges = w.s.lb.items();
    const QString position = w.form.lblPosition->text();
    if (accessible) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        button->click();
    }
    QTest::qWait(0);
    QCOMPARE(w.s.lb.items(), edges);
    QCOMPARE(w.form.lblPosition->text(), position);
    QVERIFY(!w.form.lesson().isEditing());
    QVERIFY(w.fake.messages.isEmpty());
    w.form.hide();
}

void TestModes::aRefusalStandsOnTheStrip()
{
    LessonWindow w;
    Presented heard(&w.form);
    QVERIFY(showActive(w.form));
    w.step(1);
    const QString before = w.form.lblStepSummary->text();
    // Mid-stage «Построй сам» cannot start: the strip says why, and so does the screen reader.
    press(w.form, Qt::Key_F4);
    QVERIFY(!w.form.build().isOn());
    const QString shown = w.form.lblStepSummary->text().section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!shown.isEmpty() && !before.startsWith(shown), qPrintable(shown));
    QTRY_VERIFY_WITH_TIMEOUT(!heard.texts().isEmpty() && heard.texts().last().contains(shown), Patience);
    // Until the next key.
    press(w.form, Qt::Key_F3);
    QCOMPARE(w.form.lblStepSummary->text(), before);
    // «Проверить» with no build says what to do.
    press(w.form, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(w.form.lblStepSummary->text().startsWith(QStringLiteral("«Построй сам» не начато")));
    w.form.hide();
}

void TestModes::theFocusGoesWherePgDnStepsAfterABuild()
{
    LessonWindow w;
    QVERIFY(showActive(w.form));
    w.form.btnConstruct->click();
    QVERIFY(w.form.build().isOn());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.form.build().view()->grid()));
    // Enter in the learner's table clicks no button: the build goes on.
    press(w.form, Qt::Key_Return);
    QVERIFY(w.form.build().isOn());
    QCOMPARE(w.form.lesson().position(), 0);
    press(w.form, Qt::Key_PageDown);
    QVERIFY(!w.form.build().isOn());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.form.btnStep));
    QCOMPARE(w.form.lesson().position(), 1);
    // From there PgDn steps, whatever a screen reader keeps for a focused table.
    press(w.form, Qt::Key_PageDown);
    QCOMPARE(w.form.lesson().position(), 2);
    w.form.hide();
}

void TestModes::presentingEnterClicksOnlyAChosenButton()
{
    LessonWindow w;
    QVERIFY(showActive(w.form));
    // In the window, Enter on «?» with the focus put there by the program
    // (as at start) opens «О программе», as ever.
    w.form.btnHelp->setFocus(Qt::OtherFocusReason);
    press(w.form, Qt::Key_Return);
    QCOMPARE(w.fake.messages.size(), 1);
    // Filling the screen, the focus where it started clicks nothing.
    w.form.btnHelp->setFocus(Qt::OtherFocusReason);
    w.form.screenModes().setFillScreen(true);
    press(w.form, Qt::Key_Return);
    QCOMPARE(w.fake.messages.size(), 1);
    // A button the user gives the focus is clicked.
    press(w.form, Qt::Key_Tab);
    QWidget *chosen = QApplication::focusWidget();
    QVERIFY(qobject_cast<QAbstractButton *>(chosen));
    const int before = w.form.lesson().position();
    w.form.btnStep->setFocus(Qt::TabFocusReason);
    press(w.form, Qt::Key_Return);
    QCOMPARE(w.form.lesson().position(), before + 1);
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

void TestModes::escapeDropsAChosenVertexFirst()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    QVERIFY(showActive(form));
    QVERIFY(form.lesson().isEditing());
    emit form.graphView->vertexClicked(3);
    QVERIFY(form.modes().vertexChosen);
    press(form, Qt::Key_Escape);
    QVERIFY(!form.modes().vertexChosen);
    QVERIFY(fake.exitCodes.isEmpty());
    // With nothing chosen, Esc is «Выход» as ever.
    press(form, Qt::Key_Escape);
    QCOMPARE(fake.exitCodes, QList<int>({0}));
    form.hide();
}

QTEST_MAIN(TestModes)
#include "tst_modes.moc"
