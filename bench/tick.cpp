// CPU cost of one sampling tick, with and without the repaint that follows it, on
// whatever platform QT_QPA_PLATFORM names (offscreen, or xcb under Xvfb).
//
// "Tick with repaint" is what the event loop does every 100 ms of a run: OnTimerTick()
// and then the delivery of every event it caused, the repaint of the chart and the
// count box and their flush to the platform included. CPU time is the whole process's,
// all threads. The X server's own work of copying the frame to the screen is in
// another process and not counted here; bench/rhythm reports it.
//
// Back to back, a tick finds every cache warm. In a real run the process sleeps 100 ms
// between ticks, and the next tick starts cold; the "afterIdle" cases sleep 100 ms
// before each tick and time only the tick, in process CPU time. The "bareLabel" cases
// are the yardstick: the bare window of the start-up comparison showing a count in a
// small box where Morvadel has its count, raised once a tick.

#include "barewindow.h"
#include "actions/runactions.h"
#include "lesson/lessonview.h"
#include "setup/startup.h"
#include "simulation/sampling.h"
#include "window/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto Idle = std::chrono::milliseconds(100);
constexpr int IdleIterations = 50;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A window in the middle of a run of 9:3:3:1, or of the cross that MORVADEL_BENCH_CROSS
// names by its row (sim::crossAt), shown and painted once.
struct RunningWindow {
    MainWindow window{sim::CellDraw(1)};

    RunningWindow()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was never exposed");
        const int cross = qEnvironmentVariableIsSet("MORVADEL_BENCH_CROSS")
            ? qEnvironmentVariableIntValue("MORVADEL_BENCH_CROSS") : 1;
        window.runActions().cross(cross)->trigger();
        startRun();
    }

    void startRun()
    {
        window.clearButton()->click();
        window.computeButton()->click();
        QCoreApplication::processEvents();
    }

    // A run ends after 644 to 3216 ticks; the next one starts outside the timing.
    void keepRunning(benchmark::State &state)
    {
        if (window.runTimer().isActive())
            return;
        state.PauseTiming();
        startRun();
        state.ResumeTiming();
    }

    void tick()
    {
        window.onTick();
        QCoreApplication::processEvents();
    }
};

// The same run with the lesson view open beside the window, full HD as on a projector, or
// 4K, where its ticking numbers pass the glyph cache's 64 pixels.
template <int Width = 1920, int Height = 1080>
struct RunningWithLessonView : RunningWindow {
    RunningWithLessonView()
    {
        window.showLessonView(true);
        LessonView *view = window.lessonView();
        view->showNormal();
        view->resize(Width, Height);
        if (!QTest::qWaitForWindowExposed(view))
            qFatal("the lesson view was never exposed");
        QCoreApplication::processEvents();
    }
};

// The yardstick's window, shown.
struct ShownBareWindow {
    BareWindow window;

    ShownBareWindow()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was never exposed");
        tick();
    }

    // Its count goes on for ever.
    void keepRunning(benchmark::State &) {}

    void tick()
    {
        window.tick();
        QCoreApplication::processEvents();
    }
};

// A tick and its repaint, back to back: every cache warm.
template <class Window>
void ticksBackToBack(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        w.keepRunning(state);
        w.tick();
    }
}

// A tick and its repaint after 100 ms of sleep, as in a real run: only the tick timed.
template <class Window>
void ticksAfterIdle(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        w.keepRunning(state);
        std::this_thread::sleep_for(Idle);
        const double start = processCpuSeconds();
        w.tick();
        state.SetIterationTime(processCpuSeconds() - start);
    }
}

void tickWithRepaint(benchmark::State &state)
{
    ticksBackToBack<RunningWindow>(state);
}

void tickWithRepaintAfterIdle(benchmark::State &state)
{
    ticksAfterIdle<RunningWindow>(state);
}

void tickWithLessonView(benchmark::State &state)
{
    ticksBackToBack<RunningWithLessonView<>>(state);
}

void tickWithLessonViewAfterIdle(benchmark::State &state)
{
    ticksAfterIdle<RunningWithLessonView<>>(state);
}

void tickWithLessonView4K(benchmark::State &state)
{
    ticksBackToBack<RunningWithLessonView<3840, 2160>>(state);
}

// The tick's own logic: the draw, the bar, five captions and the count box's text.
void tickOnly(benchmark::State &state)
{
    RunningWindow w;
    for (auto _ : state) {
        w.keepRunning(state);
        w.window.onTick();
    }
    QCoreApplication::processEvents();
}

void bareLabel(benchmark::State &state)
{
    ticksBackToBack<ShownBareWindow>(state);
}

void bareLabelAfterIdle(benchmark::State &state)
{
    ticksAfterIdle<ShownBareWindow>(state);
}

} // namespace

BENCHMARK(tickWithRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(tickWithRepaintAfterIdle)->UseManualTime()->Iterations(IdleIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(tickOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(tickWithLessonView)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(tickWithLessonViewAfterIdle)->UseManualTime()->Iterations(IdleIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(tickWithLessonView4K)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(bareLabel)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(bareLabelAfterIdle)->UseManualTime()->Iterations(IdleIterations)->Unit(benchmark::kMicrosecond);

namespace {

// The console report, and then each tick's cost as a ratio to the yardstick's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // Manual time is already the tick's CPU time; otherwise take the CPU column.
            const bool manual = run.run_name.time_type.find("manual") != std::string::npos;
            m_figures[run.run_name.function_name] = manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        }
    }

    void printRatios() const
    {
        const auto ratio = [this](const char *program, const char *yardstick) {
            const auto p = m_figures.find(program);
            const auto y = m_figures.find(yardstick);
            return p == m_figures.end() || y == m_figures.end() ? 0.0 : p->second / y->second;
        };
        if (const double warm = ratio("tickWithRepaint", "bareLabel"))
            std::printf("tick with repaint / bare window's tick, back to back:     %.2f\n", warm);
        if (const double cold = ratio("tickWithRepaintAfterIdle", "bareLabelAfterIdle"))
            std::printf("tick with repaint / bare window's tick, after 100 ms idle: %.2f\n", cold);
        if (const double lesson = ratio("tickWithLessonView", "tickWithRepaint"))
            std::printf("tick with the lesson view / the window's alone, back to back:     %.2f\n", lesson);
        if (const double lesson = ratio("tickWithLessonViewAfterIdle", "tickWithRepaintAfterIdle"))
            std::printf("tick with the lesson view / the window's alone, after 100 ms idle: %.2f\n", lesson);
    }

private:
    std::map<std::string, double> m_figures;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpQt(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
