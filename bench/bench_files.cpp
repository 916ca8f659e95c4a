// Reading a million pairs: the file reader beside a plain parsing loop over
// the same bytes, and a whole load of a file from disk up to the commit; the
// save of a small and of a very large list over a file that is already there.
#include "bench_common.h"

#include "editing/edge_editor.h"
#include "editing/files/edge_file.h"
#include "editing/files/edge_list_format.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <charconv>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using bench::Million;

const std::string &millionPairs()
{
    static const std::string bytes = bench::savedForm(Million);
    return bytes;
}

void BM_ReadPairs(benchmark::State &state)
{
    const std::string &bytes = millionPairs();
    for (auto _ : state) {
        edgefile::ReadResult result = edgefile::readPairs(bytes);
        benchmark::DoNotOptimize(result.pairs.data());
        if (!result.ok() || result.pairs.size() != std::size_t(Million))
            state.SkipWithError("the generated data did not read back");
    }
    state.SetBytesProcessed(state.iterations() * qint64(bytes.size()));
    state.SetItemsProcessed(state.iterations() * Million);
}
BENCHMARK(BM_ReadPairs)->Unit(benchmark::kMillisecond);

// The floor: separators skipped, std::from_chars on each number, no checks
// beyond what from_chars does, into a vector reserved the same way.
void BM_ReadPairsFloor(benchmark::State &state)
{
    const std::string &bytes = millionPairs();
    for (auto _ : state) {
        std::vector<edgefile::VertexPair> pairs;
        pairs.reserve(bytes.size() / 5 + 1);
        const char *p = bytes.data();
        const char *const end = p + bytes.size();
        int numbers[2];
        int have = 0;
        while (p != end) {
            if (static_cast<unsigned char>(*p) <= 32) {
                ++p;
                continue;
            }
            const auto [next, ec] = std::from_chars(p, end, numbers[have]);
            if (ec != std::errc())
                break;
            p = next;
            if (++have == 2) {
                pairs.push_back({numbers[0], numbers[1]});
                have = 0;
            }
        }
        benchmark::DoNotOptimize(pairs.data());
        if (pairs.size() != std::size_t(Million))
            state.SkipWithError("the generated data did not read back");
    }
    state.SetBytesProcessed(state.iterations() * qint64(bytes.size()));
    state.SetItemsProcessed(state.iterations() * Million);
}
BENCHMARK(BM_ReadPairsFloor)->Unit(benchmark::kMillisecond);

// What "Загрузить" does to a fresh window's state with a file of a million
// pairs: read and check the file, make the items, re-edit, commit.
void BM_LoadAndCommit(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("million.txt"));
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        out << millionPairs();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto graph = std::make_unique<GraphState>();
        graph->FormCreate();
        state.ResumeTiming();

        graph->replaceEdges(edgefile::itemsOf(edgefile::loadFile(path)));
        editor::resetViews(*graph);
        editor::commitViews(*graph);
        benchmark::DoNotOptimize(graph->lbE.Count());

        state.PauseTiming();
        graph.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Million);
}
BENCHMARK(BM_LoadAndCommit)->Unit(benchmark::kMillisecond);

// What "Сохранить" does with a list of range(0) edges over the file it saved
// before: the bytes of the items made, written and put in place.
void BM_SaveFile(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.txt"));
    const ItemList items = bench::edgeItems(count);
    edgefile::saveFile(path, items);
    for (auto _ : state)
        edgefile::saveFile(path, items);
    state.SetBytesProcessed(state.iterations() * (qint64(count) * 5 - 2));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SaveFile)->ArgName("edges")->Arg(8)->Arg(Million)->Unit(benchmark::kMillisecond);

} // namespace
