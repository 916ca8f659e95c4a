// The recovery file: where it goes, how it is written and found again, the
// program ended by SIGTERM or SIGHUP with a graph that is not saved, and the
// end of the desktop's session.
#include "edge_list_samples.h"
#include "raw_files.h"
#include "editing/files/recovery_file.h"
#include "ui/window/recovery_session.h"
#include "views/failures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// While alive, the environment variable name has value (unset when null).
class Environment
{
public:
    Environment(const char *name, const QByteArray &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Environment()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

// While alive, the process's umask is mask.
class Umask
{
public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_saved;
};

QString modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("none");
    return QString::number(info.st_mode & 07777, 8);
}

// Everything in a folder, hidden files too, so that a file left behind shows.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Whether process pid has a handler for signal, by the kernel's own account.
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// "code|message|detail" of the failure, "no failure" when call succeeded.
template <typename Call>
QString failureOf(Call call)
{
    try {
        call();
    } catch (const InOutError &error) {
        return QStringLiteral("%1|%2|%3").arg(error.code()).arg(error.message(), error.detail());
    }
    return QStringLiteral("no failure");
}

QStringList itemsOf(const std::vector<edgefile::VertexPair> &pairs)
{
    QStringList items;
    for (const edgefile::VertexPair &pair : pairs)
        items << QStringLiteral("%1;%2").arg(pair.a).arg(pair.b);
    return items;
}

// A session manager that answers as scripted and writes down what it was asked.
class FakeManager : public RecoverySession::Manager
{
public:
    bool allows = true;
    QStringList calls;
    // Runs while the program waits for leave to ask.
    std::function<void()> whileWaiting;

    bool allowsInteraction() override
    {
        calls << QStringLiteral("allows?");
        if (whileWaiting)
            whileWaiting();
        return allows;
    }
    void release() override { calls << QStringLiteral("release"); }
    void cancel() override { calls << QStringLiteral("cancel"); }
};

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void folder_data();
    void folder();
    void keepWritesTheSavedFormForTheUserAlone();
    void keepTakesTheNextFreeName();
    void keepWritesNothingForAnEmptyGraph();
    void keepFailsWhereNoFolderCanBe();
    void pendingOffersTheNewestFile_data();
    void pendingOffersTheNewestFile();
    void takeReadsAndRemovesTheFile_data();
    void takeReadsAndRemovesTheFile();
    void discardRemovesTheFile();
    void signalKeepsTheUnsavedGraph_data();
    void signalKeepsTheUnsavedGraph();
    void sessionEnd_data();
    void sessionEnd();
    void sessionSettledOnlyForTheSameGraph();
};

void TestRecovery::folder_data()
{
    QTest::addColumn<QByteArray>("stateHome"); // null: unset
    QTest::addColumn<QString>("folder");

    QTest::newRow("XDG_STATE_HOME set") << QByteArray("/srv/state") << "/srv/state/virlan";
    QTest::newRow("XDG_STATE_HOME with a trailing slash") << QByteArray("/srv/state/") << "/srv/state/virlan";
    QTest::newRow("unset: under the home folder") << QByteArray() << "/home/learner/.local/state/virlan";
    QTest::newRow("empty: under the home folder") << QByteArray("") << "/home/learner/.local/state/virlan";
    QTest::newRow("relative: ignored") << QByteArray("state") << "/home/learner/.local/state/virlan";
}

void TestRecovery::folder()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, folder);

    const Environment home("HOME", "/home/learner");
    const Environment state("XDG_STATE_HOME", stateHome);
    QCOMPARE(recovery::folder(), folder);
}

void TestRecovery::keepWritesTheSavedFormForTheUserAlone()
{
    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
    const Umask mask(022);

    const QString path = recovery::keep(defaultItems());

    QCOMPARE(path, dir.filePath("state/virlan/recovered.txt"));
    QCOMPARE(readRaw(path), defaultFileBytes());
    QCOMPARE(modeOf(path), QStringLiteral("600"));
    // Both folders were missing: each is made for the user alone.
    QCOMPARE(modeOf(dir.filePath("state")), QStringLiteral("700"));
    QCOMPARE(modeOf(dir.filePath("state/virlan")), QStringLiteral("700"));
    QCOMPARE(entriesOf(dir.filePath("state/virlan")), QStringList{"recovered.txt"});
}

void TestRecovery::keepTakesTheNextFreeName()
{
    // Two windows ended together: neither graph is written over.
    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));

    const QString first = recovery::keep({"0;1"});
    const QString second = recovery::keep({"2;3", "4;5"});
    const QString third = recovery::keep({"6;7"});

    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("recovered.txt"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("recovered-2.txt"));
    QCOMPARE(QFileInfo(third).fileName(), QStringLiteral("recovered-3.txt"));
    QCOMPARE(readRaw(first), bytes("0 1"));
    QCOMPARE(readRaw(second), bytes("2 3\r\n4 5"));
    QCOMPARE(readRaw(third), bytes("6 7"));
    QCOMPARE(modeOf(third), QStringLiteral("600"));
}

void TestRecovery::keepWritesNothingForAnEmptyGraph()
{
    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));

    QCOMPARE(recovery::keep({}), QString());
    QVERIFY(!QFileInfo::exists(dir.filePath("state")));
}

void TestRecovery::keepFailsWhereNoFolderCanBe()
{
    QTemporaryDir dir;
    QVERIFY(writeRaw(dir.filePath("plain"), "1 2"));
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.filePath("plain")));

    QCOMPARE(failureOf([] { recovery::keep(defaultItems()); }),
             QStringLiteral("3|Invalid filename|Папка не найдена: %1").arg(dir.filePath("plain")));
    QCOMPARE(entriesOf(dir.path()), QStringList{"plain"});
}

void TestRecovery::pendingOffersTheNewestFile_data()
{
    // Files in the folder as "name:age" (seconds before now), written with
    // "1 2", or empty where the name ends in "!".
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("no folder") << QStringList() << "" << QStringList();
    QTest::newRow("one file") << QStringList{"recovered.txt:5"} << "recovered.txt"
                              << QStringList{"recovered.txt"};
    QTest::newRow("the newest of two") << QStringList{"recovered.txt:5", "recovered-2.txt:60"} << "recovered.txt"
                                       << QStringList{"recovered-2.txt", "recovered.txt"};
    QTest::newRow("written at the same moment: the higher number")
        << QStringList{"recovered.txt:5", "recovered-2.txt:5", "recovered-10.txt:5"} << "recovered-10.txt"
        << QStringList{"recovered-10.txt", "recovered-2.txt", "recovered.txt"};
    QTest::newRow("an empty file is a write ended half way: removed")
        << QStringList{"recovered.txt:60", "recovered-2.txt!:5"} << "recovered.txt" << QStringList{"recovered.txt"};
    QTest::newRow("other names are not offered")
        << QStringList{"notes.txt:5", "recovered.txt.bak:5", ".recovered.txt.Ab12Cd:5", "recovered-0.txt:5",
                       "recovered-x.txt:5"}
        << "" << QStringList{".recovered.txt.Ab12Cd", "notes.txt", "recovered-0.txt", "recovered-x.txt",
                             "recovered.txt.bak"};
}

void TestRecovery::pendingOffersTheNewestFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, offered);
    QFETCH(QStringList, left);

    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    const QString folder = dir.filePath("virlan");
    if (!files.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir("virlan"));
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString &file : files) {
        QString name = file.section(':', 0, 0);
        const bool empty = name.endsWith('!');
        name.remove('!');
        const QString path = folder + '/' + name;
        QVERIFY(writeRaw(path, empty ? QByteArray("") : bytes("1 2")));
        QVERIFY(setModified(path, now.addSecs(-file.section(':', 1).toInt())));
    }

    const QString found = recovery::pending();
    QCOMPARE(found, offered.isEmpty() ? QString() : folder + '/' + offered);
    QCOMPARE(entriesOf(folder), left);
}

void TestRecovery::takeReadsAndRemovesTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("failure"); // code|message|detail, "no failure"; %1 the path
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("left");

    QTest::newRow("the saved form") << defaultFileBytes() << "no failure" << defaultItems() << false;
    QTest::newRow("read by the load's rules") << bytes("\xEF\xBB\xBF" "1;2, 3 4\n") << "no failure"
                                              << QStringList{"1;2", "3;4"} << false;
    QTest::newRow("a malformed file stays for the next start")
        << bytes("1 2\r\n3 x") << "106|Invalid numeric input|Строка 2: «x» — не число." << QStringList() << true;
}

void TestRecovery::takeReadsAndRemovesTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, failure);
    QFETCH(QStringList, items);
    QFETCH(bool, left);

    QTemporaryDir dir;
    const QString path = dir.filePath("recovered.txt");
    QVERIFY(writeRaw(path, content));

    QStringList taken;
    QCOMPARE(failureOf([&] { taken = itemsOf(recovery::take(path)); }), QString(failure).replace("%1", path));
    QCOMPARE(taken, items);
    QCOMPARE(QFileInfo::exists(path), left);
}

void TestRecovery::discardRemovesTheFile()
{
    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    const QString path = recovery::keep(defaultItems());
    QCOMPARE(recovery::pending(), path);

    recovery::discard(path);
    QCOMPARE(recovery::pending(), QString());
    QCOMPARE(entriesOf(dir.filePath("virlan")), QStringList());
}

void TestRecovery::signalKeepsTheUnsavedGraph_data()
{
    QTest::addColumn<QStringList>("arguments"); // of the child: its edge items and flags
    QTest::addColumn<QList<int>>("sent"); // the signals, in this order
    QTest::addColumn<bool>("hupCaught");
    QTest::addColumn<int>("endedBy");
    QTest::addColumn<QByteArray>("kept"); // the recovery file's bytes; null: no file

    const QList<int> term {SIGTERM};
    QTest::newRow("SIGTERM with an unsaved graph") << defaultItems() << term << true << SIGTERM << defaultFileBytes();
    QTest::newRow("SIGHUP with an unsaved graph") << defaultItems() << QList<int>{SIGHUP} << true << SIGHUP
                                                  << defaultFileBytes();
    QTest::newRow("SIGTERM with the graph saved: nothing written") << QStringList{"--saved", "0;2"} << term << true
                                                                    << SIGTERM << QByteArray();
    QTest::newRow("SIGTERM with an empty graph: nothing to keep") << QStringList() << term << true << SIGTERM
                                                                   << QByteArray();
    QTest::newRow("SIGTERM twice: one file") << QStringList{"3;4"} << QList<int>{SIGTERM, SIGTERM} << true
                                             << SIGTERM << bytes("3 4");
    QTest::newRow("SIGHUP ignored since the start stays ignored")
        << QStringList{"--hup-ignored", "3;4"} << QList<int>{SIGHUP, SIGTERM} << false << SIGTERM << bytes("3 4");
}

void TestRecovery::signalKeepsTheUnsavedGraph()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, sent);
    QFETCH(bool, hupCaught);
    QFETCH(int, endedBy);
    QFETCH(QByteArray, kept);

    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    QProcess child;
    child.start(QStringLiteral(VIRLAN_RECOVERY_CHILD), arguments);
    QVERIFY(child.waitForStarted());
    while (!child.canReadLine() && child.waitForReadyRead()) {
    }
    QCOMPARE(child.readLine(), QByteArray("ready\n"));
    QVERIFY(catches(child.processId(), SIGTERM));
    QCOMPARE(catches(child.processId(), SIGHUP), hupCaught);

    for (const int signal : sent)
        QCOMPARE(::kill(pid_t(child.processId()), signal), 0);
    QVERIFY(child.waitForFinished());
    // Ended by the signal itself, as without the guard.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), endedBy);

    const QString folder = dir.filePath("virlan");
    if (kept.isNull()) {
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(child.readAllStandardError(), QByteArray());
        return;
    }
    const QString path = folder + "/recovered.txt";
    QCOMPARE(entriesOf(folder), QStringList{"recovered.txt"});
    QCOMPARE(readRaw(path), kept);
    QCOMPARE(modeOf(path), QStringLiteral("600"));
    QVERIFY(QString::fromLocal8Bit(child.readAllStandardError())
                .contains(QStringLiteral("несохранённый граф записан в ") + path));

    // The next start finds it, and takes its graph.
    QCOMPARE(recovery::pending(), path);
    QCOMPARE(compose(itemsOf(recovery::take(path))), kept);
    QCOMPARE(recovery::pending(), QString());
}

void TestRecovery::sessionEnd_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("allows");    // the session manager lets the program ask
    QTest::addColumn<QString>("busy");   // "no", "yes", or "after": once leave to ask is given
    QTest::addColumn<QString>("answer"); // "save", "discard" or "stay"
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("kept"); // a recovery file written
    QTest::addColumn<bool>("settled");

    const QStringList asked {"allows?", "release"};
    QTest::newRow("graph saved: nothing at all") << true << true << "no" << "stay" << QStringList() << false
                                                 << false << false;
    QTest::newRow("asked, user stays: the logout is called off")
        << false << true << "no" << "stay" << QStringList{"allows?", "release", "cancel"} << true << false << false;
    QTest::newRow("asked, user discards") << false << true << "no" << "discard" << asked << true << false << true;
    QTest::newRow("asked, user saves") << false << true << "no" << "save" << asked << true << false << false;
    QTest::newRow("no leave to ask: the graph is kept")
        << false << false << "no" << "stay" << QStringList{"allows?"} << false << true << true;
    QTest::newRow("an operation under way: kept without asking, the session ends")
        << false << true << "yes" << "stay" << QStringList() << false << true << true;
    QTest::newRow("an operation under way, graph saved: nothing at all")
        << true << true << "yes" << "stay" << QStringList() << false << false << false;
    QTest::newRow("an operation started while waiting for leave: kept, leave handed back")
        << false << true << "after" << "stay" << asked << false << true << true;
}

void TestRecovery::sessionEnd()
{
    QFETCH(bool, saved);
    QFETCH(bool, allows);
    QFETCH(QString, busy);
    QFETCH(QString, answer);
    QFETCH(QStringList, calls);
    QFETCH(bool, asked);
    QFETCH(bool, kept);
    QFETCH(bool, settled);

    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    bool wasAsked = false;
    RecoverySession session({[&]() -> std::optional<QStringList> {
                                 if (saved)
                                     return std::nullopt;
                                 return defaultItems();
                             },
                             [&] {
                                 wasAsked = true;
                                 if (answer == "save")
                                     saved = true;
                                 return answer != "stay";
                             },
                             [&] { return busy == "yes"; }});
    FakeManager manager;
    manager.allows = allows;
    if (busy == "after")
        manager.whileWaiting = [&] { busy = "yes"; };

    session.commitData(manager);

    QCOMPARE(manager.calls, calls);
    QCOMPARE(wasAsked, asked);
    const QString path = recovery::pending();
    QCOMPARE(!path.isEmpty(), kept);
    if (kept)
        QCOMPARE(readRaw(path), defaultFileBytes());
    QCOMPARE(session.settled(), settled);
}

void TestRecovery::sessionSettledOnlyForTheSameGraph()
{
    // The user said «Нет»; the logout was then called off by another program
    // and the graph changed: closing the window asks again.
    QStringList edges {"0;1"};
    bool leave = true;
    RecoverySession session({[&]() -> std::optional<QStringList> { return edges; }, [&] { return leave; }, {}});
    FakeManager manager;
    session.commitData(manager);
    QVERIFY(session.settled());
    QCOMPARE(session.edgesToKeep(), std::nullopt); // a signal now keeps nothing

    edges << "1;2";
    QVERIFY(!session.settled());
    QCOMPARE(session.edgesToKeep(), std::optional<QStringList>(edges));
    edges.removeLast();
    QVERIFY(session.settled());

    // The next end of the session asks anew; staying settles nothing.
    leave = false;
    session.commitData(manager);
    QVERIFY(!session.settled());
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
