// The window's operations as the user sees them: the main window shown on a
// 1920 x 1080 screen, a click or a key given as the mouse and the keyboard
// give it, and the time taken until the window has painted what changed.
// Each figure is printed with its anchor: one frame at 60 Hz (16 ms) up to a
// million edges and 50 ms at the largest file, 1 ms for a click of
// «Шаг >>», and for «Загрузить» the floor, reading the same file and picking
// its numbers out, timed in turn with the loads.
//
// Usage: virlan_shown [--runs N] [--only WORD] [--largest]
//   --only runs the operations whose name holds WORD; --largest adds the
//   operations at the largest file (3,355,443 edges), which take a few
//   minutes to set up.
#include "bench_common.h"
#include "quiet_world.h"
#include "read_floor.h"

#include "ui/presentation/presentation.h"
#include "ui/window/cycle_navigator.h"
#include "ui/window/main_form.h"
#include "ui/window/operation_runner.h"
#include "editing/files/edge_file.h"
#include "editing/lesson.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The most pairs a file may hold: lines "a b" of five bytes with CR LF.
constexpr int Largest = int((edgefile::MaxFileSize + 2) / 5);

struct Options
{
    int runs = 21;
    const char *only = nullptr;
    bool largest = false;
};

// Everything posted handled: the layouts, the updates and their paint.
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// When a window last finished painting and putting its picture on the
// screen: the time is taken when its update request has been handled.
class PaintWatch : public QObject
{
public:
    PaintWatch() { qApp->installEventFilter(this); }
    const QElapsedTimer &clock() const { return m_clock; }
    qint64 lastPaintEnd() const { return m_lastPaintEnd; }
    void restart()
    {
        m_clock.start();
        m_lastPaintEnd = 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || m_inside || !watched->isWidgetType()
            || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        m_inside = true;
        watched->event(event);
        m_inside = false;
        if (m_clock.isValid())
            m_lastPaintEnd = m_clock.nsecsElapsed();
        return true;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_lastPaintEnd = 0;
    bool m_inside = false;
};

// From the act to the end of the last paint it caused, or to the act's own
// end when it painted nothing; work the window does afterwards between
// events (pictures made ahead for the next clicks) is not counted.
double timedMs(const std::function<void()> &act)
{
    static PaintWatch watch;
    settle();
    watch.restart();
    act();
    const qint64 acted = watch.clock().nsecsElapsed();
    settle();
    return double(std::max(acted, watch.lastPaintEnd())) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The text padded with spaces to a width in characters, not bytes.
std::string padded(const char *text, int width)
{
    std::string out(text);
    const int length = QString::fromUtf8(text).size();
    out.append(std::size_t(std::max(0, width - length)), ' ');
    return out;
}

void printRow(const char *what, int edges, std::size_t runs, double ms, const char *anchor, double anchorMs)
{
    std::printf("%s %9d %4zu %10.3f   %s %9.3f %8.2f\n", padded(what, 30).c_str(), edges, runs, ms,
                padded(anchor, 20).c_str(), anchorMs, ms / anchorMs);
    std::fflush(stdout);
}

double frameBudget(int edges)
{
    return edges > bench::Million ? 50.0 : 16.0;
}

std::unique_ptr<TfrmMain> shownWindow(bench::QuietWorld &world, int edges)
{
    bench::ensureApplication();
    auto form = std::make_unique<TfrmMain>(world);
    form->state().replaceEdges(bench::edgeItems(edges));
    form->btnOK->click();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        std::fprintf(stderr, "the window did not become active: its keys may not arrive\n");
    settle();
    return form;
}

void arrive(TfrmMain &form)
{
    while (form.runner().isRunningInSlices())
        QCoreApplication::processEvents();
    settle();
}

void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

void key(TfrmMain &form, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, Qt::Key(code), modifiers);
}

class Bench
{
public:
    explicit Bench(const Options &options) : m_options(options) {}

    bool wanted(const char *name) const { return !m_options.only || std::strstr(name, m_options.only); }

    // Clicks of «Шаг >>» one after another from the cycle's start (8 edges)
    // or from the middle of stage 0.
    void clicks(int edges)
    {
        const char *name = "click «Шаг >>»";
        if (!wanted(name))
            return;
        bench::QuietWorld world;
        auto form = shownWindow(world, edges);
        if (edges > 100) {
            form->navigator().jumpTo(edges / 2);
            arrive(*form);
        }
        std::vector<double> ms;
        for (int i = 0; i < m_options.runs; ++i)
            ms.push_back(timedMs([&] { click(form->btnStep); }));
        printRow(name, edges, ms.size(), median(ms), "1 ms", 1.0);
    }

    // «Шаг <<» right after the click that ends stage 0 and right after the
    // restart; the click is made again between the runs, not timed.
    void stepBack(int edges)
    {
        for (bool afterRestart : {false, true}) {
            const char *name = afterRestart ? "«Шаг <<» after the restart" : "«Шаг <<» after stage 0's end";
            if (!wanted(name))
                continue;
            bench::QuietWorld world;
            auto form = shownWindow(world, edges);
            form->navigator().jumpTo(afterRestart ? form->lesson().cycleLength() - 1 : edges);
            arrive(*form);
            if (afterRestart)
                click(form->btnStep);
            std::vector<double> ms;
            for (int i = 0; i < m_options.runs; ++i) {
                ms.push_back(timedMs([&] { click(form->btnStepBack); }));
                click(form->btnStep);
                settle();
            }
            printRow(name, edges, ms.size(), median(ms), "one frame", frameBudget(edges));
        }
    }

    // Ctrl+Plus and Ctrl+0; F5 on and off; F6 on and off: each timed alone.
    void toggles(int edges)
    {
        struct Toggle
        {
            const char *on;
            const char *off;
            int onKey;
            Qt::KeyboardModifiers onModifiers;
            int offKey;
            Qt::KeyboardModifiers offModifiers;
        };
        const Toggle toggles[] = {
            {"Ctrl+Plus (to 125 %)", "Ctrl+0 (back to 100 %)", Qt::Key_Plus, Qt::ControlModifier, Qt::Key_0,
             Qt::ControlModifier},
            {"F5 on (the filled screen)", "F5 off", Qt::Key_F5, Qt::NoModifier, Qt::Key_F5, Qt::NoModifier},
            {"F6 on (the close-up)", "F6 off", Qt::Key_F6, Qt::NoModifier, Qt::Key_F6, Qt::NoModifier},
        };
        bench::QuietWorld world;
        std::unique_ptr<TfrmMain> form;
        for (const Toggle &t : toggles) {
            if (!wanted(t.on) && !wanted(t.off))
                continue;
            if (!form) {
                form = shownWindow(world, edges);
                click(form->btnStep);
                settle();
            }
            std::vector<double> on, off;
            for (int i = 0; i < m_options.runs; ++i) {
                on.push_back(timedMs([&] { key(*form, t.onKey, t.onModifiers); }));
                off.push_back(timedMs([&] { key(*form, t.offKey, t.offModifiers); }));
            }
            printRow(t.on, edges, on.size(), median(on), "one frame", frameBudget(edges));
            printRow(t.off, edges, off.size(), median(off), "one frame", frameBudget(edges));
        }
    }

    // «Загрузить» of a file of `edges` pairs into a committed window, in turn
    // with the floor over the same file.
    void load(int edges)
    {
        const char *name = "«Загрузить»";
        if (!wanted(name))
            return;
        QTemporaryDir dir;
        bench::QuietWorld world;
        world.path = dir.filePath(QStringLiteral("graph.txt"));
        {
            std::ofstream out(world.path.toStdString(), std::ios::binary);
            out << bench::savedForm(edges);
        }
        const std::string path = world.path.toStdString();
        auto form = shownWindow(world, 8);
        std::vector<double> loads, floors;
        long long sum = 0;
        for (int i = 0; i < m_options.runs; ++i) {
            loads.push_back(timedMs([&] { click(form->btnLoadFile); }));
            floors.push_back(timedMs([&] { sum += bench::readFloor(path.c_str()); }));
        }
        if (form->state().CountE != edges)
            std::printf("(the load did not take: %d edges)\n", form->state().CountE);
        printRow(name, edges, loads.size(), median(loads), "read and from_chars", median(floors));
    }

private:
    Options m_options;
};

} // namespace

int main(int argc, char *argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            options.only = argv[++i];
        else if (!std::strcmp(argv[i], "--largest"))
            options.largest = true;
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--only WORD] [--largest]\n", argv[0]);
            return 2;
        }
    }
    bench::useBenchScreen();
    QApplication application(argc, argv);
    // The offscreen platform cannot pass size hints on; it says so at every window.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
    });
    double load[3];
    getloadavg(load, 3);
    std::printf("load average %.2f; medians in ms; ratio = median / anchor\n", load[0]);
    std::printf("%-30s %9s %4s %10s   %-20s %9s %8s\n", "operation", "edges", "n", "median", "anchor", "anchor ms",
                "ratio");
    Bench bench(options);
    std::vector<int> sizes {8, bench::Million};
    if (options.largest)
        sizes.push_back(Largest);
    for (int edges : sizes)
        bench.clicks(edges);
    for (int edges : sizes) {
        if (edges < 100)
            continue;
        bench.stepBack(edges);
        bench.toggles(edges);
    }
    bench.load(Largest);
    return 0;
}
