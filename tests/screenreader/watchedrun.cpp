// Morvadel as it starts for a pupil, with a fair draw from the clock, that also prints
// "run ended" on standard output when a run ends, for a session driven from outside to
// wait on. With --fixed every draw falls on cell 0, which every variant puts in its first
// class: a run then ends after exactly 644 draws, at the program's own pace of ten a second.
#include "setup/startup.h"
#include "simulation/sampling.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool fixed = argc > 1 && std::strcmp(argv[1], "--fixed") == 0;
    QApplication app(argc, argv);
    setUpQt(app);

    MainWindow *window = nullptr;
    bool ended = false;
    // The draw comes first in a tick; its end is known once the tick is over.
    const auto watchForTheEnd = [&window, &ended] {
        QTimer::singleShot(0, [&window, &ended] {
            const bool finished = window->session().chart().finished();
            if (finished && !ended) {
                std::puts("run ended");
                std::fflush(stdout);
            }
            ended = finished;
        });
    };
    MainWindow::CellSource draw;
    if (fixed) {
        draw = [watchForTheEnd] {
            watchForTheEnd();
            return 0;
        };
    } else {
        draw = [watchForTheEnd, fair = sim::CellDraw(sim::clockSeed())]() mutable {
            watchForTheEnd();
            return fair();
        };
    }
    MainWindow shown(draw);
    window = &shown;
    shown.show();
    return app.exec();
}
