// A program with the copy of the unsaved graph and the recovery guard, as the
// window has them, for the tests that end it by SIGKILL or by SIGTERM and
// SIGKILL. It starts with the default graph, saved, and reads commands from
// standard input, one a line:
//   add A;B     adds the edge item
//   edges N     replaces the graph by N items "0;1", "1;2"... "8;9", "0;1"...
//   save        the graph as it is now counts as saved
// It prints "ready" once the guard is installed and "done" after each
// command.
#include "edge_list_samples.h"
#include "editing/edge_editor.h"
#include "editing/files/recovery_copy.h"
#include "editing/files/recovery_guard.h"
#include "views/graph_state.h"
#include "views/ticker.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <memory>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    GraphState state;
    state.replaceEdges(GraphState::defaultEdges());
    QStringList saved = state.lb.items();
    RecoveryCopy copy(state.lb, saved, makeTimerTicker());

    RecoveryGuard guard;
    guard.unsavedEdges = [&]() -> std::optional<QStringList> {
        if (editor::sameGraph(state.lb.items(), saved))
            return std::nullopt;
        return state.lb.items();
    };
    if (!guard.install())
        return 2;

    QByteArray input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            commands.setEnabled(false);
            return;
        }
        input.append(buffer, got);
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            const QString line = QString::fromLatin1(input.left(end)).trimmed();
            input.remove(0, end + 1);
            if (line.startsWith(QLatin1String("add ")))
                state.addEdge(line.mid(4));
            else if (line.startsWith(QLatin1String("edges ")))
                state.replaceEdges(manyItems(line.mid(6).toInt()));
            else if (line == QLatin1String("save")) {
                saved = state.lb.items();
                copy.remember();
            }
            std::puts("done");
            std::fflush(stdout);
        }
    });
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
