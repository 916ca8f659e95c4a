// Clicks of the step button and the commit on a graph of 1,000,000 edges.
#include "bench_common.h"

#include "editing/edge_editor.h"
#include "views/stepper.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::Million;

// A committed graph of a million edges whose incidence matrix stage 0 has
// filled, so that a click writes over cells that are there, as in a real run
// where the clicks before have grown the table column by column.
std::unique_ptr<GraphState> committedGraph()
{
    auto graph = std::make_unique<GraphState>();
    graph->FormCreate();
    graph->replaceEdges(bench::edgeItems(Million));
    editor::commitViews(*graph);
    bench::fillIncidence(*graph, graph->lb.items());
    return graph;
}

// A stage-0 click in the middle of the stage (argument 0) and the click that
// ends it and clears the edge-list view (1).
void BM_StageZeroClick(benchmark::State &state)
{
    const bool last = state.range(0) != 0;
    auto graph = committedGraph();
    for (auto _ : state) {
        state.PauseTiming();
        graph->StepStage = 0;
        graph->StepLine = last ? Million - 1 : Million / 2;
        graph->lbE.Assign(graph->lb);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stepper::stepClick(*graph));
    }
}
BENCHMARK(BM_StageZeroClick)->ArgName("ends_stage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A stage-1 click in the middle of the stage (argument 0) and the click that
// ends it with a clearing pass over the whole filled incidence matrix (1).
void BM_StageOneClick(benchmark::State &state)
{
    const bool last = state.range(0) != 0;
    auto graph = committedGraph();
    for (auto _ : state) {
        state.PauseTiming();
        if (last)
            bench::fillIncidence(*graph, graph->lb.items()); // what the last click clears
        graph->StepStage = 1;
        graph->StepLine = last ? Million - 1 : Million / 2;
        state.ResumeTiming();
        benchmark::DoNotOptimize(stepper::stepClick(*graph));
    }
}
BENCHMARK(BM_StageOneClick)->ArgName("ends_stage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The commit of a million edges into a fresh window's state: headers,
// column count and the copy into the edge-list view.
void BM_Commit(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto graph = std::make_unique<GraphState>();
        graph->FormCreate();
        graph->replaceEdges(bench::edgeItems(Million));
        state.ResumeTiming();

        editor::commitViews(*graph);
        benchmark::DoNotOptimize(graph->gridmi.ColCount());

        state.PauseTiming();
        graph.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Commit)->Unit(benchmark::kMillisecond);

} // namespace
