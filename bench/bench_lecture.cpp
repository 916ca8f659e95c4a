// The lecture's costs in the window: a step back and the step forward after
// it at 1,000 and 1,000,000 edges, at the places where a click changes the
// most (a stage's end, the restart), against re-running the cycle from its
// start; what the history keeps per click; and a change of scale.
#include "bench_common.h"
#include "quiet_world.h"

#include "ui/window/main_form.h"
#include "ui/window/cycle_navigator.h"
#include "ui/presentation/presentation.h"
#include "ui/window/operation_runner.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <malloc.h>
#include <memory>

namespace {

std::unique_ptr<TfrmMain> committedWindow(bench::QuietWorld &world, int edges)
{
    bench::ensureApplication();
    auto form = std::make_unique<TfrmMain>(world);
    form->state().replaceEdges(bench::edgeItems(edges));
    form->btnOK->click();
    return form;
}

// Where the window stands before the click that is taken back and made
// again: in the middle of stage 0, right after the click that ends stage 0
// (it emptied the edge list), right after the click that ends stage 1 (it
// emptied the incidence matrix), and right after the restart.
enum Place { MidStageZero, AfterStageZero, AfterStageOne, AfterRestart };

int positionOf(Place place, const TfrmMain &form, int edges)
{
    switch (place) {
    case MidStageZero: return edges / 2;
    case AfterStageZero: return edges;
    case AfterStageOne: return 2 * edges;
    case AfterRestart: return form.lesson().cycleLength() - 1;
    }
    return 0;
}

// Lets a jump that runs in slices arrive.
void arrive(TfrmMain &form)
{
    while (form.runner().isRunningInSlices())
        QCoreApplication::processEvents();
}

// A window with the clicks of the history up to the place.
std::unique_ptr<TfrmMain> windowAt(bench::QuietWorld &world, int edges, Place place)
{
    auto form = committedWindow(world, edges);
    form->navigator().jumpTo(positionOf(place, *form, edges));
    arrive(*form);
    if (place == AfterRestart)
        form->btnStep->click();
    return form;
}

void placeArguments(benchmark::internal::Benchmark *b)
{
    for (int edges : {1000, bench::Million})
        for (int place : {MidStageZero, AfterStageZero, AfterStageOne, AfterRestart})
            b->Args({edges, place});
    b->ArgNames({"edges", "place"});
}

// "Шаг <<": the last click taken back, the window as it was after the one before.
void BM_StepBack(benchmark::State &state)
{
    bench::QuietWorld world;
    auto form = windowAt(world, int(state.range(0)), Place(state.range(1)));
    for (auto _ : state) {
        form->navigator().stepBack();
        state.PauseTiming();
        form->btnStep->click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepBack)->Apply(placeArguments)->Unit(benchmark::kMicrosecond)->Iterations(20);

// "Шаг >>" right after a step back: the click made again.
void BM_StepForwardAfterBack(benchmark::State &state)
{
    bench::QuietWorld world;
    auto form = windowAt(world, int(state.range(0)), Place(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        form->navigator().stepBack();
        state.ResumeTiming();
        form->btnStep->click();
    }
}
BENCHMARK(BM_StepForwardAfterBack)->Apply(placeArguments)->Unit(benchmark::kMicrosecond)->Iterations(20);

// What a step back is held against: the cycle run again from its start up to
// the same place, without showing each click.
void BM_RerunFromCycleStart(benchmark::State &state)
{
    bench::QuietWorld world;
    const int edges = int(state.range(0));
    auto form = committedWindow(world, edges);
    const int position = positionOf(Place(state.range(1)), *form, edges);
    for (auto _ : state) {
        form->navigator().jumpTo(position);
        arrive(*form);
        state.PauseTiming();
        form->navigator().toCycleStart();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RerunFromCycleStart)
    ->Args({1000, MidStageZero})
    ->Args({1000, AfterStageOne})
    ->Args({bench::Million, MidStageZero})
    ->Args({bench::Million, AfterStageOne})
    ->ArgNames({"edges", "place"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The heap the history takes for a whole cycle of clicks, per click, beside
// what the tables and lists hold. Counters: bytes_per_click, table_bytes.
void BM_HistoryMemory(benchmark::State &state)
{
    bench::QuietWorld world;
    const int edges = int(state.range(0));
    for (auto _ : state) {
        auto form = committedWindow(world, edges);
        const int clicks = form->lesson().cycleLength() - 1;
        const std::size_t before = mallinfo2().uordblks;
        form->navigator().toCycleEnd();
        arrive(*form);
        const std::size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_click"] = double(after - before) / clicks;
        state.counters["clicks"] = clicks;
        // The incidence matrix alone, as stage 0 fills it: 11 rows of 16-byte cells.
        state.counters["table_bytes"] = 11.0 * 16 * (edges + 1);
    }
}
BENCHMARK(BM_HistoryMemory)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ctrl+Plus and Ctrl+Minus: the whole window placed again, fonts, cells and pictures.
void BM_ScaleChange(benchmark::State &state)
{
    bench::QuietWorld world;
    auto form = committedWindow(world, int(state.range(0)));
    form->btnStep->click();
    for (auto _ : state) {
        form->presentation().setScalePercent(150);
        form->presentation().setScalePercent(100);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ScaleChange)->Arg(8)->Arg(bench::Million)->ArgName("edges")->Unit(benchmark::kMillisecond);

} // namespace
