// What keeping the recovery copy costs the event loop at a million edges: the
// write done on the event loop's thread, as the signal handler's last write
// does, beside what the copy leaves there (the tick that hands the items on,
// and the longest wait of the event loop while the copy's thread writes),
// and an edit made while that thread still holds the items. Prints figures
// and their ratios from one run; checks nothing.
#include "editing/edge_editor.h"
#include "tests/fake_ticker.h"
#include "editing/files/recovery_copy.h"
#include "editing/files/recovery_file.h"
#include "views/graph_state.h"
#include "views/ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Million = 1000000;
constexpr int Rounds = 5;

QStringList manyItems(int count)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1;%2").arg(i % 9).arg(i % 9 + 1);
    return items;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The longest gap between the ticks of a 1 ms timer while the copy is busy.
double longestWait(RecoveryCopy &copy)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (!copy.isBusy())
            QCoreApplication::exit(0);
    });
    beat.start(1);
    QCoreApplication::exec();
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path()));

    GraphState state;
    state.replaceEdges(manyItems(Million));
    const ItemList saved = state.lb.itemList();
    state.addEdge(QStringLiteral("1;2"));

    // Before: the whole write on the event loop's thread; and the comparison
    // with the saved graph that tells whether there is anything to write, at
    // its dearest (as many edges, in another order).
    std::vector<double> onLoop;
    std::vector<double> compared;
    QStringList reversed = state.lb.items();
    std::reverse(reversed.begin(), reversed.end());
    const ItemList reordered = reversed;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        recovery::keep(state.lb.itemList());
        onLoop.push_back(msSince(timer));
        timer.restart();
        const bool same = editor::sameGraph(state.lb.itemList(), reordered);
        compared.push_back(msSince(timer));
        if (!same)
            return 1;
    }
    recovery::drop();

    // After: a change and the tick on the event loop, the write on the copy's thread.
    auto *ticker = new FakeTicker;
    RecoveryCopy copy(state.lb, saved, std::unique_ptr<Ticker>(ticker));
    std::vector<double> tick;
    std::vector<double> waited;
    std::vector<double> editWhileHeld;
    std::vector<double> editAlone;
    for (int round = 0; round < Rounds; ++round) {
        state.addEdge(QStringLiteral("3;4"));
        QElapsedTimer timer;
        timer.start();
        ticker->fire();
        tick.push_back(msSince(timer));
        // The next edit, while the thread may still share the items.
        timer.restart();
        state.addEdge(QStringLiteral("5;6"));
        editWhileHeld.push_back(msSince(timer));
        ticker->fire();
        waited.push_back(longestWait(copy));
        timer.restart();
        state.addEdge(QStringLiteral("7;8"));
        editAlone.push_back(msSince(timer));
        ticker->fire();
        longestWait(copy);
    }

    const double before = median(onLoop);
    const double after = median(tick);
    std::printf("recovery copy at %d edges, median of %d rounds (ms on the event loop's thread):\n", Million, Rounds);
    std::printf("  before: the write on the event loop                 %9.3f\n", before);
    std::printf("          the comparison with the saved graph         %9.3f\n", median(compared));
    std::printf("  after:  the tick that hands the items on            %9.3f\n", after);
    std::printf("          the longest wait of the loop during a write %9.3f\n", median(waited));
    std::printf("          an edit while the thread holds the items    %9.3f\n", median(editWhileHeld));
    std::printf("          an edit with the thread idle                %9.3f\n", median(editAlone));
    std::printf("  ratio before / after (tick):                        %9.0f\n", before / std::max(after, 1e-6));
    std::printf("  ratio before / after (longest wait):                %9.1f\n", before / std::max(median(waited), 1e-6));
    return 0;
}
