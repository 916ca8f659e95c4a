// Why a picture or the variants cannot go to a path, in the words of the
// real reason: a folder, a pipe, a device or a socket; a file of the kernel
// (/proc, /sys), which stat calls regular; a read-only disk; a file or a
// folder without write access; a folder that cannot be entered; a missing
// folder, a link to nothing, a name too long. And the words of a replacement
// that fails on its way. The cases that need another user run in a child
// process as nobody when the test runs as the superuser; those of a
// read-only or a full disk mount one in a child's own mount namespace, and
// are skipped where that is not allowed.
#include "editing/files/atomic_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
const QString Skip = QStringLiteral("skip: ");

QString cannotWrite(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось записать «%1»: %2.").arg(path, why);
}

// What check returns, run in a child process; Skip and the reason when the
// child could not set up what the check needs.
QString inChild(const std::function<QString()> &check)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const QByteArray out = check().toUtf8();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.constData() + done, std::size_t(out.size() - done));
            if (n <= 0)
                ::_exit(1);
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray got;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child failed");
    return QString::fromUtf8(got);
}

// In a child: the user nobody, with no groups. False when the process may not become it.
bool becomeNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

// In a child: a mount namespace of its own (private, so that nothing reaches
// the system's) with a tmpfs of options at folder. Empty, or why not.
QString mountTmpfs(const QString &folder, const char *options)
{
    if (::unshare(CLONE_NEWNS) != 0)
        return Skip + QStringLiteral("no mount namespace of its own");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Skip + QStringLiteral("mounts not private");
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) != 0)
        return Skip + QStringLiteral("no tmpfs may be mounted");
    return QString();
}

bool makeFile(const QString &path, mode_t mode = 0644)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("old") != 3)
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// A regular file of sysfs, or empty.
QString sysFile()
{
    QDirIterator files(QStringLiteral("/sys/kernel"), QDir::Files | QDir::NoSymLinks);
    return files.hasNext() ? files.next() : QString();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestSaveRefusals : public QObject
{
    Q_OBJECT
private slots:
    void noNameIsRefused();
    void refusalNamesTheReason_data();
    void refusalNamesTheReason();
    void failedReplacementNamesTheReason_data();
    void failedReplacementNamesTheReason();
};

void TestSaveRefusals::noNameIsRefused()
{
    QCOMPARE(atomicfile::refusalOf(QString()), QStringLiteral("Не задано имя файла."));
}

void TestSaveRefusals::refusalNamesTheReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("who"); // "self", "denied" (a user the files are not for), "read-only" (a read-only disk)
    QTest::addColumn<QString>("words"); // empty: nothing against it

    QTest::newRow("a new file in a folder that takes it") << "new" << "self" << "";
    QTest::newRow("a file to replace") << "file" << "self" << "";
    QTest::newRow("a link to a file to replace") << "link" << "self" << "";
    QTest::newRow("a folder") << "folder" << "self" << "это папка, а не файл";
    QTest::newRow("a pipe") << "pipe" << "self" << "это не обычный файл, а канал";
    QTest::newRow("a device") << "device" << "self" << "это не обычный файл, а устройство";
    QTest::newRow("a socket") << "socket" << "self" << "это не обычный файл, а сокет";
    QTest::newRow("a link to nothing") << "dangling" << "self" << "это ссылка на файл, которого нет";
    QTest::newRow("links in a circle") << "loop" << "self" << "слишком много символических ссылок";
    QTest::newRow("a missing folder") << "missing" << "self" << "нет такой папки";
    QTest::newRow("a file in place of a folder") << "under file" << "self" << "нет такой папки";
    QTest::newRow("a name too long") << "long" << "self" << "слишком длинное имя";
    QTest::newRow("/proc/self/mem") << "/proc/self/mem" << "self"
                                    << "это файл ядра (как в /proc и /sys), его нельзя заменить";
    QTest::newRow("a file of sysfs") << "sys file" << "self" << "это файл ядра (как в /proc и /sys), его нельзя заменить";
    QTest::newRow("a new file in /proc") << "/proc/virlan.pdf" << "self"
                                         << "это папка ядра (как /proc и /sys), в ней нельзя создать файл";
    QTest::newRow("a new file in /sys") << "/sys/virlan.png" << "self"
                                        << "это папка ядра (как /proc и /sys), в ней нельзя создать файл";
    QTest::newRow("a file on a read-only disk") << "file" << "read-only" << "диск только для чтения";
    QTest::newRow("a new file on a read-only disk") << "new" << "read-only" << "диск только для чтения";
    QTest::newRow("a file without write access") << "read-only file" << "denied" << "нет прав на запись в этот файл";
    QTest::newRow("a new file in a folder without write access") << "new in closed" << "denied"
                                                                  << "нет прав на запись в эту папку";
    QTest::newRow("a file to replace in a folder without write access") << "file in closed" << "denied"
                                                                         << "нет прав на запись в эту папку";
    QTest::newRow("a folder that cannot be entered") << "behind locked" << "denied"
                                                     << "нет доступа к папке на пути к нему";
}

void TestSaveRefusals::refusalNamesTheReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, who);
    QFETCH(QString, words);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Open to the user of a child that is nobody.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const bool readOnly = who == QLatin1String("read-only");
    const QString folder = readOnly ? dir.filePath(QStringLiteral("disk")) : dir.path();
    if (readOnly)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("disk")));
    const QString name = QStringLiteral("picture.png");
    QString path = QDir(folder).filePath(name);

    // What is at path; on a read-only disk made in the child, before the disk turns read-only.
    const auto prepare = [&]() -> bool {
        if (kind == QLatin1String("new"))
            return true;
        if (kind == QLatin1String("file"))
            return makeFile(path);
        if (kind == QLatin1String("link"))
            return makeFile(QDir(folder).filePath(QStringLiteral("target"))) && QFile::link(QStringLiteral("target"), path);
        if (kind == QLatin1String("folder"))
            return QDir(folder).mkdir(name);
        if (kind == QLatin1String("pipe"))
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (kind == QLatin1String("socket"))
            return makeSocket(path);
        if (kind == QLatin1String("dangling"))
            return QFile::link(QStringLiteral("nothing.png"), path);
        if (kind == QLatin1String("loop"))
            return QFile::link(QStringLiteral("other.png"), path)
                   && QFile::link(name, QDir(folder).filePath(QStringLiteral("other.png")));
        if (kind == QLatin1String("under file")) {
            const bool made = makeFile(QDir(folder).filePath(QStringLiteral("plain")));
            path = QDir(folder).filePath(QStringLiteral("plain/picture.png"));
            return made;
        }
        if (kind == QLatin1String("missing")) {
            path = QDir(folder).filePath(QStringLiteral("nowhere/picture.png"));
            return true;
        }
        if (kind == QLatin1String("long")) {
            path = QDir(folder).filePath(QString(300, QLatin1Char('x')) + QStringLiteral(".png"));
            return true;
        }
        if (kind == QLatin1String("read-only file"))
            return makeFile(path, 0444);
        if (kind == QLatin1String("new in closed") || kind == QLatin1String("file in closed")) {
            const QString closed = QDir(folder).filePath(QStringLiteral("closed"));
            path = closed + QStringLiteral("/picture.png");
            return QDir(folder).mkdir(QStringLiteral("closed"))
                   && (kind == QLatin1String("new in closed") || makeFile(path, 0666))
                   && ::chmod(QFile::encodeName(closed).constData(), 0555) == 0;
        }
        if (kind == QLatin1String("behind locked")) {
            const QString locked = QDir(folder).filePath(QStringLiteral("locked"));
            path = locked + QStringLiteral("/picture.png");
            return QDir(folder).mkdir(QStringLiteral("locked")) && makeFile(path, 0666)
                   && ::chmod(QFile::encodeName(locked).constData(), 0700) == 0;
        }
        return false;
    };

    if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/null");
    } else if (kind == QLatin1String("sys file")) {
        path = sysFile();
        if (path.isEmpty())
            QSKIP("no regular file in /sys/kernel");
    } else if (kind.startsWith(QLatin1Char('/'))) {
        path = kind;
        struct statfs fs {};
        if (::statfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &fs) != 0)
            QSKIP("the kernel's folder is not there");
    } else if (!readOnly) {
        QVERIFY(prepare());
    }

    QString refusal;
    if (readOnly) {
        refusal = inChild([&]() -> QString {
            const QString mounted = mountTmpfs(folder, "mode=0755");
            if (!mounted.isEmpty())
                return mounted;
            if (!prepare())
                return QStringLiteral("could not prepare the disk");
            if (::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return Skip + QStringLiteral("the disk may not be made read-only");
            return atomicfile::refusalOf(path);
        });
    } else if (who == QLatin1String("denied") && ::geteuid() == 0) {
        refusal = inChild([&]() -> QString {
            if (!becomeNobody())
                return Skip + QStringLiteral("the user nobody cannot be taken");
            return atomicfile::refusalOf(path);
        });
    } else {
        refusal = atomicfile::refusalOf(path);
    }
    if (refusal.startsWith(Skip))
        QSKIP(qPrintable(refusal));
    QCOMPARE(refusal, words.isEmpty() ? QString() : cannotWrite(path, words));
}

void TestSaveRefusals::failedReplacementNamesTheReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");

    QTest::newRow("a full disk") << "full" << "нет места на диске";
    QTest::newRow("another user's file in a folder where each replaces only their own")
        << "sticky" << "нет прав заменить этот файл";
}

void TestSaveRefusals::failedReplacementNamesTheReason()
{
    // Nothing stands against the file before: the step that fails says why,
    // and the old file stays as it was, with nothing new beside it.
    QFETCH(QString, kind);
    QFETCH(QString, words);
    if (::geteuid() != 0)
        QSKIP("a disk of its own and another user's file need the superuser");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = folder + QStringLiteral("/variants.pdf");

    const QString outcome = inChild([&]() -> QString {
        if (kind == QLatin1String("full")) {
            const QString mounted = mountTmpfs(folder, "size=64k,mode=0755");
            if (!mounted.isEmpty())
                return mounted;
            if (!makeFile(path))
                return QStringLiteral("could not prepare the disk");
        } else {
            if (!makeFile(path, 0666) || ::chmod(QFile::encodeName(folder).constData(), 01777) != 0)
                return QStringLiteral("could not prepare the folder");
            if (!becomeNobody())
                return Skip + QStringLiteral("the user nobody cannot be taken");
        }
        const QString refusal = atomicfile::refusalOf(path);
        if (!refusal.isEmpty())
            return QStringLiteral("refused before: ") + refusal;
        const QString error = atomicfile::write(path, QByteArray(1 << 20, 'x'));
        QFile old(path);
        const QByteArray kept = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
        return error + QLatin1Char('\n') + QString::fromLatin1(kept) + QLatin1Char('\n')
               + entriesOf(folder).join(QLatin1Char(' '));
    });
    if (outcome.startsWith(Skip))
        QSKIP(qPrintable(outcome));
    QCOMPARE(outcome, cannotWrite(path, words) + QStringLiteral("\nold\nvariants.pdf"));
}

QTEST_APPLESS_MAIN(TestSaveRefusals)
#include "tst_save_refusals.moc"
