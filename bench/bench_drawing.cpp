// The drawing of the graph at a million edges: counting the vertex pairs,
// laying the drawing out (and the most crowded drawing there is), following
// a change of the edit list, and painting the view at 100 % and 200 %.
#include "bench_common.h"
#include "ui/widgets/graph_view.h"
#include "views/drawing/graph_drawing.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using bench::Million;

// The click that read the last item: its arc is found by a pass over the items before it.
StepReport lastItemRead()
{
    StepReport report;
    report.stage = 0;
    report.line = Million - 1;
    return report;
}

// One pass over 1,000,000 items counting the 55 vertex pairs.
void BM_CountPairs(benchmark::State &state)
{
    const ItemList items = bench::edgeItems(Million);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawing::countPairs(items));
    state.SetItemsProcessed(state.iterations() * Million);
}
BENCHMARK(BM_CountPairs)->Unit(benchmark::kMillisecond);

// The layout from counted pairs: bounded by the pairs, whatever the items.
void BM_DrawingLayout(benchmark::State &state)
{
    const ItemList items = bench::edgeItems(Million);
    const drawing::PairCounts counts = drawing::countPairs(items);
    const drawing::Marks marks = drawing::marksOf(lastItemRead(), items, counts);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawing::layout(counts, marks, QSizeF(205, 105)));
}
BENCHMARK(BM_DrawingLayout)->Unit(benchmark::kMicrosecond);

// The layout of the most crowded drawing: every pair three times and three
// loops on every vertex, so that vertices draw counted lines, loops squeeze
// into their fans and curves bend round their neighbours.
void BM_DrawingLayoutCrowded(benchmark::State &state)
{
    QStringList items;
    for (int a = 0; a < 10; ++a)
        for (int b = a; b < 10; ++b)
            for (int i = 0; i < 3; ++i)
                items << edgeitem::make(a, b);
    const drawing::PairCounts counts = drawing::countPairs(items);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawing::layout(counts, {}, QSizeF(205, 105)));
}
BENCHMARK(BM_DrawingLayoutCrowded)->Unit(benchmark::kMicrosecond);

// The whole drawing of 1,000,000 items from scratch: counting, the marks of
// the click that read the last item, the layout.
void BM_DrawingFromItems(benchmark::State &state)
{
    const ItemList items = bench::edgeItems(Million);
    const StepReport report = lastItemRead();
    for (auto _ : state)
        benchmark::DoNotOptimize(drawing::draw(items, report, QSizeF(205, 105)));
    state.SetItemsProcessed(state.iterations() * Million);
}
BENCHMARK(BM_DrawingFromItems)->Unit(benchmark::kMillisecond);

// The view following one item added to and one deleted from a list of
// 1,000,000: counts, description and layout brought up to date.
void BM_GraphViewFollowsAddAndDelete(benchmark::State &state)
{
    bench::ensureApplication();
    ListBox edges;
    edges.setItems(bench::edgeItems(Million));
    GraphView view(&edges, nullptr);
    view.resize(205, 105);
    for (auto _ : state) {
        edges.Add(QStringLiteral("3;7"));
        edges.setItemIndex(Million);
        edges.DeleteSelected();
    }
    benchmark::DoNotOptimize(view.drawing().arcs.size());
}
BENCHMARK(BM_GraphViewFollowsAddAndDelete)->Unit(benchmark::kMicrosecond);

// One paint of the view into an image of its size, with ten items or with
// 1,000,000, without marks or with the counted line of the last item read marked.
void BM_GraphViewPaint(benchmark::State &state)
{
    bench::ensureApplication();
    const int count = int(state.range(0));
    ListBox edges;
    edges.setItems(bench::edgeItems(count));
    GraphView view(&edges, nullptr);
    view.resize(205, 105);
    if (state.range(1) != 0) {
        StepReport report;
        report.stage = 0;
        report.line = count - 1;
        view.setLastClick(report);
    }
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GraphViewPaint)
    ->ArgNames({"items", "marked"})
    ->Args({10, 0})
    ->Args({Million, 0})
    ->Args({Million, 1})
    ->Unit(benchmark::kMicrosecond);

// The same paint of 1,000,000 items, the last one read, at 200 % on a
// projector: the view twice the base size, everything drawn at that scale.
void BM_GraphViewPaintScaled(benchmark::State &state)
{
    bench::ensureApplication();
    ListBox edges;
    edges.setItems(bench::edgeItems(Million));
    GraphView view(&edges, nullptr);
    view.setScale(2);
    view.resize(410, 210);
    StepReport report;
    report.stage = 0;
    report.line = Million - 1;
    view.setLastClick(report);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GraphViewPaintScaled)->Unit(benchmark::kMicrosecond);

} // namespace
