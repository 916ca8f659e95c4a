// The main window at a million edges, with its views attached: a click of
// "Шаг >>" with its marks, outline, words and drawing; the commit; a load.
#include "bench_common.h"

#include "ui/main_form.h"
#include "ui/modal_world.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace {

using bench::Million;

// Answers every file dialog with one path and shows nothing.
class QuietWorld : public ModalWorld
{
public:
    void showMessage(QWidget *, const QString &, const QString &, MessageIcon, const QString &) override {}
    bool executeOpen(QWidget *, FileDialog &dialog) override
    {
        dialog.FileName = path;
        return true;
    }
    bool executeSave(QWidget *, FileDialog &) override { return false; }
    QString currentDirectory() override { return QString(); }
    void endProcess(int) override {}
    SaveChanges askSaveChanges(QWidget *) override { return SaveChanges::Discard; }
    void showHelp(QWidget *, const QString &, const QString &) override {}
    std::unique_ptr<Ticker> makeTicker() override { return std::make_unique<IdleTicker>(); }
    QString path;

private:
    // Never fires: the benchmarks make their clicks themselves.
    class IdleTicker : public Ticker
    {
    public:
        void start(int interval, std::function<void()>) override { m_interval = interval; m_active = true; }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }
        int interval() const override { return m_interval; }

    private:
        int m_interval = 0;
        bool m_active = false;
    };
};

std::unique_ptr<TfrmMain> committedWindow(QuietWorld &world)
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
    QuietWorld world;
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
    QuietWorld world;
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
    QuietWorld world;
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
    QuietWorld world;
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
