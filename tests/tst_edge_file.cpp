// Edge list files on disk: the file name rule, the codes and messages of
// failed system calls, and real files read and written.
#include "edge_list_samples.h"
#include "raw_files.h"
#include "editing/files/edge_file.h"
#include "views/failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <csignal>
#include <memory>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using edgefile::VertexPair;

namespace {

// The descriptor number the next open would get; unchanged after a call means
// the call left no file open.
int lowestFreeDescriptor()
{
    // POSIX hands out the lowest unused descriptor number, so opening and at once closing a file
    // tells which number is free without using it up. With 0 to 4 open the result is 5. If the
    // open itself fails, -1 is returned and there is nothing to close.
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    return fd;
}

// While alive, this process cannot open one more file.
class NoFileHandlesLeft
{
public:
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    NoFileHandlesLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        // The limit is one more than the highest number a new descriptor may get. With 0 to 4 in
        // use the lowest free number is 5, so a limit of 5 leaves no number to give, and the next
        // open fails with EMFILE. Files that are already open keep working.
        lowered.rlim_cur = static_cast<rlim_t>(lowestFreeDescriptor());
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFileHandlesLeft() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    // A copy would put the saved limit back when it dies, while the first object is still meant to
    // hold the limit down.
    NoFileHandlesLeft(const NoFileHandlesLeft &) = delete;
    NoFileHandlesLeft &operator=(const NoFileHandlesLeft &) = delete;

private:
    rlimit m_saved {};
};

// While alive, no file of this process grows beyond limit bytes, and a write
// past the limit fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        // The signal is ignored before the limit is lowered, because the default action of SIGXFSZ
        // ends the process. The word struct is needed here, since sigaction is also the name of
        // the function.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &m_savedAction);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The constructor's steps are undone in reverse: the limit is lifted first and the old signal
    // action comes back after it. The other way round there would be a moment when a write past
    // the limit could end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved {};
    struct sigaction m_savedAction {};
};

// While alive, the process's umask is mask.
class Umask
{
public:
    // The umask can only be read by setting it, so one call both installs the new mask and yields
    // the one to put back. The mask belongs to the whole process, so keep the object's scope down
    // to the call under test.
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_saved;
};

// Everything in a folder, hidden files too, so that a file left behind shows.
QStringList entriesOf(const QString &folder)
{
    // QDir::System is what makes dangling links, pipes and devices appear in the list, and
    // QDir::Hidden adds the dot files. Sorting by name lets two listings be compared directly as
    // lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The permission bits with set-user-ID, set-group-ID and sticky, or -1 if there is nothing at the
// path. Masking drops the file type: 0100640 & 07777 is 0640. Since lstat does not follow links, a
// link gives its own mode and not that of the file it names.
int modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Qt reports the target as an absolute path, so a link holding just "graph.txt" comes back as the
// link's folder plus "/graph.txt". Compare the result with a full path, not with the text the link
// was made from.
QString linkOf(const QString &path)
{
    return QFile::decodeName(QFile::encodeName(QFileInfo(path).symLinkTarget()));
}

// The target is stored as given and need not exist, which is how dangling links are made. A
// relative target counts from the folder of the link, not from the working folder. The call fails
// if the link's name is already taken.
bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// A named pipe held open for reading, optionally filled until a write would wait.
class PipeEnds
{
public:
    // The reading end has to come first: opening a pipe for writing with O_NONBLOCK fails with
    // ENXIO as long as nobody has it open for reading. For reading, O_NONBLOCK makes the open
    // return at once instead of waiting for a writer.
    PipeEnds(const QString &path, bool fill)
    {
        const QByteArray native = QFile::encodeName(path);
        m_reader = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (!fill || m_reader < 0)
            return;
        m_writer = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const QByteArray block(4096, '7');
        // Blocks go in until write returns -1 with EAGAIN because the pipe is full. Where PIPE_BUF
        // is 4096, as on Linux, a block is taken whole or not at all; at the usual capacity of
        // 65536 bytes, 16 blocks fit. Without O_NONBLOCK the last write would hang the test.
        while (m_writer >= 0 && ::write(m_writer, block.constData(), std::size_t(block.size())) > 0) {
        }
    }
    // Both descriptors start at -1, so only those that were really opened get closed.
    ~PipeEnds()
    {
        if (m_writer >= 0)
            ::close(m_writer);
        if (m_reader >= 0)
            ::close(m_reader);
    }
    PipeEnds(const PipeEnds &) = delete;
    PipeEnds &operator=(const PipeEnds &) = delete;

    // Speaks for the reading end only; the constructor leaves it at -1 when the open failed.
    bool isOpen() const { return m_reader >= 0; }
    // Takes what is in the pipe now and does not wait for more. The loop ends on 0, when no writer
    // has the pipe open, and also on -1, when it is empty while a writer still holds it.
    QByteArray readAll()
    {
        QByteArray all;
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(m_reader, buffer, sizeof buffer)) > 0)
            all.append(buffer, got);
        return all;
    }

private:
    int m_reader = -1;
    int m_writer = -1;
};

// %1 and %2 of an expected text replaced by the path and the test's folder.
QString withPlaces(QString text, const QString &path, const QString &folder)
{
    // Done with replace() because arg() goes by the lowest marker present: in a text that has only
    // %2, such as "%2/no-such-folder", arg() would put the path where the folder belongs. A marker
    // that does not occur is simply passed over.
    return text.replace(QLatin1String("%1"), path).replace(QLatin1String("%2"), folder);
}

// The file's failure, as "code|message|detail"; "no failure" when it succeeded.
template <typename Call>
QString failureOf(Call call)
{
    try {
        call();
    } catch (const InOutError &error) {
        // Message and detail go in through one arg() call, which does not look for markers in the
        // text it has just inserted, so a detail holding "%1" would stay whole. Exceptions of
        // other types are not caught here and leave the test function.
        return QStringLiteral("%1|%2|%3").arg(error.code()).arg(error.message(), error.detail());
    }
    return QStringLiteral("no failure");
}

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase. A slot ending
// in _data fills the table for the slot of the same name, which then runs once per row and reads
// its columns by name, so the names in addColumn and QFETCH must agree.
class TestEdgeFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void withTxtExtension_data();
    void withTxtExtension();

    void codeForErrno_data();
    void codeForErrno();
    void failureForErrno_data();
    void failureForErrno();
    void failureMessages_data();
    void failureMessages();
    void otherFailuresKeepTheirNumber();

    void savedFileHoldsTheComposedBytes();
    void savedBytesAreThoseOfTheTexts_data();
    void savedBytesAreThoseOfTheTexts();
    void loadsTheDefaultGraphFixture();
    void saveReplacesALongerFile();
    void loadFile_data();
    void loadFile();
    void loadFailures_data();
    void loadFailures();
    void saveFailures_data();
    void saveFailures();
    void refusedAccess();
    void saveFailingHalfWayKeepsTheOldFile_data();
    void saveFailingHalfWayKeepsTheOldFile();
    void saveKeepsTheModeOfTheFileItReplaces_data();
    void saveKeepsTheModeOfTheFileItReplaces();
    void saveReplacesTheFileALinkNames_data();
    void saveReplacesTheFileALinkNames();
    void saveRefusesAFolderThatTakesNoNewFile();
    void saveReplacesAFileWithTheLongestName();
    void saveWritesIntoAPipeThatIsRead();
    void tokensAreShownSafely_data();
    void tokensAreShownSafely();

private:
    // Translates the words used in the data tables into paths. The tables hold words because the
    // folder's real name is only known at run time.
    QString pathFor(const QString &where) const;

    // Shared by the test functions and removed with the test object. What one function leaves here
    // is seen by the later ones, so tests that compare a whole folder listing make a QTemporaryDir
    // of their own.
    QTemporaryDir m_dir;
};

// Makes the three things pathFor counts on: a regular file, a folder and a named pipe. If a check
// fails here, Qt Test runs none of the test functions, so they need not check for these again.
void TestEdgeFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeRaw(m_dir.filePath("plain.txt"), "1 2"));
    QVERIFY(QDir(m_dir.path()).mkdir("folder"));
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath("pipe.txt")).constData(), 0600), 0);
}

// Paths by the situation they put a file call in.
QString TestEdgeFile::pathFor(const QString &where) const
{
    // No test may create absent.txt or no-such-folder, since the expected failures depend on their
    // absence.
    if (where == "missing file")
        return m_dir.filePath("absent.txt");
    if (where == "missing folder")
        return m_dir.filePath("no-such-folder/absent.txt");
    if (where == "missing folders")
        return m_dir.filePath("no-such-folder/deeper/absent.txt");
    // plain.txt is a regular file, so a real open of this path fails with ENOTDIR rather than
    // ENOENT.
    if (where == "path through a file")
        return m_dir.filePath("plain.txt/absent.txt");
    if (where == "folder")
        return m_dir.filePath("folder");
    // Has no folder part, so the check for a missing folder must fall back on the working folder.
    // The long name keeps it from matching a file that happens to be there.
    if (where == "relative missing file")
        return QStringLiteral("no-such-file-in-the-working-folder.txt");
    if (where == "new file")
        return m_dir.filePath("new.txt");
    if (where == "existing file")
        return m_dir.filePath("plain.txt");
    if (where == "named pipe")
        return m_dir.filePath("pipe.txt");
    // Other words are taken as a path already, which lets a row name "/dev/zero" directly.
    return where;
}

// The rule the rows pin down: the name is kept if its last four characters are exactly ".txt" in
// lower case, otherwise ".txt" is added. Other extensions are not replaced, so "graph.txt.bak"
// becomes "graph.txt.bak.txt".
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
    // Shorter than the extension itself, so a comparison of the last four characters must cope
    // with there being only three.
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

    // The system reports ENOENT both for a missing file and for a missing folder on the way to it.
    // The path is therefore part of the question: code 2 if the folder is there, 3 if it is not.
    QTest::newRow("ENOENT, folder exists: file not found") << ENOENT << "missing file" << 2;
    QTest::newRow("ENOENT, relative name in the working folder") << ENOENT << "relative missing file" << 2;
    QTest::newRow("ENOENT, folder missing: invalid filename") << ENOENT << "missing folder" << 3;
    // The error number is handed in, not produced by a real call. What counts is that plain.txt
    // exists but is no folder, so existence alone is not enough to answer 2.
    QTest::newRow("ENOENT, folder is a file: invalid filename") << ENOENT << "path through a file" << 3;
    QTest::newRow("ENOTDIR") << ENOTDIR << "path through a file" << 3;
    QTest::newRow("EMFILE") << EMFILE << "missing file" << 4;
    QTest::newRow("ENFILE") << ENFILE << "missing file" << 4;
    QTest::newRow("EACCES") << EACCES << "existing file" << 5;
    QTest::newRow("EPERM") << EPERM << "existing file" << 5;
    QTest::newRow("EROFS") << EROFS << "existing file" << 5;
    QTest::newRow("EISDIR") << EISDIR << "folder" << 5;
    // From here on the code is the errno itself. The expected value is written with the same macro
    // because the numbers differ between systems.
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

void TestEdgeFile::failureForErrno_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("step"); // edgefile::FileStep
    QTest::addColumn<QString>("failure"); // code|message|detail; %1 the path, %2 the test's folder

    // The steps travel through the table as int and are cast back to FileStep in the test, so the
    // column needs no metatype of its own.
    const int open = int(edgefile::FileStep::Open);
    const int read = int(edgefile::FileStep::Read);
    const int write = int(edgefile::FileStep::Write);
    const auto own = [](const char *tag, int err, const char *where, int step, const char *failure) {
        QTest::newRow(tag) << err << QString::fromLatin1(where) << step << QString::fromUtf8(failure);
    };
    // An error without a message of its own: "I/O error N" and the words on it.
    const auto other = [](const char *tag, int err, int step, const char *words) {
        const QString doing = step == int(edgefile::FileStep::Open)   ? QStringLiteral("при открытии")
                              : step == int(edgefile::FileStep::Read) ? QStringLiteral("при чтении")
                                                                      : QStringLiteral("при записи");
        // The last argument puts the text "%1" back into the result, so that withPlaces can fill
        // in the path later. With ENOSPC as 28 the row holds "28|I/O error 28|", then the detail
        // with 28, the words and the step, ending in ": %1". One arg() call for the four values
        // keeps that new marker from being replaced too early.
        QTest::newRow(tag) << err << QStringLiteral("existing file") << step
                           << QStringLiteral("%1|I/O error %1|Ошибка ввода-вывода %1 (%2) %3: %4")
                                  .arg(QString::number(err), QString::fromUtf8(words), doing, QStringLiteral("%1"));
    };

    own("ENOENT", ENOENT, "missing file", open, "2|File not found|Файл не найден: %1");
    // Two folders of the path are missing, no-such-folder and deeper inside it. The detail must
    // name the outermost one, the first that has to be made.
    own("ENOENT without the folder", ENOENT, "missing folders", open,
        "3|Invalid filename|Папка не найдена: %2/no-such-folder");
    own("ENOTDIR", ENOTDIR, "path through a file", open, "3|Invalid filename|Папка не найдена: %2/plain.txt");
    own("EMFILE", EMFILE, "existing file", open, "4|Too many open files|Слишком много открытых файлов, не открыть: %1");
    own("ENFILE", ENFILE, "existing file", open, "4|Too many open files|Слишком много открытых файлов, не открыть: %1");
    own("EACCES", EACCES, "existing file", open, "5|File access denied|Нет доступа к файлу: %1");
    own("EPERM", EPERM, "existing file", write, "5|File access denied|Нет доступа к файлу: %1");
    // Shares code and message with EACCES, but the detail says that the disk is read-only, as
    // changing the file's permissions would not help.
    own("EROFS", EROFS, "existing file", write,
        "5|File access denied|Нет доступа на запись, диск только для чтения: %1");
    own("EISDIR", EISDIR, "folder", open, "5|File access denied|Это папка, а не файл: %1");

    other("EXDEV: a rename across file systems", EXDEV, write, "файл нельзя перенести на другую файловую систему");
    other("ENOSPC", ENOSPC, write, "нет места на устройстве");
    other("EDQUOT", EDQUOT, write, "превышена дисковая квота");
    other("EFBIG", EFBIG, write, "файл стал бы слишком большим");
    other("EOVERFLOW", EOVERFLOW, open, "файл слишком велик для этой системы");
    other("EIO while reading", EIO, read, "сбой чтения или записи на устройстве");
    other("EIO while writing", EIO, write, "сбой чтения или записи на устройстве");
    other("EBUSY", EBUSY, write, "файл или устройство заняты");
    other("ETXTBSY", ETXTBSY, open, "файл занят работающей программой");
    other("ENAMETOOLONG", ENAMETOOLONG, open, "слишком длинное имя");
    other("ELOOP", ELOOP, open, "слишком много символических ссылок");
    other("EEXIST", EEXIST, open, "файл уже есть");
    other("ENOTEMPTY", ENOTEMPTY, write, "папка не пуста");
    other("EMLINK", EMLINK, write, "слишком много ссылок на файл");
    other("EINVAL: a name the file system takes not", EINVAL, open,
          "имя или действие не подходит для этой файловой системы");
    other("EOPNOTSUPP", EOPNOTSUPP, write, "файловая система не поддерживает это действие");
    other("ENXIO", ENXIO, open, "нет устройства или никто не читает из канала");
    other("ENODEV", ENODEV, open, "нет такого устройства");
    other("EAGAIN", EAGAIN, write, "пришлось бы ждать");
    other("EPIPE", EPIPE, write, "читающая сторона канала закрыта");
    other("ENOMEM", ENOMEM, read, "не хватает памяти");
    other("EINTR", EINTR, read, "действие прервано");
    other("ESTALE", ESTALE, read, "файл на сетевом диске больше не доступен");
    other("ENOTCONN", ENOTCONN, read, "нет связи с файловой системой");
    other("ETIMEDOUT", ETIMEDOUT, write, "истекло время ожидания");
    other("ENETDOWN", ENETDOWN, write, "нет связи по сети");
#ifdef ENOMEDIUM
    // Not every system defines this error or EUCLEAN, hence the #ifdef around each row.
    other("ENOMEDIUM", ENOMEDIUM, open, "в устройстве нет носителя");
#endif
#ifdef EUCLEAN
    other("EUCLEAN", EUCLEAN, write, "файловая система повреждена");
#endif
    // 1000 is beyond the errno values in use, so it reaches the fallback: general words, with the
    // number still in both code and message.
    other("an errno without words keeps its number", 1000, write, "неизвестная ошибка системы");
}

void TestEdgeFile::failureForErrno()
{
    QFETCH(int, err);
    QFETCH(QString, where);
    QFETCH(int, step);
    QFETCH(QString, failure);

    const QString path = pathFor(where);
    const InOutError error = edgefile::failureForErrno(err, path, edgefile::FileStep(step));
    // The failure is returned here and not thrown, so the "code|message|detail" form is built by
    // hand to match what failureOf gives.
    QCOMPARE(QStringLiteral("%1|%2|%3").arg(error.code()).arg(error.message(), error.detail()),
             withPlaces(failure, path, m_dir.path()));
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
    // A code without words of its own still gets a message, made from its number.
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
    // On Linux EIO is 5, the same number as "File access denied". InOutError(5) takes that text,
    // while other(5) must read "I/O error 5"; code() is 5 either way, so the two can only be told
    // apart by their message.
    QCOMPARE(InOutError::other(EIO).code(), EIO);
    // /dev/full fails every write with ENOSPC, which gives a real full disk without filling one.
    // On systems without it the test ends here, counted as passed.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        return;
    QCOMPARE(failureOf([] { edgefile::saveFile(QStringLiteral("/dev/full"), {QStringLiteral("0;2")}); }),
             QStringLiteral("%1|I/O error %1|Ошибка ввода-вывода %1 (нет места на устройстве) при записи: /dev/full")
                 .arg(ENOSPC));
}

// ---------------------------------------------------------------- real files

void TestEdgeFile::savedFileHoldsTheComposedBytes()
{
    const QString path = m_dir.filePath("default.txt");
    edgefile::saveFile(path, defaultItems());
    QCOMPARE(readRaw(path), defaultFileBytes());

    // The items of the loaded pairs save back to the very same bytes.
    const QStringList items = edgefile::itemsOf(edgefile::loadFile(path)).toStringList();
    // Loading and turning the pairs back into items must lose nothing, neither order nor an edge,
    // or the second save below could not give the same bytes.
    QCOMPARE(items, defaultItems());

    const QString again = m_dir.filePath("again.txt");
    edgefile::saveFile(again, items);
    QCOMPARE(readRaw(again), defaultFileBytes());
}

void TestEdgeFile::savedBytesAreThoseOfTheTexts_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("none") << QStringList();
    QTest::newRow("one edge") << QStringList {"0;9"};
    QTest::newRow("edges only") << QStringList {"0;2", "9;9", "5;0", "0;2"};
    // Mixes edges with texts that cannot be stored as a pair of vertices, the empty text included,
    // so both kinds pass through one list and their order is checked too.
    QTest::newRow("texts that are no edge among them")
        << QStringList {"0;2", "7", "", "1;2;3", QString::fromUtf8("\u00e9;x"), "4,5", "3;4"};
}

// The items' bytes, from their compact form, are those the texts compose.
void TestEdgeFile::savedBytesAreThoseOfTheTexts()
{
    QFETCH(QStringList, items);
    // The expected side is built from Latin-1 text, in which é is the single byte E9 and not the
    // two bytes of UTF-8. The compact form has to come out with that same byte.
    std::vector<std::string> latin1;
    for (const QString &item : items)
        latin1.push_back(item.toLatin1().toStdString());
    QCOMPARE(edgefile::fileBytes(ItemList(items)), edgefile::composeFile(latin1));
}

void TestEdgeFile::loadsTheDefaultGraphFixture()
{
    // VIRLAN_TEST_DATA must be defined by the build as a string literal, since it is joined to the
    // file name by the compiler.
    const QString path = QStringLiteral(VIRLAN_TEST_DATA "/default_graph.txt");
    // Ties the bytes the other tests compare with to the file on disk, so the two cannot drift
    // apart unnoticed.
    QCOMPARE(readRaw(path), defaultFileBytes());
    QCOMPARE(pairsText(edgefile::loadFile(path)), QStringLiteral("0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4"));
}

void TestEdgeFile::saveReplacesALongerFile()
{
    const QString path = m_dir.filePath("longer.txt");
    // 100 old bytes against 3 new ones: if the old length survived, 97 sevens would follow "3 4".
    QVERIFY(writeRaw(path, QByteArray(100, '7')));

    edgefile::saveFile(path, {"3;4"});
    QCOMPARE(readRaw(path), bytes("3 4"));

    edgefile::saveFile(path, {});
    // Saving an empty list must leave a file of no bytes, not remove the file.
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
    // The byte 1A ends the text, so the invalid bytes and the "x;y" after it must not raise an
    // error.
    QTest::newRow("Ctrl-Z, then bytes never read") << bytes("1 2\x1A\xFF\x00 x;y") << "1;2";
    QTest::newRow("trailing line break adds nothing") << bytes("1 2\r\n") << "1;2";
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the 1
    // would become part of \xBF1.
    QTest::newRow("byte order mark first") << bytes("\xEF\xBB\xBF" "1 2\r\n3 4") << "1;2 3;4";
    QTest::newRow("the notation on screen") << bytes("0;2\r\n3;5\r\n1,4") << "0;2 3;5 1;4";
    // Exactly MaxFileSize bytes must still load; loadFailures tries one byte more. Spaces only
    // separate, so the result is no pairs at all.
    QTest::newRow("the largest file read, all separators") << QByteArray(int(edgefile::MaxFileSize), ' ') << "";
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
    // Null and empty differ here: a null QByteArray() means that the path is left as it is, while
    // an empty one would write an empty file.
    QTest::addColumn<QByteArray>("content"); // written to the path first unless null
    QTest::addColumn<bool>("noHandles");
    QTest::addColumn<QString>("failure"); // code|message|detail; %1 the path, %2 the test's folder

    const auto row = [](const char *tag, const char *where, const QByteArray &content, const QString &failure) {
        QTest::newRow(tag) << QString::fromLatin1(where) << content << false << failure;
    };
    row("missing file", "missing file", QByteArray(), "2|File not found|Файл не найден: %1");
    row("missing folder", "missing folder", QByteArray(), "3|Invalid filename|Папка не найдена: %2/no-such-folder");
    row("missing folders: the first one is named", "missing folders", QByteArray(),
        "3|Invalid filename|Папка не найдена: %2/no-such-folder");
    row("a file used as a folder", "path through a file", QByteArray(),
        "3|Invalid filename|Папка не найдена: %2/plain.txt");
    row("a folder given as the file", "folder", QByteArray(), "5|File access denied|Это папка, а не файл: %1");
    // Nobody writes to this pipe, so a plain blocking open for reading would wait for ever. The
    // refusal has to come without such a wait.
    row("a named pipe is refused unread", "named pipe", QByteArray(), "5|File access denied|Это не обычный файл: %1");
    // /dev/zero has no end, so it must be turned away by its kind and not after reading it.
    row("a device is refused unread", "/dev/zero", QByteArray(), "5|File access denied|Это не обычный файл: %1");
    QTest::newRow("no file handles left") << "existing file" << QByteArray() << true
                                          << "4|Too many open files|Слишком много открытых файлов, не открыть: %1";
    // The content is a marker that the test function recognises; it makes a file of MaxFileSize +
    // 1 bytes instead of writing this text.
    row("a file larger than the limit is refused unread", "new file", "<one byte too many>",
        "27|I/O error 27|Файл слишком велик (больше 16 МБ): %1");

    row("malformed number", "new file", bytes("3;x"), "106|Invalid numeric input|Строка 1: «x» — не число.");
    row("malformed number between semicolons", "new file", bytes("0;1\r\n2;3x;4"),
        "106|Invalid numeric input|Строка 2: «3x» — не число.");
    row("vertex out of range", "new file", bytes("0 2\r\n0 10"),
        "106|Invalid numeric input|Строка 2: «10» — номер вершины должен быть от 0 до 9.");
    row("odd count of numbers", "new file", bytes("0 1\n2 3\n4 5\n7\n"),
        "106|Invalid numeric input|В файле нечётное количество чисел: у числа 7 в строке 4 нет пары.");
    QString ignored;
    // The error sits at the very end of 100000 pairs, so the line count has to carry on correctly
    // from one read to the next.
    row("malformed number after the first read", "new file", manyPairsFile(100000, &ignored) + " x",
        "106|Invalid numeric input|Строка 100000: «x» — не число.");
}

void TestEdgeFile::loadFailures()
{
    QFETCH(QString, where);
    QFETCH(QByteArray, content);
    QFETCH(bool, noHandles);
    QFETCH(QString, failure);

    const QString path = pathFor(where);
    if (content == "<one byte too many>") {
        // The QFile lives only in this block, so it is closed before the free descriptor is noted
        // and before the load starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(edgefile::MaxFileSize + 1)); // sparse: takes no room on the disk
    } else if (!content.isNull()) {
        QVERIFY(writeRaw(path, content));
    }

    const int freeBefore = lowestFreeDescriptor();
    QString thrown;
    if (noHandles) {
        // The guard covers the load alone. The probe for a free descriptor further down has to
        // open a file itself and would get -1 if the limit were still low.
        NoFileHandlesLeft limit;
        thrown = failureOf([&] { edgefile::loadFile(path); });
    } else {
        thrown = failureOf([&] { edgefile::loadFile(path); });
    }
    QCOMPARE(thrown, withPlaces(failure, path, m_dir.path()));
    QCOMPARE(lowestFreeDescriptor(), freeBefore); // nothing left open
}

void TestEdgeFile::saveFailures_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("setup"); // "no handles", "reader", "full pipe" or nothing
    QTest::addColumn<QString>("failure"); // code|message|detail; %1 the path, %2 the test's folder

    QTest::newRow("missing folder") << "missing folder" << ""
                                    << "3|Invalid filename|Папка не найдена: %2/no-such-folder";
    QTest::newRow("a file used as a folder") << "path through a file" << ""
                                             << "3|Invalid filename|Папка не найдена: %2/plain.txt";
    QTest::newRow("a folder given as the file") << "folder" << ""
                                                << "5|File access denied|Это папка, а не файл: %1";
    QTest::newRow("no file handles left") << "existing file" << "no handles"
                                          << "4|Too many open files|Слишком много открытых файлов, не открыть: %1";
    // The number is that of ENXIO on Linux. Opening a pipe for writing without O_NONBLOCK would
    // wait for a reader, so a hanging test here means the flag was lost.
    QTest::newRow("a named pipe nobody reads fails at once")
        << "named pipe" << ""
        << "6|I/O error 6|Ошибка ввода-вывода 6 (нет устройства или никто не читает из канала) при открытии: %1";
    QTest::newRow("a full pipe fails instead of waiting")
        << "named pipe" << "full pipe" << "11|I/O error 11|Ошибка ввода-вывода 11 (пришлось бы ждать) при записи: %1";
}

void TestEdgeFile::saveFailures()
{
    QFETCH(QString, where);
    QFETCH(QString, setup);
    QFETCH(QString, failure);

    const QString path = pathFor(where);
    // Noted before the save because the row without handles aims at this very file, which must
    // come through the failure unchanged.
    const QByteArray plainBefore = readRaw(pathFor("existing file"));

    std::unique_ptr<PipeEnds> pipe;
    if (setup == "full pipe") {
        // Made before the free descriptor is noted, so the two ends it holds open belong to the
        // starting count and do not look like a leak. It lives until the function returns, keeping
        // the pipe full during the save.
        pipe = std::make_unique<PipeEnds>(path, true);
        QVERIFY(pipe->isOpen());
    }
    const int freeBefore = lowestFreeDescriptor();
    QString thrown;
    if (setup == "no handles") {
        NoFileHandlesLeft limit;
        thrown = failureOf([&] { edgefile::saveFile(path, defaultItems()); });
    } else {
        thrown = failureOf([&] { edgefile::saveFile(path, defaultItems()); });
    }
    QCOMPARE(thrown, withPlaces(failure, path, m_dir.path()));
    QCOMPARE(lowestFreeDescriptor(), freeBefore);
    // A failed save must not create the missing folder on its way.
    QVERIFY(!QFileInfo::exists(pathFor("missing folder")));
    QVERIFY(QFileInfo(pathFor("folder")).isDir());
    QCOMPARE(readRaw(pathFor("existing file")), plainBefore);
}

void TestEdgeFile::refusedAccess()
{
    if (::geteuid() == 0) {
        // qSkip is called as a function, which only records the skip, so the return after it is
        // needed to leave the test.
        QTest::qSkip("file permissions do not bind the superuser", __FILE__, __LINE__);
        return;
    }

    const QString path = m_dir.filePath("locked.txt");
    QVERIFY(writeRaw(path, bytes("1 2")));

    const QString refused = QStringLiteral("5|File access denied|Нет доступа к файлу: %1").arg(path);
    // The folder still allows new files, so replacing the file by a new one would succeed. The
    // save must therefore respect the permissions of the old file itself.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    QCOMPARE(failureOf([&] { edgefile::saveFile(path, defaultItems()); }), refused);
    QCOMPARE(readRaw(path), bytes("1 2")); // not truncated

    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    QCOMPARE(failureOf([&] { edgefile::loadFile(path); }), refused);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

void TestEdgeFile::saveFailingHalfWayKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("target"); // "file", "link" (to the file) or "new file"
    QTest::addColumn<int>("limit");      // the file size limit during the save

    QTest::newRow("not a byte written") << "file" << 0;
    // The saved text is 8 edges of 3 bytes and 7 line breaks of 2, 38 in all. A limit of 20 lets a
    // write begin and stops it part way, whereas 0 fails at the first byte.
    QTest::newRow("half written") << "file" << 20;
    QTest::newRow("half written through a symbolic link") << "link" << 20;
    QTest::newRow("a new file half written leaves nothing") << "new file" << 20;
}

void TestEdgeFile::saveFailingHalfWayKeepsTheOldFile()
{
    QFETCH(QString, target);
    QFETCH(int, limit);

    QTemporaryDir dir;
    const QString file = dir.filePath("graph.txt");
    const QByteArray old = bytes("9 8\r\n7 6");
    if (target != "new file")
        QVERIFY(writeRaw(file, old));
    const QString path = target == "link" ? dir.filePath("link.txt") : file;
    // The link holds just the file's name, so it is found relative to the link's own folder.
    if (target == "link")
        QVERIFY(makeLink("graph.txt", path));
    const QStringList entriesBefore = entriesOf(dir.path());

    const int freeBefore = lowestFreeDescriptor();
    QString thrown;
    {
        // Braces matter: with round brackets the line would declare a function and no limit would
        // be set. The block ends right after the save, because the limit holds for the whole
        // process, including test output sent to a file.
        FileSizeLimit fileSize{rlim_t(limit)};
        thrown = failureOf([&] { edgefile::saveFile(path, defaultItems()); }); // 38 bytes
    }
    QCOMPARE(thrown, withPlaces("27|I/O error 27|Ошибка ввода-вывода 27 (файл стал бы слишком большим) при записи: %1",
                                path, dir.path()));
    QCOMPARE(entriesOf(dir.path()), entriesBefore); // no new file left behind
    if (target != "new file")
        QCOMPARE(readRaw(file), old);
    // The link must still be a link to the same file, not something the failed save has put in its
    // place.
    if (target == "link")
        QCOMPARE(linkOf(path), dir.filePath("graph.txt"));
    QCOMPARE(lowestFreeDescriptor(), freeBefore);

    // With the limit gone, the same save goes through.
    edgefile::saveFile(path, defaultItems());
    QCOMPARE(readRaw(file), defaultFileBytes());
}

void TestEdgeFile::saveKeepsTheModeOfTheFileItReplaces_data()
{
    QTest::addColumn<int>("before"); // the mode of the file there, -1 for none
    QTest::addColumn<int>("mask");   // the umask during the save
    QTest::addColumn<int>("after");

    QTest::newRow("0640 stays 0640") << 0640 << 022 << 0640;
    QTest::newRow("0600 stays 0600 under an open umask") << 0600 << 0 << 0600;
    // A file created under umask 077 could get no more than 0600, so the mode of the old file has
    // to be set explicitly on the new one.
    QTest::newRow("0666 stays 0666 under a strict umask") << 0666 << 077 << 0666;
    QTest::newRow("execute bits are kept") << 0751 << 022 << 0751;
    // 0666 with the bits of 022 taken away is 0644, the mode any newly created file gets.
    QTest::newRow("new file: 0666 less umask 022") << -1 << 022 << 0644;
    QTest::newRow("new file: 0666 less umask 077") << -1 << 077 << 0600;
    QTest::newRow("new file: 0666 under umask 0") << -1 << 0 << 0666;
}

void TestEdgeFile::saveKeepsTheModeOfTheFileItReplaces()
{
    QFETCH(int, before);
    QFETCH(int, mask);
    QFETCH(int, after);

    QTemporaryDir dir;
    const QString path = dir.filePath("graph.txt");
    if (before >= 0) {
        QVERIFY(writeRaw(path, QByteArray(100, '7')));
        // The mode is set by chmod, which the umask does not touch, so the starting point does not
        // depend on the umask the tests are run under.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(before)), 0);
    }
    {
        const Umask saving{mode_t(mask)};
        edgefile::saveFile(path, defaultItems());
    }
    QCOMPARE(readRaw(path), defaultFileBytes());
    // Compared as octal text, so that a failure prints 640 and not 416.
    QCOMPARE(QString::number(modeOf(path), 8), QString::number(after, 8));
    QCOMPARE(entriesOf(dir.path()), QStringList{"graph.txt"});
}

void TestEdgeFile::saveReplacesTheFileALinkNames_data()
{
    // In a folder "a" the link "a/link.txt"; a second folder "b". %b is b's absolute path.
    QTest::addColumn<QString>("linkText"); // what a/link.txt holds
    QTest::addColumn<QString>("hopText");  // what the link b/hop.txt holds, if there is one
    QTest::addColumn<QString>("file");     // the file the links name, under the test's folder
    QTest::addColumn<bool>("exists");

    QTest::newRow("relative link in the same folder") << "real.txt" << "" << "a/real.txt" << true;
    QTest::newRow("absolute link into another folder") << "%b/real.txt" << "" << "b/real.txt" << true;
    // Two hops from two folders: a/link.txt leads to b/hop.txt, whose "real.txt" counts from b and
    // so means b/real.txt. Resolving it from a would make a stray a/real.txt.
    QTest::newRow("link to a link") << "../b/hop.txt" << "real.txt" << "b/real.txt" << true;
    // Nothing is there to take a mode from, so the new file gets 0666 less the umask 022, which is
    // 0644.
    QTest::newRow("dangling link: the file it names is made") << "../b/real.txt" << "" << "b/real.txt" << false;
}

void TestEdgeFile::saveReplacesTheFileALinkNames()
{
    QFETCH(QString, linkText);
    QFETCH(QString, hopText);
    QFETCH(QString, file);
    QFETCH(bool, exists);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("a"));
    QVERIFY(QDir(dir.path()).mkdir("b"));
    const QString real = dir.filePath(file);
    if (exists) {
        QVERIFY(writeRaw(real, QByteArray(100, '7')));
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    }
    const QString link = dir.filePath("a/link.txt");
    QVERIFY(makeLink(QString(linkText).replace("%b", dir.filePath("b")), link));
    if (!hopText.isEmpty())
        QVERIFY(makeLink(hopText, dir.filePath("b/hop.txt")));

    {
        const Umask saving{022};
        edgefile::saveFile(link, defaultItems());
    }

    // Renaming a new file onto the link's own path would turn the link into a regular file and
    // leave the real one with its old content.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).canonicalFilePath(), QFileInfo(real).canonicalFilePath());
    QVERIFY(!QFileInfo(real).isSymLink());
    QCOMPARE(readRaw(real), defaultFileBytes());
    QCOMPARE(QString::number(modeOf(real), 8), QString::number(exists ? 0640 : 0644, 8));
    // Nothing else in either folder: the links and the file they name.
    QStringList inA {"link.txt"};
    QStringList inB;
    if (!hopText.isEmpty())
        inB << "hop.txt";
    (file.startsWith("a/") ? inA : inB) << "real.txt";
    inA.sort();
    // The full listings also prove that the helper file used for saving is gone from both folders,
    // wherever it was made.
    QCOMPARE(entriesOf(dir.filePath("a")), inA);
    QCOMPARE(entriesOf(dir.filePath("b")), inB);
}

void TestEdgeFile::saveRefusesAFolderThatTakesNoNewFile()
{
    if (::geteuid() == 0) {
        QTest::qSkip("folder permissions do not bind the superuser", __FILE__, __LINE__);
        return;
    }

    // The file may be written, its folder takes no new file: writing over the
    // file in place could lose it, so the save is refused and nothing changes.
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    const QString path = folder + "/graph.txt";
    QVERIFY(writeRaw(path, bytes("1 2")));
    // The folder can be listed and entered, but no entry can be added, renamed or removed in it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    // Results are collected first and compared only after the folder is writable again. A failing
    // QCOMPARE returns at once, and a folder left locked could not be emptied by QTemporaryDir.
    const QString replacing = failureOf([&] { edgefile::saveFile(path, defaultItems()); });
    const QString creating = failureOf([&] { edgefile::saveFile(folder + "/new.txt", defaultItems()); });
    const QByteArray after = readRaw(path);
    const QStringList entries = entriesOf(folder);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Names the folder and not the file, as the file's own permissions are in order. A file that
    // does not exist yet gets the ordinary message with its path, as the next check shows.
    QCOMPARE(replacing, QStringLiteral("5|File access denied|Файл сохраняется через новый файл рядом со старым, "
                                       "а в эту папку нет доступа на запись: %1").arg(folder));
    QCOMPARE(creating, QStringLiteral("5|File access denied|Нет доступа к файлу: %1/new.txt").arg(folder));
    QCOMPARE(after, bytes("1 2"));
    QCOMPARE(entries, QStringList{"graph.txt"});
}

void TestEdgeFile::saveReplacesAFileWithTheLongestName()
{
    // The hidden file beside it takes a shortened name that still fits.
    QTemporaryDir dir;
    // With NAME_MAX at 255 this is 251 letters and the 4 of ".txt". Adding even one character for
    // the helper file beside it would fail with ENAMETOOLONG.
    const QString name = QString(NAME_MAX - 4, u'g') + ".txt";
    const QString path = dir.filePath(name);
    QVERIFY(writeRaw(path, bytes("1 2")));

    edgefile::saveFile(path, defaultItems());

    QCOMPARE(readRaw(path), defaultFileBytes());
    QCOMPARE(entriesOf(dir.path()), QStringList{name});
}

void TestEdgeFile::saveWritesIntoAPipeThatIsRead()
{
    // Not a regular file, yet one that takes the bytes at once: the save goes through.
    const QString path = pathFor("named pipe");
    // Only the reading end is opened; without it the save would fail with ENXIO, as in
    // saveFailures.
    PipeEnds pipe(path, false);
    QVERIFY(pipe.isOpen());
    edgefile::saveFile(path, defaultItems());
    // Reading after the save is enough, with no second thread: 38 bytes fit in the pipe and stay
    // there while the reading end is open.
    QCOMPARE(pipe.readAll(), defaultFileBytes());
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode)); // written into, not replaced
}

void TestEdgeFile::tokensAreShownSafely_data()
{
    QTest::addColumn<QByteArray>("token");
    // True when the reader has already shortened the token. The mark "…" must then appear even if
    // what is left is short, as with the three letters below.
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("shown");

    // Stands in for whatever could upset the message: invalid bytes, control characters, line
    // breaks and marks that change the writing direction.
    const QString bad = QString(QChar(QChar::ReplacementCharacter));
    const QString smiley = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("plain") << bytes("1x") << false << "1x";
    QTest::newRow("UTF-8 letters") << bytes("\xD0\x96\xD1\x83\xD0\xBA") << false << "Жук";
    // The literal is split before b, which is a hex digit and would otherwise be read as part of
    // the escape.
    QTest::newRow("invalid UTF-8") << bytes("a\xFF" "b") << false << "a" + bad + "b";
    QTest::newRow("DEL") << bytes("a\x7F" "b") << false << "a" + bad + "b";
    QTest::newRow("C1 line break U+0085") << bytes("a\xC2\x85" "b") << false << "a" + bad + "b";
    QTest::newRow("line separator U+2028") << bytes("a\xE2\x80\xA8" "b") << false << "a" + bad + "b";
    QTest::newRow("right-to-left override U+202E") << bytes("a\xE2\x80\xAE" "b") << false << "a" + bad + "b";
    QTest::newRow("a character beyond 16 bits") << bytes("\xF0\x9F\x98\x80") << false << smiley;
    QTest::newRow("24 characters: whole") << repeated('x', 24) << false << QString(24, u'x');
    QTest::newRow("25 characters: cut to 24") << repeated('x', 25) << false << QString(24, u'x') + "…";
    QTest::newRow("cut by the reader") << repeated('x', 3) << true << "xxx…";
    QByteArray smileys;
    for (int i = 0; i < 30; ++i)
        smileys += "\xF0\x9F\x98\x80";
    // The limit counts characters, not UTF-16 units: of 30 smileys 24 stay, which is 48 units in a
    // QString. Cutting at 24 units would leave only 12 of them.
    QTest::newRow("cut between characters, never inside one") << smileys << false << smiley.repeated(24) + "…";
}

void TestEdgeFile::tokensAreShownSafely()
{
    QFETCH(QByteArray, token);
    QFETCH(bool, cut);
    QFETCH(QString, shown);

    QCOMPARE(edgefile::shownToken(token.toStdString(), cut), shown);
}

// What QTEST_APPLESS_MAIN expands to, written out: the macro trips -Wpedantic.
int main(int argc, char **argv)
{
    TestEdgeFile test;
    // No application object is made. qExec returns 0 only if no test failed, and as the exit code
    // that tells the test runner the outcome.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_edge_file.moc"
