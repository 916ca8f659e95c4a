// Edge list files on disk. The system calls are made directly so that the
// errno of a failure decides the code of the error report, and so that no
// call can wait: files are opened without blocking and only regular files
// are read, at most MaxFileSize bytes of them.
#include "editing/edge_file.h"

#include "views/failures.h"
#include "views/tokens.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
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

constexpr qsizetype ShownTokenLength = 24;

// What the failing call was doing, for the detail of an error without a
// message of its own.
enum class Step { Open, Read, Write };

QString shownPath(const QString &path)
{
    return printable(QDir::toNativeSeparators(path));
}

// The first folder on the way to path that is not there, or is no folder.
QString missingFolderOf(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    for (;;) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder || QFileInfo(parent).isDir())
            return folder;
        folder = parent;
    }
}

// A few words on the system errors that have no message of their own.
QString reasonFor(int err)
{
    switch (err) {
    case ENOSPC: return QStringLiteral("нет места на устройстве");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EFBIG: return QStringLiteral("файл стал бы слишком большим");
    case ENXIO: return QStringLiteral("нет устройства или никто не читает из канала");
    case EAGAIN: return QStringLiteral("пришлось бы ждать");
    case EPIPE: return QStringLiteral("читающая сторона канала закрыта");
    case EIO: return QStringLiteral("сбой устройства");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case ELOOP: return QStringLiteral("слишком много символических ссылок");
    case ETXTBSY: return QStringLiteral("файл занят");
    case EEXIST: return QStringLiteral("файл уже есть");
    default: return QString();
    }
}

// The failure that the error report shows for errno err of a call on path.
InOutError failureForErrno(int err, const QString &path, Step step)
{
    const QString where = shownPath(path);
    switch (err) {
    case ENOENT:
        // The file itself is missing only when its folder is there.
        if (QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return InOutError(FileNotFound, QStringLiteral("Файл не найден: %1").arg(where));
        return InOutError(InvalidFilename,
                          QStringLiteral("Папка не найдена: %1").arg(shownPath(missingFolderOf(path))));
    case ENOTDIR:
        return InOutError(InvalidFilename,
                          QStringLiteral("Папка не найдена: %1").arg(shownPath(missingFolderOf(path))));
    case EMFILE:
    case ENFILE:
        return InOutError(TooManyOpenFiles,
                          QStringLiteral("Слишком много открытых файлов, не открыть: %1").arg(where));
    case EACCES:
    case EPERM:
        return InOutError(FileAccessDenied, QStringLiteral("Нет доступа к файлу: %1").arg(where));
    case EROFS:
        return InOutError(FileAccessDenied,
                          QStringLiteral("Нет доступа на запись, диск только для чтения: %1").arg(where));
    case EISDIR:
        return InOutError(FileAccessDenied, QStringLiteral("Это папка, а не файл: %1").arg(where));
    default: {
        // No message of its own, also where the number equals one of the codes above.
        const QString reason = reasonFor(err);
        const QString doing = step == Step::Open   ? QStringLiteral("при открытии")
                              : step == Step::Read ? QStringLiteral("при чтении")
                                                   : QStringLiteral("при записи");
        const QString number = reason.isEmpty() ? QString::number(err)
                                                : QStringLiteral("%1 (%2)").arg(err).arg(reason);
        return InOutError::other(err, QStringLiteral("Ошибка ввода-вывода %1 %2: %3").arg(number, doing, where));
    }
    }
}

[[noreturn]] void throwForErrno(int err, const QString &path, Step step)
{
    throw failureForErrno(err, path, step);
}

// Closes fd and throws for err, the errno of the call that failed before.
[[noreturn]] void closeAndThrow(int fd, int err, const QString &path, Step step)
{
    ::close(fd);
    throwForErrno(err, path, step);
}

[[noreturn]] void closeAndThrow(int fd, InOutError error)
{
    ::close(fd);
    throw error;
}

InOutError notRegularFile(const struct stat &info, const QString &path)
{
    if (S_ISDIR(info.st_mode))
        return failureForErrno(EISDIR, path, Step::Open);
    return InOutError(FileAccessDenied, QStringLiteral("Это не обычный файл: %1").arg(shownPath(path)));
}

InOutError tooLarge(const QString &path)
{
    return InOutError::other(EFBIG, QStringLiteral("Файл слишком велик (больше %1 МБ): %2")
                                        .arg(MaxFileSize / (1024 * 1024))
                                        .arg(shownPath(path)));
}

InOutError malformed(const ReadResult &result)
{
    const QString token = shownToken(result.token, result.tokenCut);
    const QString line = QString::number(result.line);
    QString detail;
    switch (result.error) {
    case ReadError::NotAVertex:
        detail = QStringLiteral("Строка %1: «%2» — номер вершины должен быть от 0 до 9.").arg(line, token);
        break;
    case ReadError::UnpairedNumber:
        detail = QStringLiteral("В файле нечётное количество чисел: у числа %1 в строке %2 нет пары.")
                     .arg(token, line);
        break;
    case ReadError::NotANumber:
    case ReadError::None:
        detail = QStringLiteral("Строка %1: «%2» — не число.").arg(line, token);
        break;
    }
    return InOutError(InvalidNumericInput, detail);
}

// While alive, a write to a pipe whose reader has gone fails with EPIPE
// instead of ending the process with SIGPIPE.
class SigpipeHeld
{
public:
    SigpipeHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        m_blocked = pthread_sigmask(SIG_BLOCK, &m_pipe, &m_saved) == 0;
    }
    ~SigpipeHeld()
    {
        if (!m_blocked)
            return;
        // A SIGPIPE that our own write raised is taken off before the old mask returns.
        if (!m_wasPending) {
            const timespec now {0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &now) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
    }
    SigpipeHeld(const SigpipeHeld &) = delete;
    SigpipeHeld &operator=(const SigpipeHeld &) = delete;

private:
    sigset_t m_pipe {};
    sigset_t m_saved {};
    bool m_wasPending = false;
    bool m_blocked = false;
};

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
    return failureForErrno(err, path, Step::Open).code();
}

std::vector<VertexPair> loadFile(const QString &path)
{
    // Opening a pipe or a device does not wait; only a regular file is read.
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throwForErrno(errno, path, Step::Open);

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        closeAndThrow(fd, errno, path, Step::Open);
    if (!S_ISREG(info.st_mode))
        closeAndThrow(fd, notRegularFile(info, path));
    if (info.st_size > MaxFileSize)
        closeAndThrow(fd, tooLarge(path));

    // The size can change while the file is read (or be told wrong, as by
    // some system files), so the limit is kept while reading too.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            closeAndThrow(fd, errno, path, Step::Read);
        }
        if (qint64(bytes.size()) + got > MaxFileSize)
            closeAndThrow(fd, tooLarge(path));
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);

    ReadResult result = readPairs(bytes);
    if (!result.ok())
        throw malformed(result);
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
    // opened for writing keeps its old content. Without blocking, a pipe that
    // nobody reads fails at once (ENXIO), and so does a write that would wait.
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                          0666);
    if (fd < 0)
        throwForErrno(errno, path, Step::Open);

    {
        const SigpipeHeld noSigpipe;
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                closeAndThrow(fd, errno, path, Step::Write);
            }
            written += static_cast<std::size_t>(put);
        }
    }

    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && errno != EINTR)
        throwForErrno(errno, path, Step::Write);
}

std::vector<VertexPair> readText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    ReadResult result = readPairs(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!result.ok())
        throw malformed(result);
    return std::move(result.pairs);
}

QStringList itemsOf(const std::vector<VertexPair> &pairs)
{
    QStringList items;
    items.reserve(qsizetype(pairs.size()));
    for (const VertexPair &pair : pairs)
        items << edgeitem::make(pair.a, pair.b);
    return items;
}

QString noPairsDetail(const QString &path)
{
    return QStringLiteral("В файле нет ни одной пары чисел: %1").arg(shownPath(path));
}

QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        const QChar::Category category = QChar::category(c);
        const bool shows = QChar::isPrint(c) && category != QChar::Separator_Line
                           && category != QChar::Separator_Paragraph;
        if (shows)
            shown += QStringView(text).mid(i, units);
        else
            shown += QChar(QChar::ReplacementCharacter);
        i += units - 1;
    }
    return shown;
}

QString shownToken(const std::string &bytes, bool cut)
{
    QString token = printable(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    // Counted in characters, so that a pair of surrogates is never split.
    qsizetype end = 0;
    for (qsizetype count = 0; end < token.size() && count < ShownTokenLength; ++count)
        end += token.at(end).isHighSurrogate() && end + 1 < token.size() ? 2 : 1;
    if (end < token.size()) {
        token.truncate(end);
        cut = true;
    }
    if (cut)
        token += QChar(0x2026);
    return token;
}

} // namespace edgefile
