// What the program does while no run is going: the window is left alone for a while in
// each of the states without a run, and every timer event and every wake-up of the
// event loop is counted, with the objects that received the timer events.
//
//   idle [--seconds S]      (default 10 per state)
//
// The window is driven as a pupil would: it is active, and the cross and Compute are
// clicked with the mouse, so the keyboard focus moves as it does in real use. The
// finished run is ticked directly to its end rather than waited for.

#include "options.h"
#include "setup/startup.h"
#include "simulation/sampling.h"
#include "window/mainwindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

class TimerCounter : public QObject {
public:
    QMap<QString, int> byReceiver;
    int total = 0;
    const QObject *ignored = nullptr;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && receiver != ignored) {
            ++total;
            QString name = QString::fromLatin1(receiver->metaObject()->className());
            if (QObject *parent = receiver->parent(); !receiver->isWidgetType() && parent)
                name += QStringLiteral(" in ") + QString::fromLatin1(parent->metaObject()->className());
            if (!receiver->objectName().isEmpty())
                name += QStringLiteral(" \"%1\"").arg(receiver->objectName());
            ++byReceiver[name];
        }
        return false;
    }
};

// Runs the real event loop for `ms`. The one timer that ends the wait is the only
// wake-up of its own, and it is not counted.
void idleFor(int ms, TimerCounter *timers, int *wakeUps)
{
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (timers) {
        timers->ignored = &end;
        qApp->installEventFilter(timers);
    }
    QMetaObject::Connection awake;
    if (wakeUps) {
        // Every time the loop goes to sleep, something must wake it again.
        awake = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                 [wakeUps] { ++*wakeUps; });
    }
    end.start(ms);
    loop.exec();
    QObject::disconnect(awake);
    if (timers)
        qApp->removeEventFilter(timers);
}

void observe(const char *state, int seconds)
{
    // Let what the last click set going (button animations, say) die down first.
    idleFor(1000, nullptr, nullptr);
    TimerCounter timers;
    int wakeUps = 0;
    idleFor(seconds * 1000, &timers, &wakeUps);
    // The last sleep is ended by the harness's own timer.
    wakeUps = std::max(0, wakeUps - 1);

    std::printf("%-10s %d s: %d timer events, %d event-loop wake-ups (%.1f per second)\n", state, seconds,
                timers.total, wakeUps, double(wakeUps) / seconds);
    for (auto i = timers.byReceiver.cbegin(); i != timers.byReceiver.cend(); ++i)
        std::printf("           %5d  %s\n", i.value(), qPrintable(i.key()));
    if (const QWidget *focus = QApplication::focusWidget())
        std::printf("           focus: %s\n", qPrintable(focus->objectName()));
    std::fflush(stdout);
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpQt(app);
    const int seconds = optionValue(app.arguments(), QStringLiteral("--seconds"), QStringLiteral("10")).toInt();
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

    // The yardstick: what the measurement itself counts, before there is any window.
    observe("no window", seconds);

    MainWindow window(sim::CellDraw(1));
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the window never became active");

    observe("Start-up", seconds);
    click(window.crossButton(1));
    observe("Ready", seconds);
    click(window.computeButton());
    while (window.runTimer().isActive())
        window.onTick();
    observe("Finished", seconds);
    click(window.clearButton());
    observe("Cleared", seconds);
    return 0;
}
