// Edge list files on disk. The system calls are made directly so that the
// errno of a failure decides the code of the error report, and so that no
// call can wait: files are opened without blocking and only regular files
// are read, at most MaxFileSize bytes of them. A regular file is saved by
// writing a new file beside it and renaming that over it, so a save that
// fails part way leaves the old file as it was.
#include "editing/files/edge_file.h"

#include "editing/files/replace_file.h"
#include "views/failures.h"
#include "views/tokens.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace edgefile {

namespace {

constexpr int FileNotFound = 2;
constexpr int InvalidFilename = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int FileAccessDenied = 5;

constexpr qsizetype ShownTokenLength = 24;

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

// A few words on the system errors that have no message of their own: every
// one that opening, reading, writing, syncing or renaming a file can meet.
QString reasonFor(int err)
{
    switch (err) {
    case ENOSPC: return QStringLiteral("нет места на устройстве");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EFBIG: return QStringLiteral("файл стал бы слишком большим");
    case EOVERFLOW: return QStringLiteral("файл слишком велик для этой системы");
    case ENXIO: return QStringLiteral("нет устройства или никто не читает из канала");
    case ENODEV: return QStringLiteral("нет такого устройства");
    case EAGAIN: return QStringLiteral("пришлось бы ждать");
    case EPIPE: return QStringLiteral("читающая сторона канала закрыта");
    case EIO: return QStringLiteral("сбой чтения или записи на устройстве");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case ELOOP: return QStringLiteral("слишком много символических ссылок");
    case ETXTBSY: return QStringLiteral("файл занят работающей программой");
    case EBUSY: return QStringLiteral("файл или устройство заняты");
    case EEXIST: return QStringLiteral("файл уже есть");
    case ENOTEMPTY: return QStringLiteral("папка не пуста");
    case EMLINK: return QStringLiteral("слишком много ссылок на файл");
    case EXDEV: return QStringLiteral("файл нельзя перенести на другую файловую систему");
    case EINVAL: return QStringLiteral("имя или действие не подходит для этой файловой системы");
    case EOPNOTSUPP: return QStringLiteral("файловая система не поддерживает это действие");
#if defined(ENOTSUP) && ENOTSUP != EOPNOTSUPP
    case ENOTSUP: return QStringLiteral("файловая система не поддерживает это действие");
#endif
    case ENOSYS: return QStringLiteral("система не поддерживает это действие");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case EINTR: return QStringLiteral("действие прервано");
    case ECANCELED: return QStringLiteral("действие отменено");
    case EBADF: return QStringLiteral("файл уже закрыт");
    case ENOLCK: return QStringLiteral("нет свободных блокировок файлов");
    case ESTALE: return QStringLiteral("файл на сетевом диске больше не доступен");
    case ENOTCONN: return QStringLiteral("нет связи с файловой системой");
    case ETIMEDOUT: return QStringLiteral("истекло время ожидания");
    case ECONNABORTED:
    case ECONNRESET:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH: return QStringLiteral("нет связи по сети");
#ifdef EHOSTDOWN
    case EHOSTDOWN: return QStringLiteral("нет связи по сети");
#endif
#ifdef ENOMEDIUM
    case ENOMEDIUM: return QStringLiteral("в устройстве нет носителя");
#endif
#ifdef EUCLEAN
    case EUCLEAN: return QStringLiteral("файловая система повреждена");
#endif
#ifdef EREMOTEIO
    case EREMOTEIO: return QStringLiteral("сбой на удалённой стороне");
#endif
#ifdef ENOKEY
    case ENOKEY: return QStringLiteral("нет ключа шифрования для этой папки");
#endif
    default: return QStringLiteral("неизвестная ошибка системы");
    }
}

} // namespace

// The failure that the error report shows for errno err of a call on path.
InOutError failureForErrno(int err, const QString &path, FileStep step)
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
        const QString doing = step == FileStep::Open   ? QStringLiteral("при открытии")
                              : step == FileStep::Read ? QStringLiteral("при чтении")
                                                       : QStringLiteral("при записи");
        return InOutError::other(err, QStringLiteral("Ошибка ввода-вывода %1 (%2) %3: %4")
                                          .arg(QString::number(err), reasonFor(err), doing, where));
    }
    }
}

namespace {

[[noreturn]] void throwForErrno(int err, const QString &path, FileStep step)
{
    throw failureForErrno(err, path, step);
}

// Closes fd and throws for err, the errno of the call that failed before.
[[noreturn]] void closeAndThrow(int fd, int err, const QString &path, FileStep step)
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
        return failureForErrno(EISDIR, path, FileStep::Open);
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

// Puts a file with bytes in the place of the regular file path names, or of
// none (old is null), and throws for a failure, which leaves the old file as
// it was: the links on the way and the hidden file beside it are the opening
// of the file, the rest its writing.
void replaceFile(const QString &path, const struct stat *old, const std::string &bytes)
{
    const replacefile::Outcome outcome = replacefile::replace(path, old, bytes);
    switch (outcome.step) {
    case replacefile::Step::None:
        return;
    case replacefile::Step::FollowLinks:
        throwForErrno(outcome.error, path, FileStep::Open);
    case replacefile::Step::Create:
        // A file the user may write, in a folder that takes no new file: it is
        // not written over in place either, where a failure would lose it.
        if (old && (outcome.error == EACCES || outcome.error == EPERM)) {
            throw InOutError(FileAccessDenied, QStringLiteral("Файл сохраняется через новый файл рядом со старым, "
                                                              "а в эту папку нет доступа на запись: %1")
                                                   .arg(shownPath(QFileInfo(outcome.file).absolutePath())));
        }
        throwForErrno(outcome.error, path, FileStep::Open);
    case replacefile::Step::Write:
    case replacefile::Step::Sync:
    case replacefile::Step::Close:
    case replacefile::Step::Rename:
        throwForErrno(outcome.error, path, FileStep::Write);
    }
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
    return failureForErrno(err, path, FileStep::Open).code();
}

std::vector<VertexPair> loadFile(const QString &path)
{
    // Opening a pipe or a device does not wait; only a regular file is read.
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throwForErrno(errno, path, FileStep::Open);

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        closeAndThrow(fd, errno, path, FileStep::Open);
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
            closeAndThrow(fd, errno, path, FileStep::Read);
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

std::string fileBytes(const ItemList &items)
{
    if (items.hasOtherTexts()) {
        std::vector<std::string> latin1Items;
        latin1Items.reserve(static_cast<std::size_t>(items.size()));
        for (const QString &item : items)
            latin1Items.push_back(item.toLatin1().toStdString());
        return composeFile(latin1Items);
    }
    // Every item an edge: its two digits straight from its byte.
    std::string bytes;
    if (items.isEmpty())
        return bytes;
    bytes.resize(std::size_t(items.size()) * 5 - 2);
    char *out = bytes.data();
    const QByteArray &codes = items.codes();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const int code = static_cast<unsigned char>(codes.at(i));
        if (i > 0) {
            *out++ = '\r';
            *out++ = '\n';
        }
        *out++ = char('0' + code / 10);
        *out++ = ' ';
        *out++ = char('0' + code % 10);
    }
    return bytes;
}

void saveFile(const QString &path, const ItemList &items)
{
    const std::string bytes = fileBytes(items);

    // Opening the file that is there, without truncating it, tells whether the
    // save may write it and what it is. Without blocking, a pipe that nobody
    // reads fails at once (ENXIO), and so does a write that would wait.
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            throwForErrno(errno, path, FileStep::Open);
        // What creating a file under such a name would give.
        if (nativePath.isEmpty() || nativePath.endsWith('/'))
            throwForErrno(nativePath.isEmpty() ? ENOENT : EISDIR, path, FileStep::Open);
        replaceFile(path, nullptr, bytes);
        return;
    }

    struct stat old {};
    if (::fstat(fd, &old) != 0)
        closeAndThrow(fd, errno, path, FileStep::Open);
    if (S_ISREG(old.st_mode)) {
        ::close(fd);
        replaceFile(path, &old, bytes);
        return;
    }
    // A pipe or a device takes the bytes as they come.
    if (const int err = replacefile::writeAll(fd, bytes))
        closeAndThrow(fd, err, path, FileStep::Write);
    if (::close(fd) != 0 && errno != EINTR)
        throwForErrno(errno, path, FileStep::Write);
}

std::vector<VertexPair> readText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    ReadResult result = readPairs(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!result.ok())
        throw malformed(result);
    return std::move(result.pairs);
}

ItemList itemsOf(const std::vector<VertexPair> &pairs)
{
    // The reading rules let only vertices 0..9 through.
    ItemList items;
    items.appendEdges(qsizetype(pairs.size()), [&pairs](qsizetype k, int &a, int &b) {
        a = pairs[std::size_t(k)].a;
        b = pairs[std::size_t(k)].b;
    });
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
