// Writes the desktop icons from the program's own icon drawing:
// <folder>/16/virlan.png, <folder>/32/virlan.png and <folder>/scalable/virlan.svg.
#include "ui/widgets/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

// Writes the two PNG sizes first, then the SVG, and stops at the first failure, leaving the files
// already written in place. Exits with 2 on a wrong argument count and 1 on a failed write.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int side : {16, 32}) {
        const QString sub = QString::number(side);
        // The folder is made first because saving does not create missing ones; mkpath also
        // succeeds when it already exists.
        if (!folder.mkpath(sub) || !applicationIconImage(side).save(folder.filePath(sub + "/virlan.png"), "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write the %dx%d icon\n", side, side);
            return 1;
        }
    }
    QFile svg(folder.filePath(QStringLiteral("scalable/virlan.svg")));
    // The QFile above only holds the path, so its folder can still be made here before open.
    if (!folder.mkpath(QStringLiteral("scalable")) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || svg.write(applicationIconSvg()) < 0) {
        std::fprintf(stderr, "make_icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
