// No operation of the user runs inside another: while a jump runs in slices
// from the event loop, a drop, a close, "Авто"'s tick, a key and the actions
// a screen reader offers wait until it ends, or stop it where it stands
// ("Шаг >>", Esc); afterwards the graph and the history are those of one
// operation after the other. The toggles' accessible action sets the mode
// it shows.
#include "fake_modal_world.h"
#include "ui/window/main_form.h"
#include "ui/window/self_check_control.h"
#include "ui/window/graph_intake.h"
#include "ui/window/cycle_navigator.h"
#include "ui/window/screen_modes.h"
#include "ui/window/auto_stepper.h"
#include "ui/window/operation_runner.h"
#include "views/autoplay.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Remembers, for each file dialog, whether a jump was under way when it opened.
class WatchingWorld : public FakeModalWorld
{
public:
    TfrmMain *form = nullptr;
    QList<bool> openedDuringAJump;
    bool executeOpen(QWidget *parent, FileDialog &dialog) override
    {
        openedDuringAJump << form->runner().isRunningInSlices();
        return FakeModalWorld::executeOpen(parent, dialog);
    }
};

// Edges enough for a jump that outlasts an accessible press's short animation.
QStringList manyEdges(int n)
{
    QStringList items;
    for (int k = 0; k < n; ++k)
        items << QStringLiteral("%1;%2").arg(k % 10).arg((k / 10) % 10);
    return items;
}

struct Window
{
    WatchingWorld fake;
    TfrmMain form{fake};
    GraphState &s = form.state();

    explicit Window(const QStringList &edges = GraphState::defaultEdges())
    {
        fake.form = &form;
        s.replaceEdges(edges);
        form.btnOK->click();
        // One click a slice: a jump of the default graph takes many turns of the event loop.
        form.navigator().setJumpSlice(1);
    }
    bool idle() { return !form.runner().isBusy(); }
};

void press(QWidget *control, const QString &action)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face && face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(action));
    face->actionInterface()->doAction(action);
}

void dropFile(TfrmMain &form, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = form.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

class TestOperations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void aDropDuringAJumpLoadsAfterIt();
    void aCloseDuringAJumpClosesAfterIt();
    void autoPlayDoesNotClickDuringAJump();
    void stepAndEscStopAJumpWhereItStands_data();
    void stepAndEscStopAJumpWhereItStands();
    void anAccessibleActionDuringAJumpWaits();
    void everyButtonsActionIsItsClick_data();
    void everyButtonsActionIsItsClick();
    void togglesSetTheirModeHoweverToggled_data();
    void togglesSetTheirModeHoweverToggled();
};

void TestOperations::aDropDuringAJumpLoadsAfterIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("3 4\r\n5 6");
    }
    Window w;
    QList<int> placesShown;
    connect(&w.form.lesson(), &Lesson::changed, this, [&](int changes) {
        if (changes & Lesson::ClickShown)
            placesShown << w.form.lesson().position();
    });
    w.form.navigator().jumpTo(30);
    QVERIFY(w.form.runner().isRunningInSlices());
    QVERIFY(w.form.lesson().position() < 30);
    dropFile(w.form, path);
    QTRY_VERIFY(w.idle());
    // The jump arrived first, then the load started a fresh cycle on the new graph.
    QCOMPARE(placesShown.first(), 30);
    QCOMPARE(w.s.lb.items(), QStringList({QStringLiteral("3;4"), QStringLiteral("5;6")}));
    QCOMPARE(w.form.lesson().position(), 0);
    QCOMPARE(w.form.lesson().history().count(), 0);
    QVERIFY(w.fake.messages.isEmpty());
}

void TestOperations::aCloseDuringAJumpClosesAfterIt()
{
    Window w;
    w.form.show();
    w.form.navigator().jumpTo(30);
    QVERIFY(w.form.runner().isRunningInSlices());
    w.form.close();
    // Still there while the jump runs; gone once it has arrived.
    QVERIFY(w.form.isVisible());
    QTRY_VERIFY(!w.form.isVisible());
    QCOMPARE(w.form.lesson().position(), 30);
    QCOMPARE(w.form.lesson().history().count(), 30);
}

void TestOperations::autoPlayDoesNotClickDuringAJump()
{
    Window w;
    FakeTicker &ticker = *w.fake.tickers.first();
    w.form.autoPlay().setRunning(true);
    QVERIFY(ticker.isActive());
    w.form.navigator().jumpTo(20);
    // The jump stops "Авто"; it cannot be started again while the jump runs.
    QVERIFY(!ticker.isActive());
    w.form.btnAuto->click();
    QVERIFY(!ticker.isActive());
    QVERIFY(!w.form.btnAuto->isChecked());
    ticker.fire();
    QTRY_VERIFY(w.idle());
    QCOMPARE(w.form.lesson().position(), 20);
    QCOMPARE(w.form.lesson().history().count(), 20);
}

void TestOperations::stepAndEscStopAJumpWhereItStands_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("«Шаг >>» clicked") << false;
    QTest::newRow("Esc") << true;
}

void TestOperations::stepAndEscStopAJumpWhereItStands()
{
    QFETCH(bool, byEsc);
    Window w(manyEdges(2000));
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.form.navigator().jumpTo(3000);
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    QVERIFY(w.form.runner().isRunningInSlices());
    if (byEsc)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_Escape);
    else
        w.form.btnStep->click();
    QVERIFY(w.idle());
    const int stoppedAt = w.form.lesson().position();
    QVERIFY(stoppedAt > 0 && stoppedAt < 3000);
    // Stopped, not stepped on: the history holds the clicks made, the window
    // is still there and nothing was asked.
    QCOMPARE(w.form.lesson().history().count(), stoppedAt);
    QVERIFY(w.form.isVisible());
    QVERIFY(w.fake.exitCodes.isEmpty());
    QCOMPARE(w.fake.saveQuestions, 0);
    w.form.hide();
}

void TestOperations::anAccessibleActionDuringAJumpWaits()
{
    Window w(manyEdges(2000));
    // The edited graph goes without a question.
    w.fake.saveAnswers.enqueue(SaveChanges::Discard);
    w.form.navigator().jumpTo(3000);
    QVERIFY(w.form.runner().isRunningInSlices());
    press(w.form.btnLoadFile, QAccessibleActionInterface::pressAction());
    press(w.form.btnCreateGraph, QAccessibleActionInterface::pressAction());
    // One after the other, once the jump has arrived: the load's dialog
    // (cancelled), then the re-edit.
    QTRY_COMPARE_WITH_TIMEOUT(w.fake.openDialogs.size(), 1, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(w.form.lesson().isEditing(), 60000);
    QCOMPARE(w.fake.openedDuringAJump, QList<bool>({false}));
    QCOMPARE(w.s.gridmi.Cells(1, 1), QString());
    QCOMPARE(w.s.lb.Count(), 2000);
}

void TestOperations::togglesSetTheirModeHoweverToggled_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("accessible");
    for (const char *control : {"btnSelfCheck", "btnAuto"}) {
        QTest::addRow("%s toggled by a screen reader", control) << QString::fromLatin1(control) << true;
        QTest::addRow("%s clicked", control) << QString::fromLatin1(control) << false;
    }
}

void TestOperations::togglesSetTheirModeHoweverToggled()
{
    QFETCH(QString, control);
    QFETCH(bool, accessible);
    Window w;
    auto *button = w.form.findChild<QAbstractButton *>(control);
    QVERIFY(button);
    const auto mode = [&] {
        return control == QLatin1String("btnAuto") ? w.form.autoPlay().isRunning() : w.form.selfCheck().isOn();
    };
    for (bool on : {true, false}) {
        if (accessible)
            press(button, QAccessibleActionInterface::toggleAction());
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(mode(), on);
        QCOMPARE(button->isChecked(), on);
    }
}

namespace {

// What a button's operation can change, as text: the modes, the graph's
// counters and every call the fake modal world records.
QString effects(Window &w)
{
    const GraphState &s = w.s;
    QStringList captions;
    for (const RecordedMessage &m : w.fake.messages)
        captions << m.caption;
    return QStringLiteral("editing %1 self-check %2 auto %3 fill %4 close-up %5 | CountE %6 stage %7 line %8 | "
                          "messages %9 open %10 save %11 exit %12 help %13 questions %14 variants %15 pictures %16")
        .arg(w.form.lesson().isEditing()).arg(w.form.selfCheck().isOn()).arg(w.form.autoPlay().isRunning())
        .arg(w.form.screenModes().isFillingScreen()).arg(w.form.screenModes().isCloseUp()).arg(s.CountE).arg(s.StepStage).arg(s.StepLine)
        .arg(captions.join(QLatin1Char(','))).arg(w.fake.openDialogs.size()).arg(w.fake.saveDialogs.size())
        .arg(w.fake.exitCodes.size()).arg(w.fake.helps.size()).arg(w.fake.saveQuestions)
        .arg(w.fake.variantsRequests.size()).arg(w.fake.pictureDialogs.size());
}

void enterMode(Window &w, bool viewing)
{
    // The same practice graph in both windows.
    w.form.intake().setSeed(7);
    if (!viewing)
        w.form.btnCreateGraph->click();
    else
        for (int k = 0; k < 3; ++k)
            w.form.btnStep->click();
}

} // namespace

void TestOperations::everyButtonsActionIsItsClick_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<QString>("button");
    for (bool viewing : {false, true}) {
        Window w;
        enterMode(w, viewing);
        for (QAbstractButton *b : w.form.findChildren<QAbstractButton *>()) {
            if (b->isVisibleTo(&w.form) && b->isEnabled())
                QTest::addRow("%s, %s", viewing ? "viewing" : "editing", qPrintable(b->objectName()))
                    << viewing << b->objectName();
        }
    }
}

void TestOperations::everyButtonsActionIsItsClick()
{
    QFETCH(bool, viewing);
    QFETCH(QString, button);
    QString clicked;
    {
        Window w;
        enterMode(w, viewing);
        auto *b = w.form.findChild<QAbstractButton *>(button);
        b->click();
        clicked = effects(w);
        w.form.hide();
    }
    Window w;
    enterMode(w, viewing);
    auto *b = w.form.findChild<QAbstractButton *>(button);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(b);
    QVERIFY(face && face->actionInterface());
    const QStringList names = face->actionInterface()->actionNames();
    // A check box toggles, a push button is pressed, as a screen reader does it.
    const QString action = names.contains(QAccessibleActionInterface::toggleAction())
                               ? QAccessibleActionInterface::toggleAction()
                               : QAccessibleActionInterface::pressAction();
    QVERIFY2(names.contains(action), qPrintable(names.join(QLatin1Char(','))));
    face->actionInterface()->doAction(action);
    // A press clicks after a short animation.
    QTRY_COMPARE(effects(w), clicked);
    w.form.hide();
}

QTEST_MAIN(TestOperations)
#include "tst_operations.moc"
