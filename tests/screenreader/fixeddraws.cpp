// Morvadel as it starts for a pupil, except that every draw falls on cell 0, which every
// cross puts in its first class: a run ends after 644 draws, at the program's own pace of
// ten a second, a little over a minute. Prints "run ended" on standard output when it
// does, for a session driven from outside to wait on.
#include "morvadel.h"
#include "startup.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpQt(app);

    Morvadel *window = nullptr;
    bool ended = false;
    const auto watchForTheEnd = [&window, &ended] {
        // The draw comes first in a tick; its end is known once the tick is over.
        QTimer::singleShot(0, [&window, &ended] {
            const bool finished = window->chart().finished();
            if (finished && !ended) {
                std::puts("run ended");
                std::fflush(stdout);
            }
            ended = finished;
        });
        return 0;
    };
    Morvadel shown(watchForTheEnd);
    window = &shown;
    shown.show();
    return app.exec();
}
