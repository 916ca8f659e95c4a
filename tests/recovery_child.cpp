// A program with nothing but the recovery guard, for the tests that end it
// by a signal. Its arguments are the edge items of its unsaved graph;
// "--saved" makes the graph a saved one, "--hup-ignored" starts it as nohup
// would. It prints "ready" once the guard is installed.
#include "editing/files/recovery_guard.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList items = app.arguments().mid(1);
    if (items.removeAll(QStringLiteral("--hup-ignored")) > 0)
        std::signal(SIGHUP, SIG_IGN);
    const bool saved = items.removeAll(QStringLiteral("--saved")) > 0;

    RecoveryGuard guard;
    guard.unsavedEdges = [&]() -> std::optional<QStringList> {
        if (saved)
            return std::nullopt;
        return items;
    };
    if (!guard.install())
        return 2;
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
