// The 100 ms rhythm of a real run: the window shown, "9:3:3:1" chosen, Compute pressed,
// and the real event loop left to run the timer for 600 ticks (a minute).
//
//   rhythm [--server-pid PID] [--bare] [--ticks N] [--pace 1|10] [--lesson WxH]
//
// Prints the drift of the 600th tick against 60 s after Compute, the largest and
// smallest gap between two ticks, the worst lateness of a tick against its slot
// (Compute + n x 100 ms), and the CPU time the program used during the run as a share
// of one core. Given the X server's process id it also reports the server's CPU share.
//
// --ticks measures that many ticks instead of 600 (a run at --pace 10, ten draws a tick,
// ends after about a hundred), so that the paces can be set side by side. --lesson opens
// the lesson view beside the window, at the given size, and measures the run with both.
//
// With --bare the same minute is measured on the yardstick instead: the bare window of
// the start-up comparison showing a count, in a small box where Morvadel has its count,
// that a 100 ms timer of the same kind raises: about the least that a Qt program
// ticking ten times a second can cost.

#include "barewindow.h"
#include "lesson/lessonview.h"
#include "options.h"
#include "setup/startup.h"
#include "simulation/sampling.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr double IntervalMs = 100.0;

double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// User and system time of another process, from /proc; -1 if it cannot be read.
double otherCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the parenthesised command name; utime and stime are fields 14 and 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 serverPid = optionValue(args, QStringLiteral("--server-pid")).toLongLong();
    const bool bare = args.contains(QStringLiteral("--bare"));
    const int Ticks = optionValue(args, QStringLiteral("--ticks"), QStringLiteral("600")).toInt();
    const sim::Pace pace = optionValue(args, QStringLiteral("--pace")) == QStringLiteral("10") ? sim::Pace::Fast
                                                                                                : sim::Pace::Normal;
    // The program as it sets itself up; the yardstick with no more than Morvadel's style.
    if (bare)
        QApplication::setStyle(QStringLiteral("Fusion"));
    else
        setUpQt(app);

    // Each process builds only the window that it measures.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<BareWindow> bareWindow;
    QTimer bareTimer;
    QWidget *shown = nullptr;
    const QTimer *timer = nullptr;
    if (bare) {
        bareWindow = std::make_unique<BareWindow>();
        bareTimer.setTimerType(Qt::PreciseTimer);
        bareTimer.setInterval(100);
        QObject::connect(&bareTimer, &QTimer::timeout, bareWindow.get(), [&bareWindow] { bareWindow->tick(); });
        shown = bareWindow.get();
        timer = &bareTimer;
    } else {
        window = std::make_unique<MainWindow>(sim::CellDraw(sim::clockSeed()));
        window->setPace(pace, true);
        shown = window.get();
        timer = &window->runTimer();
    }
    shown->show();
    shown->activateWindow();
    if (!QTest::qWaitForWindowExposed(shown))
        qFatal("the window was never exposed");
    if (window)
        window->crossButton(1)->click();
    if (const QString lesson = optionValue(args, QStringLiteral("--lesson")); window && !lesson.isEmpty()) {
        window->showLessonView(true);
        LessonView *view = window->lessonView();
        view->showNormal();
        view->resize(lesson.section(QLatin1Char('x'), 0, 0).toInt(), lesson.section(QLatin1Char('x'), 1, 1).toInt());
        if (!QTest::qWaitForWindowExposed(view))
            qFatal("the lesson view was never exposed");
    }
    QTest::qWait(500);

    std::vector<qint64> tickNs;
    tickNs.reserve(Ticks);
    QElapsedTimer clock;
    QObject::connect(timer, &QTimer::timeout, shown, [&] {
        tickNs.push_back(clock.nsecsElapsed());
        if (int(tickNs.size()) == Ticks)
            QCoreApplication::quit();
    });

    const double cpu0 = processCpuSeconds();
    const double server0 = otherCpuSeconds(serverPid);
    clock.start();
    if (window)
        window->computeButton()->click();
    else
        bareTimer.start();
    if (timer->isActive())
        app.exec();
    const double wallSeconds = double(clock.nsecsElapsed()) * 1e-9;
    const double cpuSeconds = processCpuSeconds() - cpu0;
    const double server1 = otherCpuSeconds(serverPid);
    if (int(tickNs.size()) != Ticks) {
        std::fprintf(stderr, "the run stopped after %zu ticks\n", tickNs.size());
        return 1;
    }

    double maxGap = 0;
    double minGap = 1e9;
    double worstLate = 0;
    for (int i = 0; i < Ticks; ++i) {
        const double ms = double(tickNs[i]) * 1e-6;
        const double gap = ms - (i ? double(tickNs[i - 1]) * 1e-6 : 0.0);
        maxGap = std::max(maxGap, gap);
        minGap = std::min(minGap, gap);
        worstLate = std::max(worstLate, ms - (i + 1) * IntervalMs);
    }
    const double lastMs = double(tickNs.back()) * 1e-6;
    const double driftPercent = (lastMs / (Ticks * IntervalMs) - 1.0) * 100.0;

    std::printf("%s%s, platform %s, %d ticks, %d draws a tick\n", bare ? "bare window" : "Morvadel",
                window && window->lessonView() ? " with the lesson view" : "",
                qPrintable(QGuiApplication::platformName()), Ticks, bare ? 0 : sim::drawsPerTick(pace));
    std::printf("last tick at %.3f ms after Compute: drift %+.4f %% against %.1f s\n", lastMs, driftPercent,
                Ticks * IntervalMs / 1000);
    std::printf("gap between ticks: largest %.3f ms, smallest %.3f ms; worst lateness against the slot %.3f ms\n",
                maxGap, minGap, worstLate);
    std::printf("program CPU %.3f s in %.3f s: %.3f %% of one core\n", cpuSeconds, wallSeconds,
                100.0 * cpuSeconds / wallSeconds);
    if (server0 >= 0 && server1 >= 0) {
        std::printf("X server CPU %.2f s: %.3f %% of one core (clock-tick resolution)\n", server1 - server0,
                    100.0 * (server1 - server0) / wallSeconds);
    }
    return 0;
}
