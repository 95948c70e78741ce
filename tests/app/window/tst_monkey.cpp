// A seeded monkey: a long stream of random pupil actions on the window (clicks, double
// clicks, drags and wheel turns on every control and anywhere in the window, key presses
// including Tab, arrows, Space and Enter, timer ticks) with the window's invariants
// checked after every single action.
//
// Everything is replayable: the monkey and the window's draws both come from one seed,
// input goes through the platform queue synchronously with a simulated clock, and the
// real event loop never runs, so no real timer can slip a tick in. Posted events (the
// repaints among them) are delivered after every action, as the event loop would.
//
//   MORVADEL_MONKEY_SEED=<n>   replay seed n (default: a fixed seed, so CI is repeatable)

#include "content/gridimages.h"
#include "helpers.h"
#include "simulation/percentages.h"
#include "simulation/sampling.h"
#include "widgets/gridbox.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

namespace {

constexpr std::uint64_t DefaultSeed = 20240917;
constexpr int ActionCount = 100'000;
// A "program start" every so many actions, so that start-up and the all-zero weights
// before the first cross are visited more than once.
constexpr int ActionsPerSession = 2'500;

// Twips: the bars lie a flat height below their layout top until the first reset, and
// stand on that top after any; a run ends on the hit that takes a bar past the stop line.
constexpr float BottomAtStartUp = layout::BarTop + sim::FlatHeight;
constexpr float BottomLine = layout::BarTop;
constexpr float TopAtStartUp = layout::BarTop;
constexpr float TopAfterReset = layout::BaseTop;
constexpr float FinishedTop = layout::BaseTop - layout::HitsToStop * sim::GrowthStep;

using testing::RunState;

// Every warning, critical or fatal message Qt or the program prints fails the run.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform cannot raise the tool tip that the chart shows for its
    // focused bar; that is the platform's limit, not the program's.
    const bool platformLimit = message == QLatin1String("This plugin does not support raise()");
    if (type != QtDebugMsg && type != QtInfoMsg && !platformLimit)
        g_warnings << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A context menu runs its own event loop, which would wait for a human forever. Its
// entries (Copy, Select All) never reach the program's handlers, so it is not opened.
class ContextMenuBlocker : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ContextMenu) {
            event->accept();
            return true;
        }
        return false;
    }
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
};

// The keys a pupil reaches for; text as the platform would send it.
const Key Keys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "\t"},     {Qt::Key_Backtab, Qt::ShiftModifier, ""},
    {Qt::Key_Left, Qt::NoModifier, ""},      {Qt::Key_Right, Qt::NoModifier, ""},
    {Qt::Key_Up, Qt::NoModifier, ""},        {Qt::Key_Down, Qt::NoModifier, ""},
    {Qt::Key_Space, Qt::NoModifier, " "},    {Qt::Key_Space, Qt::NoModifier, " "},
    {Qt::Key_Return, Qt::NoModifier, "\r"},  {Qt::Key_Enter, Qt::KeypadModifier, "\r"},
    {Qt::Key_Escape, Qt::NoModifier, "\x1b"}, {Qt::Key_Home, Qt::NoModifier, ""},
    {Qt::Key_End, Qt::NoModifier, ""},       {Qt::Key_PageUp, Qt::NoModifier, ""},
    {Qt::Key_PageDown, Qt::NoModifier, ""},  {Qt::Key_Down, Qt::ShiftModifier, ""},
    {Qt::Key_A, Qt::NoModifier, "a"},        {Qt::Key_A, Qt::ControlModifier, "\x01"},
    {Qt::Key_C, Qt::ControlModifier, "\x03"}, {Qt::Key_1, Qt::NoModifier, "1"},
    {Qt::Key_Backspace, Qt::NoModifier, "\b"}, {Qt::Key_Delete, Qt::NoModifier, "\x7f"},
    {Qt::Key_F1, Qt::NoModifier, ""},        {Qt::Key_Tab, Qt::ControlModifier, "\t"},
};

const Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                   Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

QRect inWindow(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// What lasts across program starts: the random stream, the simulated clock of the input
// events, and how often each run state was entered.
struct Monkey {
    explicit Monkey(std::uint64_t seed) : random(seed) {}
    std::mt19937_64 random;
    std::uint64_t clock = 1; // ms
    std::array<int, 4> entered{};
};

// Lets through to the run timer only the ticks that the monkey delivers. Windows hands a
// precise timer's expiry to the thread as a posted event, which the posted events of any
// action would then deliver: a real tick slipped in between two of the monkey's.
class TickGate : public QObject {
public:
    bool open = false;
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Timer && !open; }
};

// One program run under the monkey's hands: the window, the input it is sent and what
// the monkey remembers between two actions to judge the next one.
class Session {
public:
    // The window draws its cells from `drawSeed`.
    Session(std::uint64_t drawSeed, Monkey &monkey)
        : m_monkey(monkey),
          m_window(std::make_unique<MainWindow>([this, draw = sim::CellDraw(drawSeed)]() mutable {
              m_lastCell = draw();
              return m_lastCell;
          }))
    {
        // Which reset came last decides the hidden bars: a cross hides its inactive ones,
        // Clear shows all five.
        for (int i = 0; i < 5; ++i) {
            QObject::connect(m_window->crossButton(i), &QRadioButton::toggled, m_window.get(), [this](bool on) {
                if (on)
                    m_crossHidesBars = true;
            });
        }
        QObject::connect(m_window->clearButton(), &QPushButton::clicked, m_window.get(),
                         [this] { m_crossHidesBars = false; });
        m_window->runTimer().installEventFilter(&m_tickGate);
        m_window->show();
        m_window->activateWindow();
        m_handle = m_window->windowHandle();
    }

    ~Session()
    {
        // The platform remembers held keys and buttons across windows: let go of them.
        while (m_heldButtons != Qt::NoButton)
            releaseButton(QPoint(0, 0), anyHeldButton(), 1);
        if (m_heldKey)
            releaseKey();
    }

    bool ready() { return QTest::qWaitForWindowActive(m_window.get()); }

    // Carries out one random action and returns what it was, for the failure report.
    QString act();

    // Empty when every invariant holds after the action, else what is wrong.
    QString check();

private:
    template <typename T>
    const T &pick(const T *items, std::size_t count)
    {
        return items[std::uniform_int_distribution<std::size_t>(0, count - 1)(m_monkey.random)];
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_monkey.random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_monkey.random); }

    QPoint pointIn(const QRect &r)
    {
        if (r.isEmpty())
            return pointAnywhere();
        return QPoint(r.left() + below(r.width()), r.top() + below(r.height()));
    }
    QPoint pointAnywhere() { return pointIn(m_window->rect()); }
    QPoint pointOnAControl(QString &name);

    // `ms` is the time since the previous input; two presses closer than the double-click
    // interval make a double click.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons state, int ms)
    {
        m_monkey.clock += ms;
        qt_handleMouseEvent(m_handle, at, m_handle->mapToGlobal(at), state, button, type, m_modifiers,
                            int(m_monkey.clock));
    }
    void pressButton(QPoint at, Qt::MouseButton button, int ms)
    {
        // Now and then with Shift or Ctrl held, which extends or adds to a selection.
        static constexpr Qt::KeyboardModifier Modifiers[] = {Qt::ShiftModifier, Qt::ControlModifier};
        m_modifiers = chance(0.1) ? pick(Modifiers, 2) : Qt::NoModifier;
        m_heldButtons |= button;
        mouse(QEvent::MouseButtonPress, at, button, m_heldButtons, ms);
    }
    void releaseButton(QPoint at, Qt::MouseButton button, int ms)
    {
        m_heldButtons &= ~button;
        mouse(QEvent::MouseButtonRelease, at, button, m_heldButtons, ms);
    }
    Qt::MouseButton anyHeldButton() const
    {
        return Qt::MouseButton(m_heldButtons.toInt() & -m_heldButtons.toInt());
    }
    void key(QEvent::Type type, const Key &k)
    {
        m_monkey.clock += 1 + below(200);
        qt_handleKeyEvent(m_handle, type, k.key, k.modifiers, QString::fromLatin1(k.text));
    }
    void releaseKey()
    {
        key(QEvent::KeyRelease, *m_heldKey);
        m_heldKey.reset();
    }
    QString tick();

    RunState state(QString &problem) const;

    Monkey &m_monkey;
    int m_lastCell = -1;
    TickGate m_tickGate; // outlives the window
    std::unique_ptr<MainWindow> m_window;
    QWindow *m_handle = nullptr;
    Qt::MouseButtons m_heldButtons;
    Qt::KeyboardModifiers m_modifiers;
    std::optional<Key> m_heldKey;
    bool m_wasRunning = false;
    bool m_watching = false; // a pupil who leaves this run alone until it ends

    // What the window looked like after the previous action.
    RunState m_previousState = RunState::StartUp;
    bool m_leftStartUp = false;
    bool m_crossHidesBars = false;
    bool m_lastWasTick = false;
    int m_previousHitClass = 0;
    int m_previousDrawCount = 0;
    std::array<float, sim::ClassCount> m_previousHeights{};
};

QPoint Session::pointOnAControl(QString &name)
{
    MainWindow &w = *m_window;
    const int control = below(18);
    QRect r;
    if (control < 5) {
        r = inWindow(w.crossButton(control), &w);
        name = QStringLiteral("Option1(%1)").arg(control);
    } else if (control < 7) {
        r = inWindow(control == 5 ? w.computeButton() : w.clearButton(), &w);
        name = QStringLiteral("Command1(%1)").arg(control - 5);
    } else if (control < 12) {
        r = w.chartView()->barRect(control - 7).toAlignedRect();
        name = QStringLiteral("Label2(%1)").arg(control - 7);
    } else if (control == 12) {
        r = inWindow(w.teachingText(), &w);
        name = QStringLiteral("Text1(0)");
    } else if (control == 13) {
        r = inWindow(w.countBox(), &w);
        name = QStringLiteral("Text2(0)");
    } else if (control == 14) {
        r = inWindow(w.crossFrame(), &w);
        name = QStringLiteral("Frame1");
    } else if (control == 15) {
        r = inWindow(w.gridBox(), &w);
        name = QStringLiteral("Picture1(0)");
    } else if (control == 16) {
        r = w.titleRect().toAlignedRect();
        name = QStringLiteral("Label1(0)");
    } else {
        r = inWindow(w.countCaption(), &w);
        name = QStringLiteral("Label3");
    }
    return pointIn(r.intersected(w.rect()));
}

QString Session::tick()
{
    // Delivered as the timer's own event, so the tick travels the real connection.
    auto &timer = m_window->runTimer();
    m_monkey.clock += 100;
    QTimerEvent event(timer.timerId());
    m_tickGate.open = true;
    QCoreApplication::sendEvent(&timer, &event);
    m_tickGate.open = false;
    m_lastWasTick = true;
    return QStringLiteral("tick (cell %1)").arg(m_lastCell);
}

QString Session::act()
{
    m_lastWasTick = false;
    const bool running = m_window->runTimer().isActive();
    if (running && !m_wasRunning)
        m_watching = chance(0.5);
    m_wasRunning = running;
    if (running && (m_watching ? !chance(0.0005) : chance(0.4)))
        return tick();

    QString target = QStringLiteral("window");
    const auto where = [&] { return chance(0.6) ? pointOnAControl(target) : pointAnywhere(); };
    const auto at = [&](QPoint p) {
        return QStringLiteral(" on %1 at (%2, %3)").arg(target).arg(p.x()).arg(p.y());
    };

    switch (below(20)) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: { // click, now and then fast enough to double
        const QPoint p = where();
        const Qt::MouseButton button = pick(Buttons, std::size(Buttons));
        pressButton(p, button, 1 + below(1000));
        releaseButton(p, button, 1 + below(150));
        return QStringLiteral("click %1").arg(int(button)) + at(p);
    }
    case 7: { // double click
        const QPoint p = where();
        for (int i = 0; i < 2; ++i) {
            pressButton(p, Qt::LeftButton, i == 0 ? 500 + below(500) : 1 + below(100));
            releaseButton(p, Qt::LeftButton, 1 + below(100));
        }
        return QStringLiteral("double click") + at(p);
    }
    case 8: { // press and hold
        const QPoint p = where();
        const Qt::MouseButton button = pick(Buttons, std::size(Buttons));
        pressButton(p, button, 1 + below(1000));
        return QStringLiteral("press %1").arg(int(button)) + at(p);
    }
    case 9: { // move, dragging whatever is held
        const QPoint p = where();
        mouse(QEvent::MouseMove, p, Qt::NoButton, m_heldButtons, 1 + below(300));
        return QStringLiteral("move") + at(p);
    }
    case 10: { // let go, maybe somewhere else
        if (m_heldButtons == Qt::NoButton)
            return QStringLiteral("nothing held");
        const QPoint p = where();
        const Qt::MouseButton button = anyHeldButton();
        releaseButton(p, button, 1 + below(1000));
        return QStringLiteral("release %1").arg(int(button)) + at(p);
    }
    case 11: { // wheel
        const QPoint p = pointAnywhere();
        QWidget *under = m_window->childAt(p);
        if (!under)
            under = m_window.get();
        const int delta = chance(0.5) ? 120 : -120;
        QWheelEvent event(under->mapFrom(m_window.get(), QPointF(p)), m_handle->mapToGlobal(QPointF(p)),
                          QPoint(), QPoint(0, delta), m_heldButtons, m_modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(under, &event);
        return QStringLiteral("wheel %1 at (%2, %3)").arg(delta).arg(p.x()).arg(p.y());
    }
    case 12: case 13: case 14: case 15: case 16: case 17: { // type a key
        if (m_heldKey && chance(0.5)) {
            const QString name = QKeySequence(m_heldKey->key).toString();
            releaseKey();
            return QStringLiteral("release key ") + name;
        }
        const Key &k = pick(Keys, std::size(Keys));
        key(QEvent::KeyPress, k);
        const QString name = QKeySequence(k.key | k.modifiers.toInt()).toString();
        if (!m_heldKey && chance(0.15)) {
            m_heldKey = k;
            return QStringLiteral("hold key ") + name;
        }
        key(QEvent::KeyRelease, k);
        return QStringLiteral("key ") + name;
    }
    default: // a pause in which nothing but the timer happens
        if (running)
            return tick();
        return QStringLiteral("pause");
    }
}

RunState Session::state(QString &problem) const
{
    // Start-up, once left, never comes back.
    const RunState now = testing::runState(*m_window);
    if (now != RunState::Invalid && !(now == RunState::StartUp && m_leftStartUp))
        return now;
    problem = QStringLiteral("no run state has ") + testing::describe(*m_window);
    return m_previousState;
}

QString Session::check()
{
    const MainWindow &w = *m_window;
    if (!g_warnings.isEmpty())
        return QStringLiteral("Qt printed: ") + g_warnings.join(QStringLiteral(" | "));

    QString problem;
    const RunState now = state(problem);
    if (!problem.isEmpty())
        return problem;

    // Only the moves of the run-state table, and a run ends only on a tick.
    static constexpr bool Allowed[4][4] = {
        // to: Start-up Ready Running Finished
        {true, true, false, false},  // from Start-up
        {false, true, true, false},  // from Ready
        {false, true, true, true},   // from Running
        {false, true, false, true},  // from Finished
    };
    if (!Allowed[int(m_previousState)][int(now)])
        return QStringLiteral("moved from %1 to %2").arg(testing::name(m_previousState), testing::name(now));
    if (now == RunState::Finished && m_previousState == RunState::Running && !m_lastWasTick)
        return QStringLiteral("run finished without a tick");
    if (now == RunState::Running && m_previousState != RunState::Running && m_lastWasTick)
        return QStringLiteral("a tick started a run");
    if (!w.clearButton()->isEnabled() || !w.computeButton()->isVisibleTo(&w) || !w.clearButton()->isVisibleTo(&w))
        return QStringLiteral("a button is hidden or Clear is disabled");
    if (w.runTimer().interval() != 100 || w.runTimer().isSingleShot())
        return QStringLiteral("Timer1 is not a 100 ms periodic timer");

    // The chosen cross: at most one option, and it decides weights, bars and picture.
    int chosen = -1;
    for (int i = 0; i < 5; ++i) {
        if (!w.crossButton(i)->isChecked())
            continue;
        if (chosen >= 0)
            return QStringLiteral("options %1 and %2 are both checked").arg(chosen).arg(i);
        chosen = i;
    }
    const sim::Weights weights = chosen >= 0 ? sim::CrossTable[chosen].weights : sim::Weights{};
    if (w.session().chart().weights() != weights)
        return QStringLiteral("ClassWeights do not belong to option %1").arg(chosen);

    const int picture = chosen + 1;
    const GridBox *box = w.gridBox();
    if (box->picture() != picture)
        return QStringLiteral("display box shows picture %1, not %2").arg(box->picture()).arg(picture);
    if (box->geometry() != QRect(QPoint(16, 32), content::gridImageSize(picture) + QSize(4, 4)))
        return QStringLiteral("display box geometry is off");
    if (w.findChildren<GridBox *>().size() != 1)
        return QStringLiteral("a picture box other than the grid box");
    if (QWidget *focus = QApplication::focusWidget(); focus && !focus->isVisible())
        return QStringLiteral("a hidden control has the focus");

    // The bars: bounds, the shared bottom line, hidden ones, and the count of hits.
    if (now != RunState::StartUp)
        m_leftStartUp = true;
    const float bottom = m_leftStartUp ? BottomLine : BottomAtStartUp;
    std::array<float, sim::ClassCount> heights{};
    int hits = 0;
    int atTop = 0;
    QString visible;
    QString expectedVisible;
    for (int i = 0; i < sim::ClassCount; ++i) {
        const sim::BarExtent &bar = w.session().chart().extent(i);
        heights[i] = bar.height;
        if (!(bar.top >= FinishedTop && bar.top <= BottomAtStartUp - 5 && bar.height >= 5
              && bar.height <= BottomLine - FinishedTop))
            return QStringLiteral("bar %1 out of bounds: top %2, height %3").arg(i).arg(bar.top).arg(bar.height);
        if (bar.bottom() != bottom)
            return QStringLiteral("bar %1 ends at %2, not %3").arg(i).arg(bar.bottom()).arg(bottom);
        hits += w.session().chart().hits(i);
        atTop += bar.reachedTop() ? 1 : 0;
        visible += w.session().chart().visible(i) ? QChar('0' + i) : QChar('-');
        const bool hidden = m_crossHidesBars && chosen >= 0 && sim::CrossTable[chosen].barHidden[i];
        expectedVisible += hidden ? QChar('-') : QChar('0' + i);
        // Classes no draw can reach never grow: the inactive ones, and 1..3 without a cross.
        const bool reachable = chosen >= 0 ? !sim::CrossTable[chosen].barHidden[i] : (i == 0 || i == 4);
        if (!reachable && bar.height != 5)
            return QStringLiteral("bar %1 grew, but no cell belongs to it").arg(i);
    }
    if (visible != expectedVisible)
        return QStringLiteral("bars %1 visible, not %2").arg(visible, expectedVisible);
    const int count = w.session().chart().draws();
    if (count < 0 || count > layout::MaxDraws)
        return QStringLiteral("draw count %1 beyond a run").arg(count);
    if (hits != count)
        return QStringLiteral("%1 hits on the bars, but draw count %2").arg(hits).arg(count);
    if (atTop != (now == RunState::Finished ? 1 : 0))
        return QStringLiteral("%1 bars past the top in state %2").arg(atTop).arg(testing::name(now));
    if (now == RunState::StartUp && w.session().chart().extent(0).top != TopAtStartUp)
        return QStringLiteral("bars left their start-up place");
    if (now == RunState::Ready && w.session().chart().extent(0).top != TopAfterReset)
        return QStringLiteral("Ready, but the bars are not flat");
    if (w.countBox()->text() != (count == 0 ? QString() : QString::number(count)))
        return QStringLiteral("count box shows \"%1\" after %2 draws").arg(w.countBox()->text()).arg(count);

    // A tick grows exactly the bar that the classification of its cell names.
    if (m_lastWasTick) {
        const int expected = sim::classify(weights, m_lastCell, m_previousHitClass);
        if (w.session().chart().hitClass() != expected || count != m_previousDrawCount + 1
            || heights[expected] != m_previousHeights[expected] + 5)
            return QStringLiteral("tick on cell %1 grew the wrong bar").arg(m_lastCell);
    }
    if (count > 0) {
        const auto percent = sim::shares(heights);
        for (int i = 0; i < sim::ClassCount; ++i) {
            if (w.chartView()->bar(i).caption != sim::shareCaption(percent[i], w.locale()))
                return QStringLiteral("bar %1 shows \"%2\"").arg(i).arg(w.chartView()->bar(i).caption);
        }
    }

    if (now != m_previousState)
        ++m_monkey.entered[int(now)];
    m_previousState = now;
    m_previousHitClass = w.session().chart().hitClass();
    m_previousDrawCount = count;
    m_previousHeights = heights;
    return {};
}

std::uint64_t seedFromEnvironment()
{
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("MORVADEL_MONKEY_SEED").toULongLong(&ok);
    return ok ? seed : DefaultSeed;
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomActionsKeepTheWindowConsistent();

private:
    ContextMenuBlocker m_contextMenus;
};

void TestMonkey::initTestCase()
{
    // The pupils' own notation: a decimal comma in every share caption.
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    g_previousHandler = qInstallMessageHandler(recordWarnings);
    qApp->installEventFilter(&m_contextMenus);
}

void TestMonkey::cleanupTestCase()
{
    qApp->removeEventFilter(&m_contextMenus);
    qInstallMessageHandler(g_previousHandler);
}

void TestMonkey::randomActionsKeepTheWindowConsistent()
{
    const std::uint64_t seed = seedFromEnvironment();
    std::printf("monkey seed %llu, %d actions (replay: MORVADEL_MONKEY_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), ActionCount, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    Monkey monkey(seed);

    std::unique_ptr<Session> session;
    for (int action = 1; action <= ActionCount; ++action) {
        if ((action - 1) % ActionsPerSession == 0) {
            session.reset();
            session = std::make_unique<Session>(seed + std::uint64_t(action), monkey);
            QVERIFY2(session->ready(), "the window never became active");
        }
        const QString what = session->act();
        QCoreApplication::sendPostedEvents();
        const QString problem = session->check();
        if (!problem.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2 (%3): %4")
                                 .arg(seed)
                                 .arg(action)
                                 .arg(what, problem)));
        }
    }
    session.reset();
    std::printf("entered Ready %d, Running %d, Finished %d times\n", monkey.entered[1], monkey.entered[2],
                monkey.entered[3]);
    // Without finished runs the monkey would never have tested the stop.
    QVERIFY2(monkey.entered[int(RunState::Finished)] > 0, "no run was watched to its end");
}

MORVADEL_WINDOW_TEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
