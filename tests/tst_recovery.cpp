// The recovery file: where it goes, how it is written and found again, what
// a start finds and tidies there, the copy kept while the program runs (also
// through a program ended by SIGKILL), the program ended by SIGTERM or SIGHUP
// with a graph that is not saved, and the end of the desktop's session.
#include "edge_list_samples.h"
#include "fake_ticker.h"
#include "raw_files.h"
#include "editing/files/recovery_copy.h"
#include "editing/files/recovery_file.h"
#include "ui/window/operation_runner.h"
#include "ui/window/recovery_session.h"
#include "ui/window/unsaved_work.h"
#include "views/failures.h"
#include "views/graph_state.h"
#include "views/ticker.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// While alive, the environment variable name has value (unset when null).
class Environment
{
public:
    // The old value is read in the initialiser list, before the body changes the variable. The
    // name is kept as a bare pointer, so it must outlive the object; the tests pass string
    // literals.
    Environment(const char *name, const QByteArray &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name))
    {
        // Null and empty are different cases here: QByteArray() removes the variable, while
        // QByteArray("") sets it to an empty value. The table of folder() has a row for each.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Environment()
    {
        // The flag is needed beside the saved bytes: a variable that was set but empty must come
        // back empty, not vanish.
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the old value a second time, perhaps in the middle of another test.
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
    // umask() has no call that only reads: it sets the new mask and returns the old one. The mask
    // belongs to the whole process, so it has to be put back when the test ends.
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_saved;
};

// The permission bits of path in octal, or "none" when there is nothing there. lstat() looks at a
// symbolic link itself and does not follow it.
QString modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("none");
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits: a
    // plain file's 0100600 becomes 0600 and is returned as "600".
    return QString::number(info.st_mode & 07777, 8);
}

// Everything in a folder, hidden files too, so that a file left behind shows.
QStringList entriesOf(const QString &folder)
{
    // Sorted by name, so expected lists must be in that order: "recovered-2.txt" stands before
    // "recovered.txt" because '-' sorts before '.'. A missing folder gives an empty list, the same
    // as an empty folder.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Whether process pid has a handler for signal, by the kernel's own account.
bool catches(qint64 pid, int signal)
{
    // The result is also false when the process is gone or its status cannot be read, so a false
    // answer means something only for a process known to be alive.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The label is seven characters long and a hexadecimal mask follows it. Signal n is bit n
        // - 1: SIGTERM, 15, is bit 14 (0x4000), and SIGHUP, 1, is bit 0.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

bool setModified(const QString &path, const QDateTime &time)
{
    // setFileTime() needs an open file. ReadWrite opens it without cutting its content, and the
    // time must be set after the last write, which would renew it.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// "code|message|detail" of the failure, "no failure" when call succeeded.
template <typename Call>
QString failureOf(Call call)
{
    // Only InOutError is turned into text; another exception passes through and fails the test by
    // itself.
    try {
        call();
    } catch (const InOutError &error) {
        // The message and the detail go in with one arg() call, so a "%3" inside the message would
        // not be taken for a place to fill.
        return QStringLiteral("%1|%2|%3").arg(error.code()).arg(error.message(), error.detail());
    }
    return QStringLiteral("no failure");
}

// Turns pairs that were read back into the "a;b" form of the edit list, so that they can be
// compared with the items a test began with.
QStringList itemsOf(const std::vector<edgefile::VertexPair> &pairs)
{
    QStringList items;
    for (const edgefile::VertexPair &pair : pairs)
        items << QStringLiteral("%1;%2").arg(pair.a).arg(pair.b);
    return items;
}

// While alive, holds a lock on the file at path as a running window does.
class HeldLock
{
public:
    // A flock() lock belongs to the open file, not to the process. A second open() of the same
    // path, even in this process, is therefore refused the lock, which lets the test play another
    // window. O_CLOEXEC keeps a started child from inheriting the descriptor and the lock with it.
    explicit HeldLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        // LOCK_NB makes a lock that is already taken fail at once where the test would otherwise
        // hang. The failure shows only as m_fd == -1, so the maker has to ask held().
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~HeldLock()
    {
        // Closing the only descriptor of this open file also gives the lock up.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Makes a file in a recovery folder by its kind, as the rows of the tables
// name them:
//   old         "1 2", mode 0600, a minute old
//   new         "3 4", mode 0600: a whole write
//   writing     "3 4", mode 0200: a write not yet synced
//   cut         "3 4\r\n5", mode 0600: cut inside a pair
//   random      4 KiB of random bytes
//   utf16       "0 2\r\n1 3" in UTF-16 with its byte order mark
//   sparse      1 GiB that holds no block
//   empty       no byte
//   separators  line breaks and spaces alone
//   folder      a folder
//   link        a symbolic link to a file "1 2" outside the folder
//   held...     the kind after "held" (held, held-writing, held-empty: "old"
//               when none), locked as by a running window
bool makeKind(const QString &path, QString kind, std::vector<std::unique_ptr<HeldLock>> &locks)
{
    // "held" alone becomes "old", and for the longer names the first five characters are cut:
    // "held-empty" becomes "empty". The lock itself is taken at the end, when the file is
    // complete.
    const bool held = kind.startsWith(QLatin1String("held"));
    if (held)
        kind = kind == QLatin1String("held") ? QStringLiteral("old") : kind.mid(5);
    QByteArray content;
    mode_t mode = 0600;
    // A folder and a link return early: the mode, time and lock steps below are for plain files.
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("link")) {
        // The target goes one level above the folder under test, so it does not show up in the
        // list of entries that the test compares.
        const QString target = QFileInfo(path).absolutePath() + QStringLiteral("/../linked.txt");
        return writeRaw(target, bytes("1 2")) && QFile::link(target, path);
    }
    if (kind == QLatin1String("old") || kind.isEmpty())
        content = bytes("1 2");
    else if (kind == QLatin1String("new"))
        content = bytes("3 4");
    else if (kind == QLatin1String("writing")) {
        content = bytes("3 4");
        // The bytes are the same as those of "new", so the mode alone tells the two kinds apart.
        // The owner may write such a file but not read it.
        mode = 0200;
    } else if (kind == QLatin1String("cut"))
        content = bytes("3 4\r\n5");
    else if (kind == QLatin1String("random")) {
        // A fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (int i = 0; i < 4096; ++i)
            content.append(char(random.bounded(256)));
    } else if (kind == QLatin1String("utf16"))
        content = QByteArray("\xFF\xFE", 2) + QByteArray::fromRawData(reinterpret_cast<const char *>(u"0 2\r\n1 3"), 16);
    else if (kind == QLatin1String("separators"))
        content = bytes("\r\n  \r\n");
    // "empty" and "sparse" have no branch above and arrive with no content. A kind that is
    // misspelt in a table gets here the same way and makes an empty file.
    if (!writeRaw(path, content))
        return false;
    if (kind == QLatin1String("sparse")) {
        QFile file(path);
        // Growing the file to 1 << 30 = 1073741824 bytes writes no data, so the test needs neither
        // the time nor the disk space of a real file of that size.
        if (!file.resize(qint64(1) << 30))
            return false;
    }
    // chmod() is not subject to the umask, so the file gets exactly the mode its kind names,
    // whoever runs the test.
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0)
        return false;
    // After the content is written, since writing renews the time. A minute is enough for a "new"
    // file made in the same test to count as the newer one.
    if (kind == QLatin1String("old") && !setModified(path, QDateTime::currentDateTime().addSecs(-60)))
        return false;
    // The lock lives in the caller's list and lasts as long as that list. It is held by pointer
    // because a HeldLock can be neither copied nor moved when the vector grows.
    if (held) {
        locks.push_back(std::make_unique<HeldLock>(path));
        return locks.back()->held();
    }
    return true;
}

// The files of a table row, "name=kind", made in folder.
bool makeFiles(const QString &folder, const QStringList &files, std::vector<std::unique_ptr<HeldLock>> &locks)
{
    // "state/virlan=old" splits at the '=' into the path "state/virlan" and the kind "old". The
    // folders above the file are made first, and the first failure ends the work.
    for (const QString &file : files) {
        const QString path = folder + QLatin1Char('/') + file.section(QLatin1Char('='), 0, 0);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !makeKind(path, file.section(QLatin1Char('='), 1), locks))
            return false;
    }
    // Needed when the list is empty or its files lie elsewhere: the folder exists after a
    // successful call in any case.
    if (!QDir().mkpath(folder))
        return false;
    return true;
}


// The window's unsaved work with scripted answers, and what it did.
struct Work
{
    GraphState state;
    // The runner's callback drops both of its texts, so nothing the runner says reaches the
    // reports list.
    OperationRunner runner {[](const QString &, const QString &) {}};
    QList<bool> yesNo; // the answers to the questions, in order; «Нет» when none is left
    SaveChanges saveAnswer = SaveChanges::Cancel;
    QStringList questions;
    QStringList reports; // "message|detail"
    // Borrowed: the work owns the ticker. It stays null until the work asks its window for one,
    // and must not be used once the work is gone.
    FakeTicker *ticker = nullptr;
    // Declared last and so destroyed first, while the state and the runner it was built with, and
    // the lists its callbacks write to, still exist.
    std::unique_ptr<UnsavedWork> work;

    Work()
    {
        // The graph is filled before the work is made, so the work starts with the default graph
        // rather than seeing it arrive as an edit.
        state.replaceEdges(defaultItems());
        UnsavedWork::Window window {
            [this] { return saveAnswer; },
            // The save dialog confirmed, the file saved.
            [this] {
                // Reached through this, since the pointer is still null while the callbacks are
                // being put together. The callback can run only after the constructor has set it.
                work->remember();
                return true;
            },
            [this](const QString &question) {
                // The question is noted even when no answer is left. The test for an empty list
                // must come first, because takeFirst() needs an element.
                questions << question;
                return !yesNo.isEmpty() && yesNo.takeFirst();
            },
            [] {},
            [] {},
            [this](const QString &message, const QString &detail) { reports << message + '|' + detail; },
            [this] {
                auto made = std::make_unique<FakeTicker>();
                // The plain pointer is taken before the move, which leaves made null.
                ticker = made.get();
                return std::unique_ptr<Ticker>(std::move(made));
            }};
        work = std::make_unique<UnsavedWork>(state, runner, std::move(window), nullptr);
    }
};

// A session manager that answers as scripted and writes down what it was asked.
class FakeManager : public RecoverySession::Manager
{
public:
    bool allows = true;
    QStringList calls;
    // Runs while the program waits for leave to ask.
    std::function<void()> whileWaiting;

    // The call is noted first, then the hook runs, and only then is the answer given. Whatever the
    // hook changes has thus already happened when the session learns whether it may ask.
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

// Qt Test runs the private slots in the order of their declaration and calls each test once for
// every row of its _data slot. Tests that use the program's recovery folder point XDG_STATE_HOME
// at a temporary folder first, so that the recovery file of whoever runs them is not touched. The
// checks return from the function on failure, which is why settings, locks and folders are held by
// objects that undo them on leaving.
class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void folder_data();
    void folder();
    void keepWritesTheSavedFormForTheUserAlone();
    void keepReplacesTheProcessesOwnFile();
    void keepWritesNothingForAnEmptyGraph();
    void keepSaysWhyNoFileCanBeMade_data();
    void keepSaysWhyNoFileCanBeMade();
    void pendingOffersTheNewestFile_data();
    void pendingOffersTheNewestFile();
    void pendingTidiesWhatAWriteLeft_data();
    void pendingTidiesWhatAWriteLeft();
    void takeReadsAndRemovesTheFile_data();
    void takeReadsAndRemovesTheFile();
    void discardRemovesTheFile();
    void startReportsAndPutsAsideWhatCannotBeRead_data();
    void startReportsAndPutsAsideWhatCannotBeRead();
    void copyFollowsTheEditList();
    void copyGoesWithTheAnswerToTheQuestion_data();
    void copyGoesWithTheAnswerToTheQuestion();
    void copyOutlivesTheProgram_data();
    void copyOutlivesTheProgram();
    void signalKeepsTheUnsavedGraph_data();
    void signalKeepsTheUnsavedGraph();
    void sessionEnd_data();
    void sessionEnd();
    void sessionSettledOnlyForTheSameGraph();
};

void TestRecovery::folder_data()
{
    // A byte array and not a string, because Environment tells an unset variable from an empty one
    // by whether the array is null.
    QTest::addColumn<QByteArray>("stateHome"); // null: unset
    QTest::addColumn<QString>("folder");

    QTest::newRow("XDG_STATE_HOME set") << QByteArray("/srv/state") << "/srv/state/virlan";
    QTest::newRow("XDG_STATE_HOME with a trailing slash") << QByteArray("/srv/state/") << "/srv/state/virlan";
    QTest::newRow("unset: under the home folder") << QByteArray() << "/home/learner/.local/state/virlan";
    QTest::newRow("empty: under the home folder") << QByteArray("") << "/home/learner/.local/state/virlan";
    // The XDG base directory rules require an absolute path and have a relative one ignored, so
    // this row gives the same folder as an unset variable.
    QTest::newRow("relative: ignored") << QByteArray("state") << "/home/learner/.local/state/virlan";
}

void TestRecovery::folder()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, folder);

    // HOME is fixed as well, or the three rows that fall back to it would depend on the account
    // running the test. Only the path is worked out here, so these folders need not exist.
    const Environment home("HOME", "/home/learner");
    const Environment state("XDG_STATE_HOME", stateHome);
    QCOMPARE(recovery::folder(), folder);
}

void TestRecovery::keepWritesTheSavedFormForTheUserAlone()
{
    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
    // Under this common mask a file made without care would get 0644 and a folder 0755. The 600
    // and 700 expected below therefore show that the modes are asked for explicitly.
    const Umask mask(022);

    const QString path = recovery::keep(defaultItems());

    QCOMPARE(path, dir.filePath("state/virlan/recovered.txt"));
    QCOMPARE(readRaw(path), defaultFileBytes());
    QCOMPARE(modeOf(path), QStringLiteral("600"));
    // Both folders were missing: each is made for the user alone.
    QCOMPARE(modeOf(dir.filePath("state")), QStringLiteral("700"));
    QCOMPARE(modeOf(dir.filePath("state/virlan")), QStringLiteral("700"));
    // Hidden names are listed too, so this also shows that the write left no temporary file
    // behind.
    QCOMPARE(entriesOf(dir.filePath("state/virlan")), QStringList{"recovered.txt"});
}

void TestRecovery::keepReplacesTheProcessesOwnFile()
{
    // Another window's file is there already: this process claims the next
    // name, and then writes over its own file only.
    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    const QString folder = dir.filePath("virlan");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeRaw(folder + "/recovered.txt", bytes("9 9")));

    // The plain name is taken, so the first free number is claimed, and numbering starts at 2.
    const QString first = recovery::keep({"0;1"});
    QCOMPARE(first, folder + "/recovered-2.txt");
    // The same path comes back: a later call does not claim "recovered-3.txt" but replaces the
    // whole content of the file this process already has.
    QCOMPARE(recovery::keep({"2;3", "4;5"}), first);
    // The saved form: a blank between the numbers of a pair, CR LF between pairs, and no line
    // break after the last one.
    QCOMPARE(readRaw(first), bytes("2 3\r\n4 5"));
    QCOMPARE(modeOf(first), QStringLiteral("600"));
    QCOMPARE(entriesOf(folder), (QStringList{"recovered-2.txt", "recovered.txt"}));
    QCOMPARE(readRaw(folder + "/recovered.txt"), bytes("9 9"));

    // Taken away meanwhile (another start took it): a new one is claimed.
    QVERIFY(QFile::remove(first));
    // The name became free when the file was removed, so the new claim ends at the same path.
    QCOMPARE(recovery::keep({"6;7"}), first);
    QCOMPARE(readRaw(first), bytes("6 7"));

    // An empty graph, or a drop: the process's own file goes, the other stays.
    QCOMPARE(recovery::keep({}), QString());
    QCOMPARE(entriesOf(folder), QStringList{"recovered.txt"});
    // Written once more so that drop() has a file to remove.
    QCOMPARE(recovery::keep({"6;7"}), first);
    recovery::drop();
    QCOMPARE(entriesOf(folder), QStringList{"recovered.txt"});
}

void TestRecovery::keepWritesNothingForAnEmptyGraph()
{
    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));

    // An empty graph is turned away before anything is made: the check below finds not even the
    // state folder.
    QCOMPARE(recovery::keep({}), QString());
    QVERIFY(!QFileInfo::exists(dir.filePath("state")));
}

void TestRecovery::keepSaysWhyNoFileCanBeMade_data()
{
    // The state folder, relative to a fresh folder unless absolute; what is
    // made in that fresh folder first ("name=kind"); the failure, %1 the fresh
    // folder.
    QTest::addColumn<QString>("stateHome");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("asRoot"); // the row means something for root too

    QTest::newRow("the state folder is a plain file")
        << "plain" << QStringList{"plain=old"} << "3|Invalid filename|Это файл, а не папка: %1/plain" << true;
    // The wanted folder is plain/state/virlan, but the failure names the part of the path that
    // stands in the way, %1/plain.
    QTest::newRow("a plain file further up") << "plain/state" << QStringList{"plain=old"}
                                             << "3|Invalid filename|Это файл, а не папка: %1/plain" << true;
    QTest::newRow("the program's folder in it is a plain file")
        << "state" << QStringList{"state/virlan=old"} << "3|Invalid filename|Это файл, а не папка: %1/state/virlan"
        << true;
    // The link leads to a file, so it cannot serve as a folder, and it is reported by its own path
    // rather than by that of its target.
    QTest::newRow("a link to a file where a folder should be")
        << "state" << QStringList{"state/virlan=link"}
        << "3|Invalid filename|Это файл, а не папка: %1/state/virlan" << true;
    QTest::newRow("a kernel's folder under /proc") << "/proc/self" << QStringList()
        << "5|File access denied|Это папка ядра системы, в ней нельзя создавать файлы и папки: /proc/self" << true;
    QTest::newRow("a kernel's folder under /sys") << "/sys/kernel" << QStringList()
        << "5|File access denied|Это папка ядра системы, в ней нельзя создавать файлы и папки: /sys/kernel" << true;
    // The folder "locked" loses its write permission in the test. Root is not bound by that, hence
    // the false at the end, which skips the row for root.
    QTest::newRow("a folder the user may not write in")
        << "locked/state" << QStringList{"locked=folder"}
        << "5|File access denied|Нет права создавать файлы и папки в папке: %1/locked" << false;
}

void TestRecovery::keepSaysWhyNoFileCanBeMade()
{
    QFETCH(QString, stateHome);
    QFETCH(QStringList, made);
    QFETCH(QString, failure);
    QFETCH(bool, asRoot);

    if (!asRoot && ::geteuid() == 0)
        QSKIP("root may write in any folder");
    QTemporaryDir dir;
    std::vector<std::unique_ptr<HeldLock>> locks;
    QVERIFY(makeFiles(dir.path(), made, locks));
    // Read and execute only: the folder can be listed and entered, but nothing can be made in it.
    // It stays empty, and removing it at the end needs write permission only in its parent.
    if (made.contains("locked=folder"))
        QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const Environment state("XDG_STATE_HOME",
                            QFile::encodeName(stateHome.startsWith('/') ? stateHome : dir.filePath(stateHome)));

    // The graph is not empty, so keep() has to try to write. The rows under /proc and /sys hold no
    // %1 and pass through replace() unchanged.
    QCOMPARE(failureOf([] { recovery::keep(defaultItems()); }), QString(failure).replace("%1", dir.path()));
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
    // The numbers are compared as numbers, 10 above 2, with the plain name lowest. Compared as
    // text, "recovered.txt" would come last and "recovered-10.txt" first.
    QTest::newRow("written at the same moment: the higher number")
        << QStringList{"recovered.txt:5", "recovered-2.txt:5", "recovered-10.txt:5"} << "recovered-10.txt"
        << QStringList{"recovered-10.txt", "recovered-2.txt", "recovered.txt"};
    // The empty file is the newer one here, so age alone would have picked it. It is passed over
    // and removed, and the older graph is offered.
    QTest::newRow("an empty file is a write ended half way: removed")
        << QStringList{"recovered.txt:60", "recovered-2.txt!:5"} << "recovered.txt" << QStringList{"recovered.txt"};
    // Near misses: a wrong ending, a hidden name with four characters at its end, the number 0,
    // and a letter for a number. They are neither offered nor removed.
    QTest::newRow("other names are not offered")
        << QStringList{"notes.txt:5", "recovered.txt.bak:5", ".recovered.txt.Ab12:5", "recovered-0.txt:5",
                       "recovered-x.txt:5"}
        << "" << QStringList{".recovered.txt.Ab12", "notes.txt", "recovered-0.txt", "recovered-x.txt",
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
    // The row without files leaves the folder unmade, so pending() is also tried on a folder that
    // does not exist.
    if (!files.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir("virlan"));
    // Taken once for all files: reading the clock for each would give two files marked ":5"
    // slightly different times and spoil the row for equal ones.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString &file : files) {
        // "recovered-2.txt!:5" gives the name "recovered-2.txt!" and the age 5. The '!' only marks
        // the file as empty and is taken off before the path is built.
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
    // A byte order mark, mixed separators and a plain LF are all accepted. The literal is split
    // after \xBF because the '1' that follows is a hexadecimal digit and would be read as part of
    // the escape.
    QTest::newRow("read by the load's rules") << bytes("\xEF\xBB\xBF" "1;2, 3 4\n") << "no failure"
                                              << QStringList{"1;2", "3;4"} << false;
    // The first line is good and the second is not: no pair is handed over, not even 1;2, and the
    // file is still there afterwards.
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

    // Stays empty when take() throws, as the assignment is then never reached. The malformed row
    // relies on this for its empty list of items.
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
    // Looking does not consume: pending() only names the file, and it stays until it is taken or
    // discarded.
    QCOMPARE(recovery::pending(), path);

    recovery::discard(path);
    QCOMPARE(recovery::pending(), QString());
    QCOMPARE(entriesOf(dir.filePath("virlan")), QStringList());
}

void TestRecovery::pendingTidiesWhatAWriteLeft_data()
{
    // The folder's files as "name=kind" (see makeKind); the file offered and
    // its bytes; the folder's entries afterwards.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("left");

    // The older file and the leftover hold different graphs, so the bytes compared at the end show
    // which of the two survived.
    const QByteArray older = bytes("1 2");
    const QByteArray whole = bytes("3 4");
    // A leftover's name is a dot, the name of the file it was meant for, another dot and six
    // characters. The file's own name can be read from it, which says whose place to take.
    QTest::newRow("a leftover that holds a whole graph takes its file's place")
        << QStringList{"recovered.txt=old", ".recovered.txt.Ab12Cd=new"} << "recovered.txt" << whole
        << QStringList{"recovered.txt"};
    QTest::newRow("a whole leftover of a file claimed and never written")
        << QStringList{"recovered.txt=empty", ".recovered.txt.Ab12Cd=new"} << "recovered.txt" << whole
        << QStringList{"recovered.txt"};
    QTest::newRow("a whole leftover alone") << QStringList{".recovered-2.txt.Ab12Cd=new"} << "recovered-2.txt"
                                            << whole << QStringList{"recovered-2.txt"};
    QTest::newRow("a leftover not yet synced is removed")
        << QStringList{"recovered.txt=old", ".recovered.txt.Ab12Cd=writing"} << "recovered.txt" << older
        << QStringList{"recovered.txt"};
    // "3 4" and then a lone "5": the last pair lacks its second number, so the leftover cannot be
    // a whole graph and the older file stays the one offered.
    QTest::newRow("a truncated leftover is removed")
        << QStringList{"recovered.txt=old", ".recovered.txt.Ab12Cd=cut"} << "recovered.txt" << older
        << QStringList{"recovered.txt"};
    QTest::newRow("a leftover of random bytes is removed") << QStringList{".recovered.txt.Ab12Cd=random"} << ""
                                                           << QByteArray() << QStringList();
    QTest::newRow("a 1 GB sparse leftover is removed unread") << QStringList{".recovered.txt.Ab12Cd=sparse"} << ""
                                                             << QByteArray() << QStringList();
    QTest::newRow("an empty leftover and an empty file are removed")
        << QStringList{"recovered.txt=empty", ".recovered.txt.Ab12Cd=empty"} << "" << QByteArray() << QStringList();
    QTest::newRow("what a running window writes is left alone")
        << QStringList{"recovered.txt=held-empty", ".recovered.txt.Ab12Cd=held-writing", "recovered-2.txt=held"}
        << "" << QByteArray() << QStringList{".recovered.txt.Ab12Cd", "recovered-2.txt", "recovered.txt"};
    // The locked file must not be replaced, yet the graph in the leftover must not be lost either,
    // so it is moved to the first free number.
    QTest::newRow("a whole leftover whose file a running window holds takes a free name")
        << QStringList{"recovered.txt=held", ".recovered.txt.Ab12Cd=new"} << "recovered-2.txt" << whole
        << QStringList{"recovered-2.txt", "recovered.txt"};
    // Three, four and seven characters at the end instead of six, another file's name, and a
    // folder whose name does fit. None of them counts as a leftover, so nothing is offered and
    // nothing removed.
    QTest::newRow("other hidden names stay")
        << QStringList{".recovered.txt.bak=new", ".recovered.txt.Ab12=new", ".recovered.txt.Ab12Cd7=new",
                       ".notes.txt.Ab12Cd=new", ".recovered.txt.Ab12Cd=folder"}
        << "" << QByteArray()
        << QStringList{".notes.txt.Ab12Cd", ".recovered.txt.Ab12", ".recovered.txt.Ab12Cd", ".recovered.txt.Ab12Cd7",
                       ".recovered.txt.bak"};
}

void TestRecovery::pendingTidiesWhatAWriteLeft()
{
    QFETCH(QStringList, files);
    QFETCH(QString, offered);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, left);

    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    const QString folder = dir.filePath("virlan");
    // Lives to the end of the test. If the locks were let go before pending() looked, the held
    // files would count as abandoned ones.
    std::vector<std::unique_ptr<HeldLock>> locks;
    QVERIFY(makeFiles(folder, files, locks));

    const QString found = recovery::pending();
    QCOMPARE(found, offered.isEmpty() ? QString() : folder + '/' + offered);
    if (!offered.isEmpty())
        QCOMPARE(readRaw(found), content);
    QCOMPARE(entriesOf(folder), left);
}

void TestRecovery::startReportsAndPutsAsideWhatCannotBeRead_data()
{
    // The folder's files as "name=kind" (see makeKind); the answer to the
    // offer; how many offers were made; for each report, where the file went
    // and how its detail starts (%1 the folder); the graph afterwards; the
    // folder's entries afterwards.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("asides");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QStringList>("left");

    const QStringList none;
    const QStringList aside {"unreadable.txt"};
    // Where no offer is expected, the answer in the table is simply not used; those rows give
    // true, so an offer made by mistake would change the graph and be noticed.
    QTest::newRow("a whole graph, taken") << QStringList{"recovered.txt=new"} << true << 1 << none << none
                                          << QStringList{"3;4"} << none;
    QTest::newRow("a whole graph, declined: removed") << QStringList{"recovered.txt=new"} << false << 1 << none
                                                      << none << defaultItems() << none;
    QTest::newRow("a whole leftover of a write ended by SIGKILL, taken")
        << QStringList{"recovered.txt=old", ".recovered.txt.Ab12Cd=new"} << true << 1 << none << none
        << QStringList{"3;4"} << none;
    QTest::newRow("random bytes: said once, put aside") << QStringList{"recovered.txt=random"} << true << 0 << aside
                                                        << QStringList{"Invalid numeric input. "} << defaultItems()
                                                        << aside;
    QTest::newRow("UTF-16") << QStringList{"recovered.txt=utf16"} << true << 0 << aside
                            << QStringList{"Invalid numeric input. Строка 1: «"} << defaultItems() << aside;
    QTest::newRow("a 1 GB sparse file, refused unread")
        << QStringList{"recovered.txt=sparse"} << true << 0 << aside
        << QStringList{"I/O error 27. Файл слишком велик (больше 16 МБ): %1/recovered.txt"} << defaultItems() << aside;
    QTest::newRow("a folder in place of the file")
        << QStringList{"recovered.txt=folder"} << true << 0 << aside
        << QStringList{"File access denied. Это папка, а не файл: %1/recovered.txt"} << defaultItems() << aside;
    QTest::newRow("a link in place of the file, not followed")
        << QStringList{"recovered.txt=link"} << true << 0 << aside
        << QStringList{"File access denied. Это символическая ссылка, а не файл: %1/recovered.txt"} << defaultItems()
        << aside;
    // The unreadable file is the newer one and comes first. Putting it aside does not end the
    // search: the file that is a minute older is still offered.
    QTest::newRow("a bad file and an older good one: the bad said, the good offered")
        << QStringList{"recovered.txt=random", "recovered-2.txt=old"} << true << 1 << aside
        << QStringList{"Invalid numeric input. "} << QStringList{"1;2"} << aside;
    // An earlier file put aside is kept as it was, and the new one gets the next number, again
    // starting at 2.
    QTest::newRow("the place aside taken: the next free one")
        << QStringList{"recovered.txt=utf16", "unreadable.txt=old"} << true << 0 << QStringList{"unreadable-2.txt"}
        << QStringList{"Invalid numeric input. "} << defaultItems() << QStringList{"unreadable-2.txt", "unreadable.txt"};
    // The file can be read but holds no pair, so there is neither a graph to offer nor a failure
    // to report.
    QTest::newRow("separators alone: removed without a word") << QStringList{"recovered.txt=separators"} << true << 0
                                                              << none << none << defaultItems() << none;
}

void TestRecovery::startReportsAndPutsAsideWhatCannotBeRead()
{
    QFETCH(QStringList, files);
    QFETCH(bool, yes);
    QFETCH(int, asked);
    QFETCH(QStringList, asides);
    QFETCH(QStringList, details);
    QFETCH(QStringList, edges);
    QFETCH(QStringList, left);

    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    const QString folder = dir.filePath("virlan");
    std::vector<std::unique_ptr<HeldLock>> locks;
    QVERIFY(makeFiles(folder, files, locks));

    Work start;
    start.yesNo << yes;
    // The result says whether a recovered graph was taken. Work starts with the default graph, so
    // expecting other edges is the same as expecting true.
    QCOMPARE(start.work->offerRecovered(), edges != defaultItems());
    QCOMPARE(start.questions.size(), asked);
    QCOMPARE(start.state.lb.items(), edges);
    // Compared before the loop, which would otherwise ask for reports that are not there.
    QCOMPARE(start.reports.size(), asides.size());
    for (int i = 0; i < asides.size(); ++i) {
        const QString message = start.reports.at(i).section('|', 0, 0);
        // Everything after the first '|', so a '|' inside the detail is not lost.
        const QString detail = start.reports.at(i).section('|', 1);
        QVERIFY2(message.contains(folder + '/' + asides.at(i)), qPrintable(message));
        QVERIFY2(detail.startsWith(QString(details.at(i)).replace("%1", folder)), qPrintable(detail));
    }
    QCOMPARE(entriesOf(folder), left);

    // The next start says and offers nothing.
    Work next;
    // This Work has no scripted answer, and the first has already taken, removed or put aside what
    // it found. A file left in place would be reported again here.
    QVERIFY(!next.work->offerRecovered());
    QCOMPARE(next.questions, QStringList());
    QCOMPARE(next.reports, QStringList());
}

void TestRecovery::copyFollowsTheEditList()
{
    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    const QString folder = dir.filePath("virlan");
    const QString file = folder + "/recovered.txt";
    GraphState s;
    s.replaceEdges(defaultItems());
    // Handed over to the copy just below and used through this pointer only while the copy lives.
    // Firing it by hand ends the period at once, without a real wait.
    auto *ticker = new FakeTicker;
    // The second argument is the graph taken as saved, against which later changes are compared.
    RecoveryCopy copy(s.lb, s.lb.items(), std::unique_ptr<Ticker>(ticker));

    // A mark is no change of the graph.
    s.lb.setMark(0, MarkKind::Read);
    QVERIFY(!ticker->isActive());

    // The changes of one period are written together, within its end.
    s.addEdge("7;9");
    QVERIFY(ticker->isActive());
    QCOMPARE(ticker->interval(), RecoveryCopy::DelayMs);
    QVERIFY(ticker->interval() <= 1000);
    s.addEdge("8;9");
    ticker->fire();
    QVERIFY(!ticker->isActive());
    // The file need not be written when fire() returns, so the test waits until the copy is idle.
    // The macro lets the event loop run meanwhile, and the minute is only an upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(!copy.isBusy(), 60000);
    QCOMPARE(readRaw(file), compose(defaultItems() + QStringList{"7;9", "8;9"}));
    QCOMPARE(modeOf(file), QStringLiteral("600"));
    QCOMPARE(entriesOf(folder), QStringList{"recovered.txt"});

    // Back to the saved graph, in another order: the file goes.
    QStringList reordered = defaultItems();
    std::reverse(reordered.begin(), reordered.end());
    s.replaceEdges(reordered);
    ticker->fire();
    QTRY_VERIFY_WITH_TIMEOUT(!copy.isBusy(), 60000);
    // The edges are compared without regard to their order: the reversed list equals the saved
    // graph, so there is nothing to keep and the earlier file is removed.
    QCOMPARE(entriesOf(folder), QStringList());

    // Given up: gone at once, and back with the next change.
    s.addEdge("1;1");
    ticker->fire();
    QTRY_VERIFY_WITH_TIMEOUT(!copy.isBusy(), 60000);
    QVERIFY(QFileInfo::exists(file));
    // Leaves a change waiting, so that giveUp() has both a running ticker to stop and a file to
    // remove.
    s.addEdge("1;3");
    copy.giveUp();
    QVERIFY(!ticker->isActive());
    QVERIFY(!QFileInfo::exists(file));
    // Selects the "1;3" just added, since deleteSelectedEdge() works on the selected item.
    s.lb.setItemIndex(s.lb.Count() - 1);
    QVERIFY(s.deleteSelectedEdge());
    ticker->fire();
    QTRY_VERIFY_WITH_TIMEOUT(!copy.isBusy(), 60000);
    // The graph is again the one whose file giveUp() removed, and it is written all the same:
    // giving up does not make a graph count as saved.
    QCOMPARE(readRaw(file), compose(reordered + QStringList{"1;1"}));

    // Saved: gone at once, and the saved graph is the one compared with.
    copy.remember();
    QVERIFY(!QFileInfo::exists(file));
    // The same edges as at remember(), with "1;1" moved to the front. The default graph has no
    // such edge, so the file stays away only if the comparison uses the graph saved last.
    s.replaceEdges(QStringList{"1;1"} + reordered);
    ticker->fire();
    QTRY_VERIFY_WITH_TIMEOUT(!copy.isBusy(), 60000);
    QCOMPARE(entriesOf(folder), QStringList());
}

void TestRecovery::copyGoesWithTheAnswerToTheQuestion_data()
{
    QTest::addColumn<SaveChanges>("answer");
    QTest::addColumn<bool>("mayGo");
    QTest::addColumn<bool>("kept");

    QTest::newRow("«Нет»: the graph given up, the copy too") << SaveChanges::Discard << true << false;
    QTest::newRow("«Да»: saved, no copy is needed") << SaveChanges::Save << true << false;
    QTest::newRow("«Отмена»: the graph stays, and its copy") << SaveChanges::Cancel << false << true;
}

void TestRecovery::copyGoesWithTheAnswerToTheQuestion()
{
    QFETCH(SaveChanges, answer);
    QFETCH(bool, mayGo);
    QFETCH(bool, kept);

    QTemporaryDir dir;
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    const QString file = dir.filePath("virlan/recovered.txt");
    Work w;
    QVERIFY(!w.work->offerRecovered());
    // Checked before the pointer is used: it is set only when the work has asked its window for a
    // ticker.
    QVERIFY(w.ticker);
    w.state.addEdge("7;9");
    w.ticker->fire();
    QTRY_VERIFY_WITH_TIMEOUT(!w.work->copy()->isBusy(), 60000);
    QCOMPARE(readRaw(file), compose(defaultItems() + QStringList{"7;9"}));

    // The answer is given by the window's callback inside mayDiscard(). For «Да» the save callback
    // runs as well, and it tells the work that the graph is saved.
    w.saveAnswer = answer;
    // Right after the answer the program may end: the file is gone already.
    QCOMPARE(w.work->mayDiscard(), mayGo);
    // Looked at without waiting, unlike the write above: the file must be gone by the time
    // mayDiscard() returns.
    QCOMPARE(QFileInfo::exists(file), kept);
}

void TestRecovery::copyOutlivesTheProgram_data()
{
    // The child's commands; then how it ends: "kill" (SIGKILL once the copy
    // holds the graph), "term and kill" (SIGTERM, and SIGKILL as soon as a
    // hidden file shows that a write has begun); the graphs the recovery file
    // may hold afterwards (none: no file).
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QList<QByteArray>>("kept");

    const QByteArray edited = compose(defaultItems() + QStringList{"7;9"});
    QTest::newRow("SIGKILL after an edit") << QStringList{"add 7;9"} << "kill" << QList<QByteArray>{edited};
    QTest::newRow("SIGKILL after an edit saved: nothing kept")
        << QStringList{"add 7;9", "save"} << "kill" << QList<QByteArray>();
    const QStringList million = manyItems(1000000);
    // A graph this large keeps the write going long enough for SIGKILL to land in it. Either the
    // earlier graph or the new one may then be found, but not a part of one.
    QTest::newRow("a million edges, SIGKILL during the write that SIGTERM began")
        << QStringList{"edges 1000000", "add 1;2"} << "term and kill"
        << QList<QByteArray>{compose(million), compose(million + QStringList{"1;2"})};
}

void TestRecovery::copyOutlivesTheProgram()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, end);
    QFETCH(QList<QByteArray>, kept);

    QTemporaryDir dir;
    // Set before the child starts, because the child inherits this process's environment and so
    // uses the same folder.
    const Environment state("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    const QString folder = dir.filePath("virlan");
    const QString file = folder + "/recovered.txt";
    QProcess child;
    child.start(QStringLiteral(VIRLAN_RECOVERY_COPY_CHILD), QStringList());
    QVERIFY(child.waitForStarted());
    // Waits in steps of a second for at most a minute, and stops early if the child ends. Without
    // a full line the comparison that follows fails instead of hanging.
    const auto readLine = [&child]() -> QByteArray {
        QElapsedTimer waited;
        waited.start();
        while (!child.canReadLine() && waited.elapsed() < 60000 && child.state() == QProcess::Running)
            child.waitForReadyRead(1000);
        return child.readLine();
    };
    QCOMPARE(readLine(), QByteArray("ready\n"));

    const auto hiddenFiles = [&folder] {
        return QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System);
    };
    for (int i = 0; i < commands.size(); ++i) {
        // The first graph of two is kept before the second comes.
        if (i > 0 && end == "term and kill") {
            // The file must hold the first graph before the second is sent, or the test would not
            // show that an interrupted write leaves the earlier graph whole. If the minute runs
            // out, the comparison after the loop fails.
            QElapsedTimer waited;
            waited.start();
            while (readRaw(file) != kept.first() && waited.elapsed() < 60000)
                QThread::msleep(20);
            QCOMPARE(readRaw(file), kept.first());
        }
        child.write(commands.at(i).toLatin1() + '\n');
        // The child answers when it has carried out the command. The copy may be written later,
        // which is why the file is waited for separately.
        QCOMPARE(readLine(), QByteArray("done\n"));
    }

    if (end == "kill") {
        // Kept within the copy's delay; a saved graph never is.
        if (!kept.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(readRaw(file), kept.first(), 60000);
        QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
    } else {
        QCOMPARE(::kill(pid_t(child.processId()), SIGTERM), 0);
        QElapsedTimer waited;
        waited.start();
        // Looks about once a millisecond for the hidden file that shows the write has begun. The
        // child may also finish first, so the result of the SIGKILL that follows is not checked.
        while (hiddenFiles().isEmpty() && child.state() == QProcess::Running && waited.elapsed() < 60000)
            child.waitForFinished(1);
        ::kill(pid_t(child.processId()), SIGKILL);
    }
    QVERIFY(child.waitForFinished(60000));
    // On Unix this means ended by a signal, which holds whether SIGTERM or SIGKILL got there
    // first.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The next start: one whole graph, and nothing else left.
    const QString offered = recovery::pending();
    if (kept.isEmpty()) {
        QCOMPARE(offered, QString());
        QCOMPARE(entriesOf(folder), QStringList());
        return;
    }
    QCOMPARE(offered, file);
    // On failure only the size is printed: the content may run to a million lines.
    QVERIFY2(kept.contains(readRaw(file)), qPrintable(QString::number(readRaw(file).size())));
    QCOMPARE(entriesOf(folder), QStringList{"recovered.txt"});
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
    // The child is told that its graph is saved. The null array at the end stands for no file at
    // all.
    QTest::newRow("SIGTERM with the graph saved: nothing written") << QStringList{"--saved", "0;2"} << term << true
                                                                    << SIGTERM << QByteArray();
    QTest::newRow("SIGTERM with an empty graph: nothing to keep") << QStringList() << term << true << SIGTERM
                                                                   << QByteArray();
    QTest::newRow("SIGTERM twice: one file") << QStringList{"3;4"} << QList<int>{SIGTERM, SIGTERM} << true
                                             << SIGTERM << bytes("3 4");
    // SIGHUP goes first and must have no effect, so the end has to come from SIGTERM. Had SIGHUP
    // been caught, the child would have ended by the wrong signal.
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
    // Stops at a full line, or when waitForReadyRead() fails because the child ended or its
    // default wait ran out. The comparison below then fails.
    while (!child.canReadLine() && child.waitForReadyRead()) {
    }
    QCOMPARE(child.readLine(), QByteArray("ready\n"));
    QVERIFY(catches(child.processId(), SIGTERM));
    // SIGTERM was just found in the same status, so a false here means that SIGHUP has no handler
    // and not that the process could not be read.
    QCOMPARE(catches(child.processId(), SIGHUP), hupCaught);

    for (const int signal : sent)
        QCOMPARE(::kill(pid_t(child.processId()), signal), 0);
    QVERIFY(child.waitForFinished());
    // Ended by the signal itself, as without the guard.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // After such an end QProcess on Unix gives the number of the signal as the exit code.
    QCOMPARE(child.exitCode(), endedBy);

    const QString folder = dir.filePath("virlan");
    // A null array, not merely an empty one, means that nothing is to be kept. In that case
    // neither the folder nor a word on the error output may appear.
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
    // Reads the pairs and puts them back into the saved form. Equal bytes show that no edge was
    // lost, added or moved on the way.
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
    // The leave to ask is handed back before the logout is called off; the list compares the order
    // as well as the calls.
    QTest::newRow("asked, user stays: the logout is called off")
        << false << true << "no" << "stay" << QStringList{"allows?", "release", "cancel"} << true << false << false;
    QTest::newRow("asked, user discards") << false << true << "no" << "discard" << asked << true << false << true;
    // Not settled, unlike after a discard: once saved there is no unsaved graph that an answer
    // could settle.
    QTest::newRow("asked, user saves") << false << true << "no" << "save" << asked << true << false << false;
    // No "release" here, since no leave was given that could be handed back.
    QTest::newRow("no leave to ask: the graph is kept")
        << false << false << "no" << "stay" << QStringList{"allows?"} << false << true << true;
    QTest::newRow("an operation under way: kept without asking, the session ends")
        << false << true << "yes" << "stay" << QStringList() << false << true << true;
    QTest::newRow("an operation under way, graph saved: nothing at all")
        << true << true << "yes" << "stay" << QStringList() << false << false << false;
    // The leave was given but is of no use by then: it is handed back without a question, and the
    // graph is kept as in the row with an operation already under way.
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
    // The three callbacks in order: the unsaved edges, or nothing when the graph is saved; the
    // question, true when the session may go on ending; whether an operation is under way. The
    // return type is spelled out because the two returns differ in type.
    RecoverySession session({[&]() -> std::optional<QStringList> {
                                 if (saved)
                                     return std::nullopt;
                                 return defaultItems();
                             },
                             [&] {
                                 wasAsked = true;
                                 // Saving changes what the first callback returns from now on, as
                                 // a real save would.
                                 if (answer == "save")
                                     saved = true;
                                 return answer != "stay";
                             },
                             [&] { return busy == "yes"; }});
    FakeManager manager;
    manager.allows = allows;
    // Turns busy on inside allowsInteraction(), after the session has begun. A session that looked
    // for an operation only at the start would go on to ask.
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
    // The last callback is left empty: the session has to work without being told about
    // operations.
    RecoverySession session({[&]() -> std::optional<QStringList> { return edges; }, [&] { return leave; }, {}});
    FakeManager manager;
    session.commitData(manager);
    QVERIFY(session.settled());
    QCOMPARE(session.edgesToKeep(), std::nullopt); // a signal now keeps nothing

    edges << "1;2";
    // The answer was given for the graph with "0;1" alone and does not cover the one with two
    // edges.
    QVERIFY(!session.settled());
    QCOMPARE(session.edgesToKeep(), std::optional<QStringList>(edges));
    edges.removeLast();
    // Settled again without a new question: what counts is whether the edges equal those the
    // answer was given for, not whether they changed in between.
    QVERIFY(session.settled());

    // The next end of the session asks anew; staying settles nothing.
    leave = false;
    session.commitData(manager);
    // The edges are again those of the first answer, so only the new answer can have undone it.
    QVERIFY(!session.settled());
}

// Runs with a QCoreApplication, so no display is needed, while the waits above still have an event
// loop.
QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
