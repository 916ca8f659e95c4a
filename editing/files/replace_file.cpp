#include "editing/files/replace_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace replacefile {

namespace {

// While alive, a write to a pipe whose reader has gone fails with EPIPE, and
// one beyond the process's file size limit with EFBIG, instead of ending the
// process with SIGPIPE or SIGXFSZ.
class WriteSignalsHeld
{
public:
    WriteSignalsHeld()
    {
        sigemptyset(&m_held);
        sigaddset(&m_held, SIGPIPE);
        sigaddset(&m_held, SIGXFSZ);
        sigset_t pending;
        sigpending(&pending);
        m_pipeWasPending = sigismember(&pending, SIGPIPE) == 1;
        m_sizeWasPending = sigismember(&pending, SIGXFSZ) == 1;
        m_blocked = pthread_sigmask(SIG_BLOCK, &m_held, &m_saved) == 0;
    }
    ~WriteSignalsHeld()
    {
        if (!m_blocked)
            return;
        // A signal that our own write raised is taken off before the old mask returns.
        if (!m_pipeWasPending)
            takePending(SIGPIPE);
        if (!m_sizeWasPending)
            takePending(SIGXFSZ);
        pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
    }
    WriteSignalsHeld(const WriteSignalsHeld &) = delete;
    WriteSignalsHeld &operator=(const WriteSignalsHeld &) = delete;

private:
    static void takePending(int signal)
    {
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        const timespec now {0, 0};
        while (sigtimedwait(&one, nullptr, &now) == -1 && errno == EINTR) {
        }
    }

    sigset_t m_held {};
    sigset_t m_saved {};
    bool m_pipeWasPending = false;
    bool m_sizeWasPending = false;
    bool m_blocked = false;
};

// The folder part of a native path, with its last slash ("" for a bare name).
std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that path names once the symbolic links of its last part are
// followed, as the system follows them. The file need not exist. 0, or the
// errno of the step that failed (ELOOP after 40 links, like the system's own
// limit).
int followLinks(std::string &path)
{
    for (int links = 0; links <= 40; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode))
            return 0;
        std::vector<char> target(PATH_MAX);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) == target.size())
            return ENAMETOOLONG;
        const std::string named(target.data(), static_cast<std::size_t>(length));
        path = !named.empty() && named.front() == '/' ? named : folderOf(path) + named;
    }
    return ELOOP;
}

// The new content of a file, written beside it under a hidden name that starts
// with the file's own name, so a leftover is easy to recognise. Removed again
// unless moved into place.
class TemporaryBeside
{
public:
    ~TemporaryBeside()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryBeside() = default;
    TemporaryBeside(const TemporaryBeside &) = delete;
    TemporaryBeside &operator=(const TemporaryBeside &) = delete;

    // Creates the file next to target with mode (before the umask); 0 or errno.
    int create(const std::string &target, mode_t mode)
    {
        const std::string folder = folderOf(target);
        std::string name = target.substr(folder.size());
        // A name near the system's limit is cut (never inside a UTF-8
        // character) so that the longer hidden name still fits.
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

    int fd() const { return m_fd; }

    // Closes the file; 0 or errno.
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }

    // Renames the closed file to target, which it replaces; 0 or errno.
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

// The new file takes the old one's owner and group where the process may give
// them, then its mode bits, in this order because a change of owner clears
// the set-id bits. A refusal is no failure: the file is then the saver's own,
// or, on a file system without modes (a FAT stick), has what it gives every file.
void takeOwnerAndMode(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither owner nor group could be given.
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        // The mode stays 0600, the one the new file was made with.
    }
}

// Makes the rename that put a file in place survive a crash; a folder that
// cannot be synced (some file systems refuse) changes nothing about the file,
// which is in place and synced.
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

Outcome outcomeFor(int error, Step step, const std::string &file)
{
    return Outcome {error, step, QFile::decodeName(QByteArray::fromStdString(file))};
}

} // namespace

Outcome replace(const QString &path, const struct stat *old, std::string_view bytes)
{
    std::string target = QFile::encodeName(path).toStdString();
    if (const int err = followLinks(target))
        return Outcome {err, Step::FollowLinks, QString()};

    // The new file is the user's alone until it is in place: mode 0600 when it
    // replaces a file whose mode it then takes, else 0666 less the umask, like
    // any new file.
    TemporaryBeside temporary;
    if (const int err = temporary.create(target, old ? 0600 : 0666))
        return outcomeFor(err, Step::Create, target);
    if (const int err = writeAll(temporary.fd(), bytes))
        return outcomeFor(err, Step::Write, target);
    if (old)
        takeOwnerAndMode(temporary.fd(), *old);
    if (::fsync(temporary.fd()) != 0)
        return outcomeFor(errno, Step::Sync, target);
    if (const int err = temporary.close())
        return outcomeFor(err, Step::Close, target);
    if (const int err = temporary.moveTo(target))
        return outcomeFor(err, Step::Rename, target);
    syncFolderOf(target);
    return outcomeFor(0, Step::None, target);
}

int writeAll(int fd, std::string_view bytes)
{
    const WriteSignalsHeld held;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        written += static_cast<std::size_t>(put);
    }
    return 0;
}

} // namespace replacefile
