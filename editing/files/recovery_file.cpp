// The recovery file. A new one is claimed by creating it empty with O_EXCL,
// which no other process can win too, and locked at once; its content then
// comes by a hidden file renamed over it, locked before it has a byte. A lock
// is dropped only when the process lets its file go or ends, however it ends,
// so a start tells a running window's file from one left behind by trying to
// lock it.
#include "editing/files/recovery_file.h"

#include "editing/files/edge_file.h"
#include "editing/files/replace_file.h"
#include "views/failures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace recovery {

namespace {

// More than enough for every window a desktop could end at once.
constexpr int MostFiles = 1000;

constexpr int InvalidFilename = 3;
constexpr int FileAccessDenied = 5;

// The mode of a hidden file while it is written, and once it holds all.
constexpr mode_t WritingMode = 0200;
constexpr mode_t WholeMode = 0600;

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString nameFor(int number)
{
    return number == 1 ? QStringLiteral("recovered.txt") : QStringLiteral("recovered-%1.txt").arg(number);
}

QString asideNameFor(int number)
{
    return number == 1 ? QStringLiteral("unreadable.txt") : QStringLiteral("unreadable-%1.txt").arg(number);
}

// The number in a recovery file's name; 0 for any other name.
int numberOf(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^recovered(?:-([1-9][0-9]{0,8}))?\\.txt$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return 0;
    return match.capturedLength(1) == 0 ? 1 : match.captured(1).toInt();
}

// The recovery file's name that a hidden file was written for; empty for any
// other name.
QString targetOfHidden(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(recovered(?:-[1-9][0-9]{0,8})?\\.txt)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

QString shown(const QString &path)
{
    return edgefile::printable(QDir::toNativeSeparators(path));
}

// The file systems of the kernel's own folders (/proc, /sys and those under
// it), which make no file or folder for a user whatever the modes say.
bool isKernelFolder(const QString &path)
{
    struct statfs info {};
    if (::statfs(native(path).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x9fa0UL:     // proc
    case 0x62656572UL: // sysfs
    case 0x27e0ebUL:   // cgroup
    case 0x63677270UL: // cgroup2
    case 0x64626720UL: // debugfs
    case 0x74726163UL: // tracefs
    case 0x73636673UL: // securityfs
    case 0x62656570UL: // configfs
    case 0xcafe4a11UL: // bpf
    case 0x6165676cUL: // pstore
    case 0xde5e81e4UL: // efivarfs
        return true;
    default:
        return false;
    }
}

// The first folder on the way to path (path itself included) that is there
// but is no folder; empty when there is none.
QString notAFolderOnTheWay(const QString &path)
{
    const QStringList parts = QDir::cleanPath(QDir(path).absolutePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString way;
    for (const QString &part : parts) {
        way += QLatin1Char('/') + part;
        struct stat info {};
        if (::stat(native(way).constData(), &info) != 0)
            return QString();
        if (!S_ISDIR(info.st_mode))
            return way;
    }
    return QString();
}

// The failure of making the folder or file at path (a mkdir or an open that
// creates), in words that name the real reason: a file where a folder should
// be, a kernel's folder that holds no new file, a folder the user may not
// write in. Codes as the load and the save give them.
InOutError creationFailure(int err, const QString &path)
{
    const QString parent = folderOf(path);
    if (err == ENOTDIR || err == EEXIST) {
        const QString blocking = notAFolderOnTheWay(err == EEXIST ? path : parent);
        if (!blocking.isEmpty()) {
            const bool plain = QFileInfo(blocking).isFile();
            return InOutError(InvalidFilename, (plain ? QStringLiteral("Это файл, а не папка: %1")
                                                      : QStringLiteral("Это не папка: %1"))
                                                   .arg(shown(blocking)));
        }
    }
    const bool parentThere = QFileInfo(parent).isDir();
    if (parentThere && (err == ENOENT || err == EACCES || err == EPERM || err == EROFS) && isKernelFolder(parent)) {
        return InOutError(FileAccessDenied,
                          QStringLiteral("Это папка ядра системы, в ней нельзя создавать файлы и папки: %1")
                              .arg(shown(parent)));
    }
    switch (err) {
    case ENOENT:
        // The folder is there and yet takes no new name.
        if (parentThere)
            return InOutError(FileAccessDenied,
                              QStringLiteral("В этой папке нельзя создавать файлы и папки: %1").arg(shown(parent)));
        break;
    case EACCES:
    case EPERM:
        return InOutError(FileAccessDenied,
                          QStringLiteral("Нет права создавать файлы и папки в папке: %1").arg(shown(parent)));
    case EROFS:
        return InOutError(FileAccessDenied,
                          QStringLiteral("Диск только для чтения, в папке нельзя создавать файлы и папки: %1")
                              .arg(shown(parent)));
    default:
        break;
    }
    return edgefile::failureForErrno(err, path, edgefile::FileStep::Write);
}

// Makes the folder and the missing ones on its way, each with mode 0700.
void makeFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString made;
    for (const QString &part : parts) {
        made += QLatin1Char('/') + part;
        if (::mkdir(native(made).constData(), 0700) != 0 && errno != EEXIST)
            throw creationFailure(errno, made);
    }
    struct stat info {};
    if (::stat(native(absolute).constData(), &info) != 0)
        throw creationFailure(errno, absolute);
    if (!S_ISDIR(info.st_mode))
        throw creationFailure(EEXIST, absolute);
}

// The bytes of the items, as the save writes them.
std::string bytesOf(const ItemList &items)
{
    return edgefile::fileBytes(items);
}

// A lock that no other open file holds: the process's own.
void lock(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks: the file is still written, and a
        // start may then take it for one left behind.
    }
}

// Whether another open file holds a lock on the regular file at path: a
// running window keeps it. Only a regular file is opened, and never waited on.
bool heldByAnother(const QString &path, dev_t ownDevice, ino_t ownInode)
{
    struct stat info {};
    if (::lstat(native(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_dev == ownDevice && info.st_ino == ownInode)
        return false;
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void syncFolder(const QString &path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0) {
        // Only the new name may be lost in a crash.
    }
    ::close(fd);
}

// The file this process keeps, and the lock on it. One per process, written
// from any thread.
struct OwnFile
{
    std::mutex mutex;
    QString path;
    int fd = -1; // open on the file at path, holding its lock
    bool ended = false;

    // Whether the file at path is still the one fd holds, in folder.
    bool isThere(const QString &folder) const
    {
        if (fd < 0 || folderOf(path) != folder)
            return false;
        struct stat held {};
        struct stat there {};
        return ::fstat(fd, &held) == 0 && ::lstat(native(path).constData(), &there) == 0
               && held.st_dev == there.st_dev && held.st_ino == there.st_ino;
    }

    void forget()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        path.clear();
    }

    void remove()
    {
        if (fd >= 0 && isThere(folderOf(path)))
            ::unlink(native(path).constData());
        forget();
    }

    void identity(dev_t &device, ino_t &inode) const
    {
        struct stat held {};
        device = 0;
        inode = 0;
        if (fd >= 0 && ::fstat(fd, &held) == 0) {
            device = held.st_dev;
            inode = held.st_ino;
        }
    }
};

OwnFile &own()
{
    // Never destroyed: a thread may still write while the process exits.
    static OwnFile *file = new OwnFile;
    return *file;
}

// Creates the first free recovery file, empty, mode 0600 and locked; its path
// and open descriptor.
QString claimName(const QString &folder, int &fd)
{
    for (int number = 1; number <= MostFiles; ++number) {
        const QString path = folder + QLatin1Char('/') + nameFor(number);
        fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW,
                    WholeMode);
        if (fd >= 0) {
            lock(fd);
            if (::fchmod(fd, WholeMode) != 0) {
                // A file system without modes gives every file the same.
            }
            return path;
        }
        if (errno != EEXIST)
            throw creationFailure(errno, path);
    }
    throw edgefile::failureForErrno(EEXIST, folder + QLatin1Char('/') + nameFor(MostFiles),
                                    edgefile::FileStep::Open);
}

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return suffix;
}

// Writes bytes to a hidden file beside target and renames it over target;
// the descriptor of the file now at target, locked. Throws, leaving target as
// it was and no hidden file.
int replaceWhole(const QString &target, const std::string &bytes)
{
    const QString folder = folderOf(target);
    const QString hiddenStart = folder + QStringLiteral("/.") + QFileInfo(target).fileName() + QLatin1Char('.');
    QString hidden;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        hidden = hiddenStart + randomSuffix();
        fd = ::open(native(hidden).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW,
                    WritingMode);
        if (fd < 0 && errno != EEXIST)
            throw creationFailure(errno, hidden);
    }
    if (fd < 0)
        throw edgefile::failureForErrno(EEXIST, hidden, edgefile::FileStep::Open);
    lock(fd);
    const auto failed = [&](int err) {
        ::unlink(native(hidden).constData());
        ::close(fd);
        return edgefile::failureForErrno(err, target, edgefile::FileStep::Write);
    };
    // Whatever the umask: the mode says how far the file has come.
    if (::fchmod(fd, WritingMode) != 0) {
        // A file system without modes: a leftover is then judged by its bytes alone.
    }
    if (const int err = replacefile::writeAll(fd, bytes))
        throw failed(err);
    if (::fsync(fd) != 0)
        throw failed(errno);
    if (::fchmod(fd, WholeMode) != 0) {
        // As above.
    }
    if (::rename(native(hidden).constData(), native(target).constData()) != 0)
        throw failed(errno);
    syncFolder(folder);
    return fd;
}

// Writes bytes, the saved form of a list that is empty when none is true.
QString keepLocked(OwnFile &file, bool none, const std::string &bytes)
{
    if (file.ended)
        return file.path;
    if (none) {
        file.remove();
        return QString();
    }
    const QString where = folder();
    makeFolder(where);
    bool claimed = false;
    if (!file.isThere(where)) {
        file.forget();
        file.path = claimName(where, file.fd);
        claimed = true;
    }
    try {
        const int fd = replaceWhole(file.path, bytes);
        ::close(file.fd);
        file.fd = fd;
    } catch (const InOutError &) {
        // A claimed name that holds nothing is given back.
        if (claimed)
            file.remove();
        throw;
    }
    return file.path;
}

void removeFile(const QString &path)
{
    if (::unlink(native(path).constData()) == 0 || errno == ENOENT)
        return;
    if (errno == EISDIR || errno == EPERM) {
        // A folder under a recovery file's name.
        if (::rmdir(native(path).constData()) == 0 || errno == ENOENT)
            return;
    }
    throw edgefile::failureForErrno(errno, path, edgefile::FileStep::Write);
}

// Whether the hidden file at path was written whole: its mode says it was
// synced, and it reads as a graph.
bool writtenWhole(const QString &path)
{
    struct stat info {};
    if (::lstat(native(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 07777) != WholeMode)
        return false;
    try {
        return !edgefile::loadFile(path).empty();
    } catch (const InOutError &) {
        return false;
    }
}

// Renames from to to unless to is taken; false when it is.
bool renameIfFree(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        throw edgefile::failureForErrno(errno, to, edgefile::FileStep::Write);
    // A file system that cannot rename without replacing.
    struct stat info {};
    if (::lstat(native(to).constData(), &info) == 0)
        return false;
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        throw edgefile::failureForErrno(errno, to, edgefile::FileStep::Write);
    return true;
}

// Finishes what a write ended half way left in folder: see pending().
void tidy(const QString &folder, dev_t ownDevice, ino_t ownInode)
{
    const QDir dir(folder);
    const QStringList hidden = dir.entryList({QStringLiteral(".recovered*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : hidden) {
        const QString target = targetOfHidden(name);
        if (target.isEmpty())
            continue;
        const QString path = dir.filePath(name);
        if (heldByAnother(path, ownDevice, ownInode))
            continue;
        struct stat info {};
        if (::lstat(native(path).constData(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        if (writtenWhole(path)) {
            const QString targetPath = dir.filePath(target);
            if (!heldByAnother(targetPath, ownDevice, ownInode)
                && ::rename(native(path).constData(), native(targetPath).constData()) == 0)
                continue;
            bool placed = false;
            for (int number = 1; number <= MostFiles && !placed; ++number) {
                try {
                    placed = renameIfFree(path, dir.filePath(nameFor(number)));
                } catch (const InOutError &) {
                    break;
                }
            }
            if (placed)
                continue;
        }
        ::unlink(native(path).constData());
    }
}

} // namespace

QString folder()
{
    const QString state = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir::cleanPath(state + QStringLiteral("/virlan"));
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/state/virlan"));
}

QString keep(ItemList items)
{
    // Made before the write, and the items let go: a list shared with the
    // window's is then copied by no change the window makes meanwhile.
    const bool none = items.isEmpty();
    const std::string bytes = bytesOf(items);
    items = ItemList();
    OwnFile &file = own();
    const std::lock_guard<std::mutex> guard(file.mutex);
    return keepLocked(file, none, bytes);
}

QString keepLast(ItemList items)
{
    const bool none = items.isEmpty();
    const std::string bytes = bytesOf(items);
    OwnFile &file = own();
    const std::lock_guard<std::mutex> guard(file.mutex);
    // Ended even when the write fails: nothing older may come after it.
    struct Ending
    {
        OwnFile &file;
        ~Ending() { file.ended = true; }
    } ending {file};
    return keepLocked(file, none, bytes);
}

void drop()
{
    OwnFile &file = own();
    const std::lock_guard<std::mutex> guard(file.mutex);
    if (!file.ended)
        file.remove();
}

QString pending()
{
    const QString where = folder();
    dev_t ownDevice = 0;
    ino_t ownInode = 0;
    {
        OwnFile &file = own();
        const std::lock_guard<std::mutex> guard(file.mutex);
        file.identity(ownDevice, ownInode);
    }
    tidy(where, ownDevice, ownInode);

    const QDir dir(where);
    QString newest;
    QDateTime newestTime;
    int newestNumber = 0;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const int number = numberOf(entry.fileName());
        if (number == 0)
            continue;
        const QString path = entry.filePath();
        if (heldByAnother(path, ownDevice, ownInode))
            continue;
        if (entry.isFile() && !entry.isSymLink() && entry.size() == 0) {
            ::unlink(native(path).constData());
            continue;
        }
        const QDateTime time = entry.lastModified();
        if (newest.isEmpty() || time > newestTime || (time == newestTime && number > newestNumber)) {
            newest = path;
            newestTime = time;
            newestNumber = number;
        }
    }
    return newest;
}

std::vector<edgefile::VertexPair> read(const QString &path)
{
    // A link is not followed: the folder holds only what the program wrote.
    struct stat info {};
    if (::lstat(native(path).constData(), &info) == 0 && S_ISLNK(info.st_mode))
        throw InOutError(FileAccessDenied, QStringLiteral("Это символическая ссылка, а не файл: %1").arg(shown(path)));
    return edgefile::loadFile(path);
}

std::vector<edgefile::VertexPair> take(const QString &path)
{
    std::vector<edgefile::VertexPair> pairs = read(path);
    discard(path);
    return pairs;
}

void discard(const QString &path)
{
    {
        OwnFile &file = own();
        const std::lock_guard<std::mutex> guard(file.mutex);
        if (file.path == path)
            file.forget();
    }
    removeFile(path);
}

QString putAside(const QString &path)
{
    const QString where = folderOf(path);
    for (int number = 1; number <= MostFiles; ++number) {
        try {
            if (renameIfFree(path, where + QLatin1Char('/') + asideNameFor(number)))
                return where + QLatin1Char('/') + asideNameFor(number);
        } catch (const InOutError &) {
            break;
        }
    }
    discard(path);
    return QString();
}

QString offerQuestion()
{
    return QStringLiteral("Программа была закрыта, когда граф не был сохранён. Открыть этот граф?");
}

QString unreadableText(const QString &aside)
{
    const QString start = QStringLiteral("Граф, оставшийся несохранённым при прошлом закрытии программы, не прочитать.");
    if (aside.isEmpty())
        return start + QStringLiteral(" Файл удалён, программа больше не будет его предлагать");
    return start + QStringLiteral(" Файл перенесён в %1, программа больше не будет его предлагать").arg(shown(aside));
}

} // namespace recovery
