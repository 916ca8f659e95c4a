// The end of the desktop's session as the window meets it: with nothing under
// way the window asks as «Выход» does; while a dialog is open or a jump runs
// in slices nobody can be asked, so the unsaved graph goes to the recovery
// file, the logout goes on, and nothing is asked afterwards.
#include "fake_modal_world.h"
#include "editing/files/recovery_file.h"
#include "ui/window/main_form.h"
#include "ui/window/cycle_navigator.h"
#include "ui/window/operation_runner.h"
#include "ui/window/recovery_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#ifdef __SANITIZE_ADDRESS__
// In the sanitizer build, a queued operation that writes into a frame that
// has returned is reported, not just left to corrupt the stack.
extern "C" const char *__asan_default_options()
{
    return "detect_stack_use_after_return=1";
}
#endif

namespace {

// While alive, XDG_STATE_HOME is folder, so that the recovery file goes there.
class StateHome
{
public:
    explicit StateHome(const QString &folder)
        : m_wasSet(qEnvironmentVariableIsSet("XDG_STATE_HOME")), m_saved(qgetenv("XDG_STATE_HOME"))
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder));
    }
    ~StateHome()
    {
        if (m_wasSet)
            qputenv("XDG_STATE_HOME", m_saved);
        else
            qunsetenv("XDG_STATE_HOME");
    }
    StateHome(const StateHome &) = delete;
    StateHome &operator=(const StateHome &) = delete;

private:
    bool m_wasSet;
    QByteArray m_saved;
};

// A session manager that lets the program ask and writes down what it was asked.
class FakeManager : public RecoverySession::Manager
{
public:
    QStringList calls;

    bool allowsInteraction() override
    {
        calls << QStringLiteral("allows?");
        return true;
    }
    void release() override { calls << QStringLiteral("release"); }
    void cancel() override { calls << QStringLiteral("cancel"); }
};

// The fake modal world, with something to do while the save dialog is open.
class DialogWorld : public FakeModalWorld
{
public:
    std::function<void()> whileSaveIsOpen;

    bool executeSave(QWidget *parent, FileDialog &dialog) override
    {
        if (whileSaveIsOpen)
            whileSaveIsOpen();
        return FakeModalWorld::executeSave(parent, dialog);
    }
};

// A graph that differs from the one the window started with.
const QStringList unsavedEdges {QStringLiteral("0;1"), QStringLiteral("1;2"), QStringLiteral("2;3"),
                                QStringLiteral("3;4"), QStringLiteral("4;5"), QStringLiteral("5;6")};

struct Window
{
    DialogWorld fake;
    TfrmMain form{fake};
    RecoverySession *session = form.findChild<RecoverySession *>();

    Window()
    {
        form.state().replaceEdges(unsavedEdges);
        form.btnOK->click();
        // One click a slice: a jump takes many turns of the event loop.
        form.navigator().setJumpSlice(1);
        form.show();
    }
    bool idle() { return !form.runner().isBusy(); }
};

QStringList itemsOf(const std::vector<edgefile::VertexPair> &pairs)
{
    QStringList items;
    for (const edgefile::VertexPair &pair : pairs)
        items << QStringLiteral("%1;%2").arg(pair.a).arg(pair.b);
    return items;
}

} // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void sessionEndWithNothingUnderWayAsks_data();
    void sessionEndWithNothingUnderWayAsks();
    void sessionEndDuringAnOperationKeepsTheGraph_data();
    void sessionEndDuringAnOperationKeepsTheGraph();
};

void TestSessionEnd::sessionEndWithNothingUnderWayAsks_data()
{
    QTest::addColumn<SaveChanges>("answer");
    QTest::addColumn<QString>("savedAs"); // the save dialog's answer; empty: cancelled or not shown
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("closes"); // the window's closing that follows asks nothing

    const QStringList asked {"allows?", "release"};
    const QStringList calledOff {"allows?", "release", "cancel"};
    QTest::newRow("«Да», saved: the session ends") << SaveChanges::Save << "graph.txt" << asked << true;
    QTest::newRow("«Да», the save dialog cancelled: the logout is called off")
        << SaveChanges::Save << "" << calledOff << false;
    QTest::newRow("«Нет»: the session ends") << SaveChanges::Discard << "" << asked << true;
    QTest::newRow("«Отмена»: the logout is called off") << SaveChanges::Cancel << "" << calledOff << false;
}

void TestSessionEnd::sessionEndWithNothingUnderWayAsks()
{
    QFETCH(SaveChanges, answer);
    QFETCH(QString, savedAs);
    QFETCH(QStringList, calls);
    QFETCH(bool, closes);

    QTemporaryDir dir;
    const StateHome state(dir.path());
    Window w;
    QVERIFY(w.session);
    QVERIFY(w.idle());
    w.fake.saveAnswers.enqueue(answer);
    if (answer == SaveChanges::Save)
        w.fake.fileAnswers.enqueue(savedAs.isEmpty() ? QString() : dir.filePath(savedAs));

    FakeManager manager;
    w.session->commitData(manager);

    QCOMPARE(manager.calls, calls);
    QCOMPARE(w.fake.saveQuestions, 1);
    QCOMPARE(w.fake.saveDialogs.size(), answer == SaveChanges::Save ? 1 : 0);
    if (!savedAs.isEmpty())
        QVERIFY(QFile::exists(dir.filePath(savedAs)));
    QCOMPARE(recovery::pending(), QString());
    QVERIFY(w.idle());

    if (closes) {
        QVERIFY(w.form.close());
        QVERIFY(!w.form.isVisible());
        QCOMPARE(w.fake.saveQuestions, 1);
    }
}

void TestSessionEnd::sessionEndDuringAnOperationKeepsTheGraph_data()
{
    QTest::addColumn<bool>("duringADialog"); // else during a jump

    QTest::newRow("the save dialog open") << true;
    QTest::newRow("a jump running in slices") << false;
}

void TestSessionEnd::sessionEndDuringAnOperationKeepsTheGraph()
{
    QFETCH(bool, duringADialog);

    QTemporaryDir dir;
    const StateHome state(dir.path());
    Window w;
    QVERIFY(w.session);
    // Whoever is asked later would stay, which would call the logout off.
    w.fake.saveAnswers.enqueue(SaveChanges::Cancel);

    FakeManager manager;
    bool closed = false;
    bool wasBusy = false;
    // The session manager's request, then its end of the program: the
    // window's closing.
    const auto endSession = [&] {
        wasBusy = w.form.runner().isBusy();
        w.session->commitData(manager);
        closed = w.form.close();
    };
    if (duringADialog) {
        w.fake.whileSaveIsOpen = endSession;
        w.form.btnSaveFile->click();
        QCOMPARE(w.fake.saveDialogs.size(), 1);
    } else {
        w.form.navigator().jumpTo(w.form.lesson().cycleLength());
        QVERIFY(w.form.runner().isRunningInSlices());
        endSession();
    }
    QVERIFY(wasBusy);

    // Nobody was asked, nothing was called off, and the window let itself close.
    QCOMPARE(manager.calls, QStringList());
    QVERIFY(closed);
    const QString kept = recovery::pending();
    QVERIFY(!kept.isEmpty());

    // Nothing asks once the dialog or the jump has ended either.
    QTRY_VERIFY_WITH_TIMEOUT(w.idle(), 60000);
    QCoreApplication::processEvents();
    QCOMPARE(w.fake.saveQuestions, 0);
    QCOMPARE(w.fake.saveDialogs.size(), duringADialog ? 1 : 0);
    QVERIFY(w.fake.messages.isEmpty());
    QCOMPARE(manager.calls, QStringList());
    QVERIFY(!w.form.isVisible());

    // The next start finds the graph there.
    QCOMPARE(itemsOf(recovery::take(kept)), unsavedEdges);
    QCOMPARE(recovery::pending(), QString());
}

QTEST_MAIN(TestSessionEnd)
#include "tst_session_end.moc"
