// Edge list files on disk: the file name rule, the codes and messages of
// failed system calls, and real files read and written.
#include "edge_list_samples.h"
#include "raw_files.h"
#include "editing/edge_file.h"
#include "views/failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using edgefile::VertexPair;

namespace {

// The descriptor number the next open would get; unchanged after a call means
// the call left no file open.
int lowestFreeDescriptor()
{
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    return fd;
}

// While alive, this process cannot open one more file.
class NoFileHandlesLeft
{
public:
    NoFileHandlesLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFreeDescriptor());
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFileHandlesLeft() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    NoFileHandlesLeft(const NoFileHandlesLeft &) = delete;
    NoFileHandlesLeft &operator=(const NoFileHandlesLeft &) = delete;

private:
    rlimit m_saved {};
};

} // namespace

class TestEdgeFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void withTxtExtension_data();
    void withTxtExtension();

    void codeForErrno_data();
    void codeForErrno();
    void failureMessages_data();
    void failureMessages();
    void otherFailuresKeepTheirNumber();

    void savedFileHoldsTheComposedBytes();
    void loadsTheDefaultGraphFixture();
    void saveReplacesALongerFile();
    void loadFile_data();
    void loadFile();
    void loadFailures_data();
    void loadFailures();
    void saveFailures_data();
    void saveFailures();
    void refusedAccess();

private:
    QString pathFor(const QString &where) const;

    QTemporaryDir m_dir;
};

void TestEdgeFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeRaw(m_dir.filePath("plain.txt"), "1 2"));
    QVERIFY(QDir(m_dir.path()).mkdir("folder"));
}

// Paths by the situation they put a file call in.
QString TestEdgeFile::pathFor(const QString &where) const
{
    if (where == "missing file")
        return m_dir.filePath("absent.txt");
    if (where == "missing folder")
        return m_dir.filePath("no-such-folder/absent.txt");
    if (where == "path through a file")
        return m_dir.filePath("plain.txt/absent.txt");
    if (where == "folder")
        return m_dir.filePath("folder");
    if (where == "relative missing file")
        return QStringLiteral("no-such-file-in-the-working-folder.txt");
    if (where == "new file")
        return m_dir.filePath("new.txt");
    if (where == "existing file")
        return m_dir.filePath("plain.txt");
    return where;
}

void TestEdgeFile::withTxtExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");

    QTest::newRow("no extension") << "graph" << "graph.txt";
    QTest::newRow("already .txt") << "graph.txt" << "graph.txt";
    QTest::newRow("uppercase .TXT is not .txt") << "graph.TXT" << "graph.TXT.txt";
    QTest::newRow(".txt not at the end") << "graph.txt.bak" << "graph.txt.bak.txt";
    QTest::newRow("one character") << "a" << "a.txt";
    QTest::newRow("exactly .txt") << ".txt" << ".txt";
    QTest::newRow("shorter than four characters ending in txt") << "txt" << "txt.txt";
    QTest::newRow("ends in txt without the dot") << "graphtxt" << "graphtxt.txt";
    QTest::newRow("folder path kept") << "/tmp/dir.txt/graph" << "/tmp/dir.txt/graph.txt";
    QTest::newRow("empty name") << "" << ".txt";
}

void TestEdgeFile::withTxtExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);

    QCOMPARE(edgefile::withTxtExtension(name), saved);
}

void TestEdgeFile::codeForErrno_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("code");

    QTest::newRow("ENOENT, folder exists: file not found") << ENOENT << "missing file" << 2;
    QTest::newRow("ENOENT, relative name in the working folder") << ENOENT << "relative missing file" << 2;
    QTest::newRow("ENOENT, folder missing: invalid filename") << ENOENT << "missing folder" << 3;
    QTest::newRow("ENOENT, folder is a file: invalid filename") << ENOENT << "path through a file" << 3;
    QTest::newRow("ENOTDIR") << ENOTDIR << "path through a file" << 3;
    QTest::newRow("EMFILE") << EMFILE << "missing file" << 4;
    QTest::newRow("ENFILE") << ENFILE << "missing file" << 4;
    QTest::newRow("EACCES") << EACCES << "existing file" << 5;
    QTest::newRow("EPERM") << EPERM << "existing file" << 5;
    QTest::newRow("EROFS") << EROFS << "existing file" << 5;
    QTest::newRow("EISDIR") << EISDIR << "folder" << 5;
    QTest::newRow("ENOSPC is passed on") << ENOSPC << "existing file" << ENOSPC;
    QTest::newRow("ENAMETOOLONG is passed on") << ENAMETOOLONG << "missing file" << ENAMETOOLONG;
    QTest::newRow("ELOOP is passed on") << ELOOP << "missing file" << ELOOP;
    QTest::newRow("EEXIST is passed on") << EEXIST << "existing file" << EEXIST;
}

void TestEdgeFile::codeForErrno()
{
    QFETCH(int, err);
    QFETCH(QString, where);
    QFETCH(int, code);

    QCOMPARE(edgefile::codeForErrno(err, pathFor(where)), code);
}

void TestEdgeFile::failureMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("2") << 2 << "File not found";
    QTest::newRow("3") << 3 << "Invalid filename";
    QTest::newRow("4") << 4 << "Too many open files";
    QTest::newRow("5") << 5 << "File access denied";
    QTest::newRow("106") << 106 << "Invalid numeric input";
    QTest::newRow("other: 32") << 32 << "I/O error 32";
    QTest::newRow("other: ENOSPC") << ENOSPC << QStringLiteral("I/O error %1").arg(ENOSPC);
}

void TestEdgeFile::failureMessages()
{
    QFETCH(int, code);
    QFETCH(QString, message);

    const InOutError error(code);
    QCOMPARE(error.code(), code);
    QCOMPARE(error.message(), message);
}

void TestEdgeFile::otherFailuresKeepTheirNumber()
{
    // A system error without a message of its own reads "I/O error %d", also
    // when its number equals one of the codes that have one.
    QCOMPARE(InOutError::other(EIO).message(), QStringLiteral("I/O error %1").arg(EIO));
    QCOMPARE(InOutError::other(EIO).code(), EIO);
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        return;
    try {
        edgefile::saveFile(QStringLiteral("/dev/full"), {QStringLiteral("0;2")});
        QFAIL("writing to a full device did not fail");
    } catch (const InOutError &error) {
        QCOMPARE(error.message(), QStringLiteral("I/O error %1").arg(ENOSPC));
    }
}

// ---------------------------------------------------------------- real files

void TestEdgeFile::savedFileHoldsTheComposedBytes()
{
    const QString path = m_dir.filePath("default.txt");
    edgefile::saveFile(path, defaultItems());
    QCOMPARE(readRaw(path), defaultFileBytes());

    // The items of the loaded pairs save back to the very same bytes.
    const QStringList items = edgefile::itemsOf(edgefile::loadFile(path));
    QCOMPARE(items, defaultItems());

    const QString again = m_dir.filePath("again.txt");
    edgefile::saveFile(again, items);
    QCOMPARE(readRaw(again), defaultFileBytes());
}

void TestEdgeFile::loadsTheDefaultGraphFixture()
{
    const QString path = QStringLiteral(VIRLAN_TEST_DATA "/default_graph.txt");
    QCOMPARE(readRaw(path), defaultFileBytes());
    QCOMPARE(pairsText(edgefile::loadFile(path)), QStringLiteral("0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4"));
}

void TestEdgeFile::saveReplacesALongerFile()
{
    const QString path = m_dir.filePath("longer.txt");
    QVERIFY(writeRaw(path, QByteArray(100, '7')));

    edgefile::saveFile(path, {"3;4"});
    QCOMPARE(readRaw(path), bytes("3 4"));

    edgefile::saveFile(path, {});
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(readRaw(path), QByteArray());
    QVERIFY(edgefile::loadFile(path).empty());
}

void TestEdgeFile::loadFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("pairs");

    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("saved form") << defaultFileBytes() << "0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4";
    QTest::newRow("Ctrl-Z, then bytes never read") << bytes("1 2\x1A\xFF\x00 x;y") << "1;2";
    QTest::newRow("trailing line break adds nothing") << bytes("1 2\r\n") << "1;2";
    QString expected;
    const QByteArray big = manyPairsFile(100000, &expected);
    QTest::newRow("larger than one read") << big << expected;
}

void TestEdgeFile::loadFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, pairs);

    const QString path = m_dir.filePath("content.txt");
    QVERIFY(writeRaw(path, content));
    QCOMPARE(pairsText(edgefile::loadFile(path)), pairs);
}

void TestEdgeFile::loadFailures_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QByteArray>("content"); // written to the path first unless null
    QTest::addColumn<bool>("noHandles");
    QTest::addColumn<int>("code");

    QTest::newRow("missing file") << "missing file" << QByteArray() << false << 2;
    QTest::newRow("missing folder") << "missing folder" << QByteArray() << false << 3;
    QTest::newRow("a file used as a folder") << "path through a file" << QByteArray() << false << 3;
    QTest::newRow("a folder given as the file") << "folder" << QByteArray() << false << 5;
    QTest::newRow("no file handles left") << "existing file" << QByteArray() << true << 4;
    QTest::newRow("malformed number") << "new file" << bytes("3;5") << false << 106;
    QTest::newRow("vertex out of range") << "new file" << bytes("0 2\r\n0 10") << false << 106;
    QString ignored;
    QTest::newRow("malformed number after the first read")
        << "new file" << manyPairsFile(100000, &ignored) + " x" << false << 106;
}

void TestEdgeFile::loadFailures()
{
    QFETCH(QString, where);
    QFETCH(QByteArray, content);
    QFETCH(bool, noHandles);
    QFETCH(int, code);

    const QString path = pathFor(where);
    if (!content.isNull())
        QVERIFY(writeRaw(path, content));

    const int freeBefore = lowestFreeDescriptor();
    int thrown = 0;
    try {
        if (noHandles) {
            NoFileHandlesLeft limit;
            edgefile::loadFile(path);
        } else {
            edgefile::loadFile(path);
        }
    } catch (const InOutError &error) {
        thrown = error.code();
    }
    QCOMPARE(thrown, code);
    QCOMPARE(lowestFreeDescriptor(), freeBefore); // nothing left open
}

void TestEdgeFile::saveFailures_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("noHandles");
    QTest::addColumn<int>("code");

    QTest::newRow("missing folder") << "missing folder" << false << 3;
    QTest::newRow("a file used as a folder") << "path through a file" << false << 3;
    QTest::newRow("a folder given as the file") << "folder" << false << 5;
    QTest::newRow("no file handles left") << "existing file" << true << 4;
}

void TestEdgeFile::saveFailures()
{
    QFETCH(QString, where);
    QFETCH(bool, noHandles);
    QFETCH(int, code);

    const QString path = pathFor(where);
    const QByteArray plainBefore = readRaw(pathFor("existing file"));

    const int freeBefore = lowestFreeDescriptor();
    int thrown = 0;
    try {
        if (noHandles) {
            NoFileHandlesLeft limit;
            edgefile::saveFile(path, defaultItems());
        } else {
            edgefile::saveFile(path, defaultItems());
        }
    } catch (const InOutError &error) {
        thrown = error.code();
    }
    QCOMPARE(thrown, code);
    QCOMPARE(lowestFreeDescriptor(), freeBefore);
    QVERIFY(!QFileInfo::exists(pathFor("missing folder")));
    QVERIFY(QFileInfo(pathFor("folder")).isDir());
    QCOMPARE(readRaw(pathFor("existing file")), plainBefore);
}

void TestEdgeFile::refusedAccess()
{
    if (::geteuid() == 0) {
        QTest::qSkip("file permissions do not bind the superuser", __FILE__, __LINE__);
        return;
    }

    const QString path = m_dir.filePath("locked.txt");
    QVERIFY(writeRaw(path, bytes("1 2")));

    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    int thrown = 0;
    try {
        edgefile::saveFile(path, defaultItems());
    } catch (const InOutError &error) {
        thrown = error.code();
    }
    QCOMPARE(thrown, 5);
    QCOMPARE(readRaw(path), bytes("1 2")); // not truncated

    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    thrown = 0;
    try {
        edgefile::loadFile(path);
    } catch (const InOutError &error) {
        thrown = error.code();
    }
    QCOMPARE(thrown, 5);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// What QTEST_APPLESS_MAIN expands to, written out: the macro trips -Wpedantic.
int main(int argc, char **argv)
{
    TestEdgeFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_edge_file.moc"
