// The main window at a million edges, with its views attached: a click of
// "Шаг >>" with its marks, outline, words and drawing; the commit; a load.
#include "bench_common.h"
#include "quiet_world.h"

#include "ui/window/main_form.h"
#include "ui/dialogs/modal_world.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace {

using bench::Million;

// Answers every file dialog with one path and shows nothing.

std::unique_ptr<TfrmMain> committedWindow(bench::QuietWorld &world)
{
    bench::ensureApplication();
    auto form = std::make_unique<TfrmMain>(world);
    form->state().replaceEdges(bench::edgeItems(Million));
    form->btnOK->click();
    return form;
}

// A stage-0 click in the middle of the stage, as the window runs it: the
// step, the marks of the click and of the one before cleared, the outline,
// the summary and the drawing's marks.
void BM_WindowStageZeroClick(benchmark::State &state)
{
    bench::QuietWorld world;
    auto form = committedWindow(world);
    GraphState &s = form->state();
    for (auto _ : state) {
        state.PauseTiming();
        s.StepLine = Million / 2;
        state.ResumeTiming();
        form->btnStepClick(nullptr);
    }
}
BENCHMARK(BM_WindowStageZeroClick)->Unit(benchmark::kMicrosecond);

// A stage-3 click, which passes over listed edges and appends one.
void BM_WindowStageThreeClick(benchmark::State &state)
{
    bench::QuietWorld world;
    auto form = committedWindow(world);
    GraphState &s = form->state();
    // The adjacency lists of the complete graph, and the edge-list view
    // holding the edges of rows 0 to 3 already.
    for (int v = 0; v < 10; ++v) {
        int col = 1;
        for (int n = 0; n < 10; ++n)
            if (n != v)
                s.gridls.setCell(col++, v, token::vertex(n));
    }
    QStringList listed;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 10; ++b)
            listed << edgeitem::make(a, b);
    for (auto _ : state) {
        state.PauseTiming();
        s.lbE.setItems(listed);
        s.StepStage = 3;
        s.StepLine = 4;
        s.StepCol = 1;
        state.ResumeTiming();
        form->btnStepClick(nullptr); // passes V0..V3 in row V4, appends 4;5
    }
}
BENCHMARK(BM_WindowStageThreeClick)->Unit(benchmark::kMicrosecond);

// The commit of a million edges in the window: the views' work included.
void BM_WindowCommit(benchmark::State &state)
{
    bench::QuietWorld world;
    bench::ensureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TfrmMain>(world);
        form->state().replaceEdges(bench::edgeItems(Million));
        state.ResumeTiming();
        form->btnOKClick(nullptr);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowCommit)->Unit(benchmark::kMillisecond);

// "Загрузить" with a file of a million pairs into a committed window.
void BM_WindowLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::QuietWorld world;
    world.path = dir.filePath(QStringLiteral("million.txt"));
    {
        std::ofstream out(world.path.toStdString(), std::ios::binary);
        out << bench::savedForm(Million);
    }
    auto form = committedWindow(world);
    for (auto _ : state)
        form->btnLoadFileClick(nullptr);
}
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond);

} // namespace
