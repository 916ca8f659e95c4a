#include "editing/files/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace atomicfile {

namespace {

QString cannotWrite(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось записать «%1»: %2.").arg(QDir::toNativeSeparators(path), why);
}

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
    default: return QStringLiteral("системная ошибка %1 (%2)").arg(err).arg(QString::fromLocal8Bit(std::strerror(err)));
    }
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The hidden file the new content is written to, removed again unless it was
// renamed into place.
class Temporary
{
public:
    Temporary() = default;
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    ~Temporary()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    // Beside target, with mode before the umask; 0 or errno.
    int create(const std::string &target, mode_t mode)
    {
        const std::string folder = folderOf(target);
        std::string name = target.substr(folder.size());
        // A name near the system's limit is cut, never inside a UTF-8
        // character, so that the longer hidden name still fits.
        const std::size_t room = NAME_MAX - (2 + SuffixLength);
        if (name.size() > room) {
            std::size_t cut = room;
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
                --cut;
            name.resize(cut);
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string path = folder + '.' + name + '.' + randomSuffix();
            m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            if (m_fd >= 0) {
                m_path = path;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    // Writes, syncs and closes; 0 or errno.
    int fill(const QByteArray &bytes)
    {
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t put = ::write(m_fd, bytes.constData() + written, std::size_t(bytes.size() - written));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            written += put;
        }
        if (::fsync(m_fd) != 0)
            return errno;
        const int fd = m_fd;
        m_fd = -1;
        // Some file systems report a failed write only when the file is closed.
        return ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }

    int fd() const { return m_fd; }

    // Renames the written file over target; 0 or errno.
    int moveTo(const std::string &target)
    {
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return errno;
        m_path.clear();
        return 0;
    }

private:
    static constexpr std::size_t SuffixLength = 6;

    static std::string randomSuffix()
    {
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string suffix;
        for (std::size_t i = 0; i < SuffixLength; ++i)
            suffix += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        return suffix;
    }

    int m_fd = -1;
    std::string m_path;
};

// Makes the rename survive a crash; a folder that cannot be synced changes
// nothing about the file, which is in place and synced.
void syncFolderOf(const std::string &path)
{
    const std::string folder = folderOf(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0) {
        // Only the new name may be lost in a crash.
    }
    ::close(fd);
}

} // namespace

QString refusalOf(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("Не задано имя файла.");
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // stat follows links and never opens: a pipe or a device is only looked at.
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return cannotWrite(path, QStringLiteral("это папка, а не файл"));
        if (!S_ISREG(info.st_mode))
            return cannotWrite(path, QStringLiteral("это не обычный файл, а канал, устройство или сокет"));
        if (::access(name.constData(), W_OK) != 0)
            return cannotWrite(path, QStringLiteral("нет прав на запись в этот файл"));
        return QString();
    }
    const int err = errno;
    if (err != ENOENT)
        return cannotWrite(path, reasonFor(err));
    if (::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode))
        return cannotWrite(path, QStringLiteral("это ссылка на файл, которого нет"));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return cannotWrite(path, QStringLiteral("нет такой папки"));
    return QString();
}

QString write(const QString &path, const QByteArray &bytes)
{
    const QString refusal = refusalOf(path);
    if (!refusal.isEmpty())
        return refusal;
    const QFileInfo info(path);
    // A link is followed to the file it names, which is replaced; the link stays.
    const bool exists = info.exists();
    const std::string target = QFile::encodeName(exists ? info.canonicalFilePath() : info.absoluteFilePath()).toStdString();
    struct stat old {};
    const bool replacing = exists && ::stat(target.c_str(), &old) == 0;

    // The new file is the user's alone until it has the old one's mode; a new
    // file gets 0666 less the umask, like any other.
    Temporary temporary;
    if (const int err = temporary.create(target, replacing ? 0600 : 0666))
        return cannotWrite(path, reasonFor(err));
    if (replacing && ::fchmod(temporary.fd(), old.st_mode & 07777) != 0) {
        // A file system without modes gives the file what it gives every file.
    }
    int err = temporary.fill(bytes);
    if (err == 0)
        err = temporary.moveTo(target);
    if (err != 0)
        return cannotWrite(path, reasonFor(err));
    syncFolderOf(target);
    return QString();
}

} // namespace atomicfile
