// Memory over 1,000 complete runs back to back, each ticked directly to its end with
// the repaint of every tick delivered, on whatever platform QT_QPA_PLATFORM names.
//
//   endurance [--runs N]     (default 1000)
//
// Runs cycle through the five crosses; every fourth run also passes through Clear.
// Prints the resident set size and the heap in use (glibc's count of allocated bytes)
// after selected runs, and their growth from run 10, when every path has been taken
// once, to the last run.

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

#include <cstdio>

#include <malloc.h>
#include <unistd.h>

namespace {

struct Memory {
    long residentKb = 0;
    long heapKb = 0;
};

Memory memoryNow()
{
    Memory m;
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            m.residentKb = fields[1].toLong() * sysconf(_SC_PAGESIZE) / 1024;
    }
    const struct mallinfo2 info = mallinfo2();
    m.heapKb = long((info.uordblks + info.hblkhd) / 1024);
    return m;
}

bool reported(int run, int runs)
{
    return run == 1 || run == 10 || run == 100 || run % 250 == 0 || run == runs;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpQt(app);
    const int runs = optionValue(app.arguments(), QStringLiteral("--runs"), QStringLiteral("1000")).toInt();

    MainWindow window(sim::CellDraw(1));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was never exposed");
    std::printf("platform %s, %d runs\n", qPrintable(QGuiApplication::platformName()), runs);
    std::printf("%6s %10s %12s %12s\n", "run", "draws", "RSS KiB", "heap KiB");

    QElapsedTimer clock;
    clock.start();
    long draws = 0;
    Memory atRun10;
    for (int run = 1; run <= runs; ++run) {
        window.crossButton(run % 5)->click();
        if (run % 4 == 0)
            window.clearButton()->click();
        window.computeButton()->click();
        while (window.runTimer().isActive()) {
            window.onTick();
            QCoreApplication::sendPostedEvents();
        }
        draws += window.session().chart().draws();
        QCoreApplication::processEvents();
        if (!reported(run, runs))
            continue;
        const Memory m = memoryNow();
        if (run == 10)
            atRun10 = m;
        std::printf("%6d %10ld %12ld %12ld\n", run, draws, m.residentKb, m.heapKb);
        std::fflush(stdout);
    }
    const Memory last = memoryNow();
    std::printf("growth from run 10 to run %d: RSS %+ld KiB, heap %+ld KiB (%.1f s, %.1f us a tick)\n", runs,
                last.residentKb - atRun10.residentKb, last.heapKb - atRun10.heapKb, clock.elapsed() / 1000.0,
                1000.0 * double(clock.elapsed()) / double(draws));
    return 0;
}
