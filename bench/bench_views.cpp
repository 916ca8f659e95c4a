// The tables and lists at a million columns or items: the header row, the
// column count, one clearing pass of the incidence matrix and copying a list.
#include "bench_common.h"
#include "editing/edge_editor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::Million;

// Writes "E1".."E1000000" into row 0 of a fresh 1,000,001 x 11 grid: with
// argument 1 as the commit does, with 0 one announced QString write after another.
void BM_GridHeaderRow(benchmark::State &state)
{
    const bool bracketed = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<StringGrid>(Million + 1, 11, 1, 1);
        state.ResumeTiming();

        if (bracketed) {
            editor::writeEdgeHeaders(*grid, Million);
        } else {
            for (int k = 1; k <= Million; ++k)
                grid->setCell(k, 0, token::edge(k));
        }
        benchmark::DoNotOptimize(grid->Cells(Million, 0));

        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Million);
}
BENCHMARK(BM_GridHeaderRow)->ArgName("bracketed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The incidence matrix's column count from 5 to 1,000,001 and back.
void BM_GridSetColCount(benchmark::State &state)
{
    StringGrid grid(5, 11, 1, 1);
    for (auto _ : state) {
        grid.setColCount(Million + 1);
        state.PauseTiming();
        grid.setColCount(5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridSetColCount)->Unit(benchmark::kMicrosecond);

// One pass of ClearMatrixInced with gridmi at 1,000,001 columns: over a table
// that holds nothing (argument 0) and over one that a whole stage 0 filled (1).
void BM_ClearMatrixInced(benchmark::State &state)
{
    const bool filled = state.range(0) != 0;
    GraphState graph;
    graph.gridmi.setColCount(Million + 1);
    const QStringList items = filled ? bench::edgeItems(Million) : QStringList();
    for (auto _ : state) {
        if (filled) {
            state.PauseTiming();
            bench::fillIncidence(graph, items);
            state.ResumeTiming();
        }
        graph.ClearMatrixInced();
        benchmark::DoNotOptimize(graph.gridmi.Cells(Million, 10));
    }
    state.SetItemsProcessed(state.iterations() * qint64(Million + 1) * 11);
}
BENCHMARK(BM_ClearMatrixInced)->ArgName("filled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ListBox::Assign of 1,000,000 items into a list that is empty (argument 0) or
// holds 1,000,000 items of its own that the copy lets go (1).
void BM_ListBoxAssign(benchmark::State &state)
{
    const bool destinationFull = state.range(0) != 0;
    ListBox source;
    source.setItems(bench::edgeItems(Million));
    ListBox destination;
    for (auto _ : state) {
        state.PauseTiming();
        destination.setItems(destinationFull ? bench::edgeItems(Million) : QStringList());
        state.ResumeTiming();
        destination.Assign(source);
        benchmark::DoNotOptimize(destination.Count());
    }
}
BENCHMARK(BM_ListBoxAssign)->ArgName("destination_full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
