#include "editing/files/atomic_file.h"

#include "editing/files/replace_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <linux/magic.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace atomicfile {

namespace {

QString cannotWrite(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось записать «%1»: %2.").arg(QDir::toNativeSeparators(path), why);
}

// The words for an errno that no step below has words of its own for.
QString reasonFor(int err)
{
    switch (err) {
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись в эту папку");
    case EROFS: return QStringLiteral("диск только для чтения");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("нет такой папки");
    case ENOSPC: return QStringLiteral("нет места на диске");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EFBIG: return QStringLiteral("файл стал бы слишком большим");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case ELOOP: return QStringLiteral("слишком много символических ссылок");
    case EMFILE:
    case ENFILE: return QStringLiteral("слишком много открытых файлов");
    case EIO: return QStringLiteral("сбой устройства");
    case ETXTBSY: return QStringLiteral("это запущенная программа");
    case EBUSY: return QStringLiteral("файл занят системой");
    default: return QStringLiteral("системная ошибка %1 (%2)").arg(err).arg(QString::fromLocal8Bit(std::strerror(err)));
    }
}

// The words for what a step of the replacement met.
QString reasonFor(int err, replacefile::Step step)
{
    switch (step) {
    case replacefile::Step::FollowLinks:
        // Reading the links needs only to pass through the folders.
        if (err == EACCES)
            return QStringLiteral("нет доступа к папке на пути к нему");
        break;
    case replacefile::Step::Rename:
        // The new file is made already, so the folder takes files: a folder
        // where only the owner of a file may replace it (such as /tmp), or a
        // file that may not be replaced at all.
        if (err == EACCES || err == EPERM)
            return QStringLiteral("нет прав заменить этот файл");
        break;
    default: break;
    }
    return reasonFor(err);
}

// The kernel's own file systems show processes, devices and settings as
// files: /proc/self/mem is a "regular file" by stat and the process's
// memory, and no file can be made beside it to take its place.
bool onKernelFileSystem(const QByteArray &name)
{
    struct statfs fs {};
    if (::statfs(name.constData(), &fs) != 0)
        return false;
    switch (fs.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case BINFMTFS_MAGIC:
    case NSFS_MAGIC: return true;
    default: return false;
    }
}

// Why no file can be made in folder, which exists: empty when one can.
QString folderRefusal(const QString &path, const QByteArray &folder)
{
    if (onKernelFileSystem(folder))
        return cannotWrite(path, QStringLiteral("это папка ядра (как /proc и /sys), в ней нельзя создать файл"));
    // The replacement makes a file in the folder and renames it there.
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return cannotWrite(path, reasonFor(errno));
    return QString();
}

QString notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("это папка, а не файл");
    if (S_ISFIFO(mode))
        return QStringLiteral("это не обычный файл, а канал");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это не обычный файл, а устройство");
    if (S_ISSOCK(mode))
        return QStringLiteral("это не обычный файл, а сокет");
    return QStringLiteral("это не обычный файл");
}

} // namespace

QString refusalOf(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("Не задано имя файла.");
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // stat, access and statfs follow links and never open: a pipe or a
    // device is only looked at.
    if (::stat(name.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return cannotWrite(path, notRegular(info.st_mode));
        if (onKernelFileSystem(name))
            return cannotWrite(path, QStringLiteral("это файл ядра (как в /proc и /sys), его нельзя заменить"));
        if (::access(name.constData(), W_OK) != 0) {
            const int err = errno;
            return cannotWrite(path, err == EACCES || err == EPERM ? QStringLiteral("нет прав на запись в этот файл")
                                                                   : reasonFor(err));
        }
        // The file is replaced in the folder it is in, at the end of the links.
        const QString file = QFileInfo(path).canonicalFilePath();
        return folderRefusal(path, QFile::encodeName(QFileInfo(file.isEmpty() ? path : file).absolutePath()));
    }
    const int err = errno;
    if (err == EACCES)
        return cannotWrite(path, QStringLiteral("нет доступа к папке на пути к нему"));
    if (err != ENOENT)
        return cannotWrite(path, reasonFor(err));
    if (::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode))
        return cannotWrite(path, QStringLiteral("это ссылка на файл, которого нет"));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return cannotWrite(path, QStringLiteral("нет такой папки"));
    return folderRefusal(path, QFile::encodeName(folder));
}

QString write(const QString &path, const QByteArray &bytes)
{
    const QString refusal = refusalOf(path);
    if (!refusal.isEmpty())
        return refusal;
    // What is there is a regular file, or nothing; stat follows the links to it.
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    const replacefile::Outcome outcome = replacefile::replace(
        path, replacing ? &old : nullptr, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return outcome.ok() ? QString() : cannotWrite(path, reasonFor(outcome.error, outcome.step));
}

} // namespace atomicfile
