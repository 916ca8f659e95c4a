// Edge list files on disk. The system calls are made directly so that the
// errno of a failure decides the code of the error report.
#include "editing/edge_file.h"

#include "views/failures.h"
#include "views/tokens.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace edgefile {

namespace {

constexpr int FileNotFound = 2;
constexpr int InvalidFilename = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int FileAccessDenied = 5;

// The failure that the error report shows for errno err of a call on path.
InOutError failureForErrno(int err, const QString &path)
{
    switch (err) {
    case ENOENT: {
        // The file itself is missing only when its folder is there.
        const QString folder = QFileInfo(path).absolutePath();
        return InOutError(QFileInfo(folder).isDir() ? FileNotFound : InvalidFilename);
    }
    case ENOTDIR:
        return InOutError(InvalidFilename);
    case EMFILE:
    case ENFILE:
        return InOutError(TooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return InOutError(FileAccessDenied);
    default:
        // No message of its own, also where the number equals one of the codes above.
        return InOutError::other(err);
    }
}

[[noreturn]] void throwForErrno(int err, const QString &path)
{
    throw failureForErrno(err, path);
}

// Closes fd and throws for err, the errno of the call that failed before.
[[noreturn]] void closeAndThrow(int fd, int err, const QString &path)
{
    ::close(fd);
    throwForErrno(err, path);
}

} // namespace

QString withTxtExtension(const QString &name)
{
    const QString extension = QStringLiteral(".txt");
    if (name.size() >= extension.size() && name.right(extension.size()) == extension)
        return name;
    return name + extension;
}

int codeForErrno(int err, const QString &path)
{
    return failureForErrno(err, path).code();
}

std::vector<VertexPair> loadFile(const QString &path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwForErrno(errno, path);

    // A folder opens for reading; only reading it fails. Say so right away.
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        closeAndThrow(fd, errno, path);
    if (S_ISDIR(info.st_mode))
        closeAndThrow(fd, EISDIR, path);

    std::string bytes;
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));

    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            closeAndThrow(fd, errno, path);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);

    ReadResult result = readPairs(bytes);
    if (!result.ok())
        throw InOutError(InvalidNumericInput);
    return std::move(result.pairs);
}

void saveFile(const QString &path, const QStringList &items)
{
    std::vector<std::string> latin1Items;
    latin1Items.reserve(static_cast<std::size_t>(items.size()));
    for (const QString &item : items)
        latin1Items.push_back(item.toLatin1().toStdString());
    const std::string bytes = composeFile(latin1Items);

    // Truncation happens only once the file is open, so a file that cannot be
    // opened for writing keeps its old content.
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throwForErrno(errno, path);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            closeAndThrow(fd, errno, path);
        }
        written += static_cast<std::size_t>(put);
    }

    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && errno != EINTR)
        throwForErrno(errno, path);
}

QStringList itemsOf(const std::vector<VertexPair> &pairs)
{
    QStringList items;
    items.reserve(qsizetype(pairs.size()));
    for (const VertexPair &pair : pairs)
        items << edgeitem::make(pair.a, pair.b);
    return items;
}

} // namespace edgefile
