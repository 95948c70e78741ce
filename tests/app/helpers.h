#pragma once

// What the window's tests share: a pupil's click, the run state that the window shows,
// and draws replayed from a script.

#include "actions/runactions.h"
#include "setup/startup.h"
#include "widgets/chartview.h"
#include "widgets/gridbox.h"
#include "window/mainwindow.h"
#include "window/resultfiles.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QString>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>

namespace testing {

// A left click in the middle of `widget`, through the widget's own mouse events.
inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

enum class RunState { StartUp, Ready, Running, Finished, Invalid };

inline const char *name(RunState state)
{
    static constexpr const char *Names[] = {"Start-up", "Ready", "Running", "Finished", "invalid"};
    return Names[int(state)];
}

// The run state by what the window shows: whether the run timer runs, whether Compute is
// enabled and whether the display box is visible. Start-up and a Finished run look
// alike but for the display box, which only a run hides.
inline RunState runState(const MainWindow &w)
{
    const bool timer = w.runTimer().isActive();
    const bool compute = w.computeButton()->isEnabled();
    const bool picture = w.gridBox()->isVisible();
    if (!timer && !compute && picture)
        return RunState::StartUp;
    if (!timer && compute && picture)
        return RunState::Ready;
    if (timer && !compute && !picture)
        return RunState::Running;
    if (!timer && !compute && !picture)
        return RunState::Finished;
    return RunState::Invalid;
}

// What runState() saw, for a failure message.
inline QString describe(const MainWindow &w)
{
    return QStringLiteral("timer %1, Compute %2, display box %3")
        .arg(w.runTimer().isActive() ? "on" : "off", w.computeButton()->isEnabled() ? "enabled" : "disabled",
             w.gridBox()->isVisible() ? "visible" : "hidden");
}

// What the X server shows of the window, once what it asked to repaint has been painted
// and flushed.
inline QImage grabFromScreen(QWidget &window)
{
    // Painted and flushed now, whatever updates were still waiting for the next frame;
    // the X server handles the grab after the pixels sent before it.
    window.repaint();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// A control of the window by what it does, as the tests' rows name it: "grid box",
// "cross frame", "cross 0" to "cross 4", "Compute", "Clear", "count box", "count
// caption", "teaching text", "chart"; null for anything else.
inline QWidget *control(const MainWindow &w, const QString &role)
{
    if (role.startsWith(QLatin1String("cross ")) && role != QLatin1String("cross frame"))
        return w.crossButton(role.mid(6).toInt());
    const std::pair<const char *, QWidget *> controls[] = {
        {"grid box", w.gridBox()},         {"cross frame", w.crossFrame()},
        {"Compute", w.computeButton()},    {"Clear", w.clearButton()},
        {"count box", w.countBox()},       {"count caption", w.countCaption()},
        {"teaching text", w.teachingText()}, {"chart", w.chartView()},
    };
    for (const auto &[name, widget] : controls) {
        if (role == QLatin1String(name))
            return widget;
    }
    return nullptr;
}

// Who gives a run its ticks: the test, by calling onTick(), or the window's own timer.
enum class Ticks { ByHand, ByTimer };

// Makes `window` as a pupil meets it: drawing with `draw` (empty: fairly, from the clock),
// in `locale` if given, shown and active, so that clicks and keys reach it. Every test of
// the window starts here; false if the window never became active.
//
// With ticks by hand the run timer still runs, as in a run, but its ticks never reach
// the window: however long a busy machine stalls the test, no tick slips in between.
[[nodiscard]] inline bool openWindow(std::unique_ptr<MainWindow> &window, MainWindow::CellSource draw = {},
                                     std::optional<QLocale> locale = {}, Ticks ticks = Ticks::ByHand)
{
    window = std::make_unique<MainWindow>(std::move(draw));
    window->runTimer().blockSignals(ticks == Ticks::ByHand);
    if (locale)
        window->setLocale(*locale);
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window.get()) && QTest::qWaitForWindowActive(window.get());
}

// Draws replayed from a script; once the script is used up, the last draw repeats.
struct ScriptedDraws {
    std::deque<int> cells;
    int last = 0;
    int operator()()
    {
        if (!cells.empty()) {
            last = cells.front();
            cells.pop_front();
        }
        return last;
    }
};

// The sixteen grid cells in order, `rounds` times over: each class drawn in its ratio.
inline ScriptedDraws cellsInTurn(int rounds)
{
    ScriptedDraws draws;
    for (int i = 0; i < rounds * sim::CellCount; ++i)
        draws.cells.push_back(i % sim::CellCount);
    return draws;
}

// Ticks until the run stops by itself; returns the ticks made, or -1 past any real run.
inline int finishRun(MainWindow &w)
{
    int ticks = 0;
    while (w.runTimer().isActive()) {
        if (++ticks > layout::MaxDraws)
            return -1;
        w.onTick();
    }
    return ticks;
}

// One step of a pupil's script: c0..c4 choose a variant by its button, c5..c13 a cross of
// the other lessons by its menu item, "compute" and "clear" click the
// buttons, "tick" is one tick and "tick*N" N of them, "finish" ticks until the run stops,
// "undo" presses Ctrl+Z and "close" closes the window. Fails the test on anything else.
inline void act(MainWindow &w, const QString &action)
{
    bool isCross = false;
    const int cross = action.startsWith(QLatin1Char('c')) ? action.mid(1).toInt(&isCross) : -1;
    if (isCross && cross < layout::Option1Count)
        click(w.crossButton(cross));
    else if (isCross)
        w.runActions().cross(cross)->trigger();
    else if (action == QLatin1String("compute"))
        click(w.computeButton());
    else if (action == QLatin1String("clear"))
        click(w.clearButton());
    else if (action == QLatin1String("tick"))
        w.onTick();
    else if (action.startsWith(QLatin1String("tick*"))) {
        for (int i = action.mid(5).toInt(); i > 0; --i)
            w.onTick();
    } else if (action == QLatin1String("finish"))
        QVERIFY(finishRun(w) > 0);
    else if (action == QLatin1String("undo"))
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    else if (action == QLatin1String("close"))
        w.close();
    else
        QFAIL(qPrintable(action));
}

} // namespace testing

// main() for the tests of the window and its widgets: QTEST_MAIN's, with the application
// set up as the program sets it up (setUpQt) before the first window is made.
#define MORVADEL_WINDOW_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char *argv[])                                                                            \
    {                                                                                                           \
        QApplication app(argc, argv);                                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                \
        setUpQt(app);                                                                                           \
        TestObject test;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                              \
        return QTest::qExec(&test, argc, argv);                                                                 \
    }
