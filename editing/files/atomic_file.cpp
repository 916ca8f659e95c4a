#include "editing/files/atomic_file.h"

#include "editing/files/replace_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string_view>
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
    // What is there is a regular file, or nothing; stat follows the links to it.
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    const replacefile::Outcome outcome = replacefile::replace(
        path, replacing ? &old : nullptr, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return outcome.ok() ? QString() : cannotWrite(path, reasonFor(outcome.error));
}

} // namespace atomicfile
