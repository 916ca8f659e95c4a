// The recovery file. A new one is claimed by creating it empty with
// O_EXCL, which no other process can win too, and then written over by the
// save's own replace-by-rename; the new file takes the claimed one's mode.
#include "editing/files/recovery_file.h"

#include "editing/files/edge_file.h"
#include "views/failures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recovery {

namespace {

// More than enough for every window a desktop could end at once.
constexpr int MostFiles = 1000;

QString nameFor(int number)
{
    return number == 1 ? QStringLiteral("recovered.txt") : QStringLiteral("recovered-%1.txt").arg(number);
}

// The number in a recovery file's name; 0 for any other name, the hidden
// files of a save in progress among them.
int numberOf(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^recovered(?:-([1-9][0-9]{0,8}))?\\.txt$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return 0;
    return match.capturedLength(1) == 0 ? 1 : match.captured(1).toInt();
}

// Makes the folder and the missing ones on its way, each with mode 0700.
void makeFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString made;
    for (const QString &part : parts) {
        made += QLatin1Char('/') + part;
        if (::mkdir(QFile::encodeName(made).constData(), 0700) != 0 && errno != EEXIST)
            throw edgefile::failureForErrno(errno, made, edgefile::FileStep::Write);
    }
    struct stat info {};
    if (::stat(QFile::encodeName(absolute).constData(), &info) != 0)
        throw edgefile::failureForErrno(errno, absolute, edgefile::FileStep::Write);
    if (!S_ISDIR(info.st_mode))
        throw edgefile::failureForErrno(ENOTDIR, absolute + QStringLiteral("/") + nameFor(1), edgefile::FileStep::Write);
}

// Creates the first free recovery file, empty, with mode 0600; its path.
QString claimName(const QString &folder)
{
    for (int number = 1; number <= MostFiles; ++number) {
        const QString path = folder + QLatin1Char('/') + nameFor(number);
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            // 0600 whatever the umask: the save's new file takes this mode.
            if (::fchmod(fd, 0600) != 0) {
                // A file system without modes gives every file the same.
            }
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            throw edgefile::failureForErrno(errno, path, edgefile::FileStep::Open);
    }
    throw edgefile::failureForErrno(EEXIST, folder + QLatin1Char('/') + nameFor(MostFiles), edgefile::FileStep::Open);
}

void removeFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw edgefile::failureForErrno(errno, path, edgefile::FileStep::Write);
}

} // namespace

QString folder()
{
    const QString state = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir::cleanPath(state + QStringLiteral("/virlan"));
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/state/virlan"));
}

QString keep(const QStringList &items)
{
    if (items.isEmpty())
        return QString();
    const QString where = folder();
    makeFolder(where);
    const QString path = claimName(where);
    try {
        edgefile::saveFile(path, items);
    } catch (const InOutError &) {
        ::unlink(QFile::encodeName(path).constData());
        throw;
    }
    return path;
}

QString pending()
{
    const QDir dir(folder());
    QString newest;
    QDateTime newestTime;
    int newestNumber = 0;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const int number = numberOf(entry.fileName());
        if (number == 0)
            continue;
        if (entry.size() == 0) {
            ::unlink(QFile::encodeName(entry.filePath()).constData());
            continue;
        }
        const QDateTime time = entry.lastModified();
        if (newest.isEmpty() || time > newestTime || (time == newestTime && number > newestNumber)) {
            newest = entry.filePath();
            newestTime = time;
            newestNumber = number;
        }
    }
    return newest;
}

std::vector<edgefile::VertexPair> take(const QString &path)
{
    std::vector<edgefile::VertexPair> pairs = edgefile::loadFile(path);
    removeFile(path);
    return pairs;
}

void discard(const QString &path)
{
    removeFile(path);
}

QString offerQuestion()
{
    return QStringLiteral("Программа была закрыта, когда граф не был сохранён. Открыть этот граф?");
}

} // namespace recovery
