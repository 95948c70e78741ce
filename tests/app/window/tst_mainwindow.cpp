/*
 * Qt Test cases for the main window, each run on a fresh window whose cell draws come from a
 * script the test fills in. A test drives the window through clicks, key presses, direct calls to
 * onTick and named actions passed to act, then reads the run state, the chart, the grid box and
 * the count box back. The data functions feed the tested states and expected values as rows.
 * Layout constants are pinned once in layoutNumbers, and the other tests compare against those
 * constants rather than literals.
 */
#include "content/windowfont.h"
#include "helpers.h"
#include "simulation/percentages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace testing;

namespace {

// Builds one character per class: the class digit when its bar is visible, '-' when hidden. For
// example, "0123-" means bar 4 is hidden.
QString visibleBars(const MainWindow &w)
{
    QString out;
    for (int i = 0; i < sim::ClassCount; ++i)
        out += w.session().chart().visible(i) ? QChar('0' + i) : QChar('-');
    return out;
}

// Returns the state's name for comparison, or "invalid: " plus the window's description, so a
// failing QCOMPARE prints what the window looked like.
QString state(const MainWindow &w)
{
    const RunState s = runState(w);
    return s == RunState::Invalid ? QStringLiteral("invalid: ") + describe(w) : QString::fromLatin1(name(s));
}

// The window's controls: its own children and the option buttons in the frame.
QList<QWidget *> controls(const MainWindow &w)
{
    // The option buttons are direct children of the cross frame, not of the window, so a second
    // search of the frame is needed to include them.
    QList<QWidget *> out = w.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    out += w.crossFrame()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return out;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsKeepToTheirPlaces_data();
    void controlsKeepToTheirPlaces();
    void layoutNumbers();
    void layoutNamesTheControls_data();
    void layoutNamesTheControls();
    void startUpState();
    void tabOrderFollowsTabIndexes();

    void chooseCross_data();
    void chooseCross();
    void runStates_data();
    void runStates();
    void computeSaysWhyItWaits_data();
    void computeSaysWhyItWaits();
    void keyboardAlone();
    void timerDrivesTheRun();

    void runStopsOnTheHitThatReachesTheTop_data();
    void runStopsOnTheHitThatReachesTheTop();
    void captionsAndCountAfterFirstDraw_data();
    void captionsAndCountAfterFirstDraw();

private:
    // Reset in cleanup, so every test starts from a newly opened window.
    std::unique_ptr<MainWindow> window;
    // Points into the script created in init, which the window's draw function keeps alive through
    // a shared pointer for as long as that window exists.
    ScriptedDraws *draws = nullptr;
};

void TestMainWindow::init()
{
    // Shared ownership goes into the lambda, while the test keeps only a raw pointer for filling
    // in cells.
    auto script = std::make_shared<ScriptedDraws>();
    draws = script.get();
    QVERIFY(openWindow(window, [script] { return (*script)(); }, QLocale::c()));
}

void TestMainWindow::cleanup()
{
    window.reset();
}

// In every state the window can be in, whatever the display box shows.
void TestMainWindow::controlsKeepToTheirPlaces_data()
{
    // Each entry is an action name passed to act, in order; "c<i>" chooses cross i.
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("start-up") << QStringList{};
    // One row per entry in the cross table, so each display-box picture is checked.
    for (int i = 0; i < int(sim::CrossTable.size()); ++i)
        QTest::addRow("%s chosen", sim::CrossTable[i].caption.data()) << QStringList{QStringLiteral("c%1").arg(i)};
    QTest::newRow("running") << QStringList{"c1", "compute", "tick"};
    QTest::newRow("finished") << QStringList{"c0", "compute", "finish"};
}

void TestMainWindow::controlsKeepToTheirPlaces()
{
    QFETCH(QStringList, actions);
    MainWindow &w = *window;
    for (const QString &a : actions)
        act(w, a);

    const QList<QWidget *> all = controls(w);
    const QFont font = content::windowFont();
    for (QWidget *c : all) {
        const QString name = c->objectName();
        // Every control must have an object name, and the class name is printed when one is
        // missing.
        QVERIFY2(!name.isEmpty(), c->metaObject()->className());
        QCOMPARE(c->font().family(), font.family());
        QCOMPARE(c->font().pixelSize(), font.pixelSize());
        // Inside the window, or inside the frame.
        QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), qPrintable(name));
    }

    // No two visible controls overlap, but the count box covers its caption's right edge.
    // The chart view lies over the whole chart, beneath every other control.
    QVERIFY(w.children().indexOf(w.chartView()) < w.children().indexOf(w.gridBox()));
    // The chart view is left out of the overlap test because it spans the chart under the other
    // controls.
    const auto seen = [&w](QWidget *c) { return c->isVisible() && c != w.chartView(); };
    for (QWidget *a : all) {
        for (QWidget *b : all) {
            // Comparing pointers with a >= b visits each unordered pair once and skips self-pairs.
            // Only siblings are compared, because their geometries share one coordinate system.
            if (a >= b || a->parentWidget() != b->parentWidget() || !seen(a) || !seen(b))
                continue;
            const QRect both = a->geometry() & b->geometry();
            if (both.isEmpty())
                continue;
            const QSet<QWidget *> pair{a, b};
            QVERIFY2(pair == QSet<QWidget *>({w.countCaption(), w.countBox()}),
                     qPrintable(a->objectName() + " overlaps " + b->objectName()));
            // The count box must sit above its caption at the overlap's center, so the box is the
            // one hit by a click there.
            QCOMPARE(w.childAt(both.center()), static_cast<QWidget *>(w.countBox()));
        }
    }

    // The bars stand side by side on one line, evenly spaced, inside the window.
    for (int i = 0; i < sim::ClassCount; ++i) {
        const QRectF bar = w.chartView()->barRect(i);
        QVERIFY(QRectF(w.rect()).contains(bar));
        QCOMPARE(bar.bottom(), w.chartView()->barRect(0).bottom());
        QCOMPARE(bar.width(), w.chartView()->barRect(0).width());
        if (i > 0)
            QCOMPARE(bar.left() - w.chartView()->barRect(i - 1).right(), w.chartView()->barRect(1).left() - w.chartView()->barRect(0).right());
    }
    // The first gap must be positive, so neighbouring bars never touch.
    QVERIFY(w.chartView()->barRect(1).left() > w.chartView()->barRect(0).right());
    QVERIFY(QRectF(w.rect()).contains(w.titleRect()));
    // A finished bar stops short of the title.
    if (const int top = w.session().chart().finishedClass(); top >= 0)
        QVERIFY(w.chartView()->barRect(top).top() >= w.titleRect().bottom());
}

// The numbers that the chart and the window derive from the layout, against the ones a
// pupil's window is known to have; every other test takes them from the layout.
// Anyone holding the layout finds each control by the layout's name for it.
void TestMainWindow::layoutNamesTheControls_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("layoutName");
    QTest::newRow("grid box") << "grid box" << "Picture1(0)";
    QTest::newRow("cross frame") << "cross frame" << "Frame1";
    QTest::newRow("first cross") << "cross 0" << "Option1(0)";
    QTest::newRow("last cross") << "cross 4" << "Option1(4)";
    QTest::newRow("Compute") << "Compute" << "Command1(0)";
    QTest::newRow("Clear") << "Clear" << "Command1(1)";
    QTest::newRow("count box") << "count box" << "Text2(0)";
    QTest::newRow("count caption") << "count caption" << "Label3";
    QTest::newRow("teaching text") << "teaching text" << "Text1(0)";
}

void TestMainWindow::layoutNamesTheControls()
{
    QFETCH(QString, role);
    QFETCH(QString, layoutName);
    // control maps a role to its widget; a null result fails before objectName is dereferenced.
    QWidget *widget = control(*window, role);
    QVERIFY(widget);
    QCOMPARE(widget->objectName(), layoutName);
    // findChild returns the first match, so this also checks that no other child carries the same
    // name.
    QCOMPARE(window->findChild<QWidget *>(layoutName), widget);
}

void TestMainWindow::layoutNumbers()
{
    // Other tests and the monkey compare against these constants, so a change to the layout shows
    // up here first.
    QCOMPARE(layout::ClientSize, QSize(474, 447));
    QCOMPARE(layout::BarTop, 3720.0f);
    QCOMPARE(layout::BaseTop, 3715.0f);
    QCOMPARE(layout::HitsToStop, 644);
    QCOMPARE(layout::MaxDraws, 3216);
}

void TestMainWindow::startUpState()
{
    MainWindow &w = *window;
    QCOMPARE(w.size(), layout::ClientSize);
    // Equal minimum and maximum sizes keep the window fixed at its client size.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    // The maker's address leads the caption only when the build names one.
    const QString address = QStringLiteral(MORVADEL_WEB_ADDRESS);
    QCOMPARE(w.windowTitle(), (address.isEmpty() ? QString() : address + QLatin1Char(' '))
                                  + QStringLiteral("Биология - генетика"));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(192, 192, 255));

    QCOMPARE(state(w), QStringLiteral("Start-up"));
    // Picture 0 is the start-up picture; crosses use pictures 1 to 5.
    QCOMPARE(w.gridBox()->picture(), 0);
    QVERIFY(w.clearButton()->isEnabled());
    QCOMPARE(w.computeButton()->text(), QStringLiteral("Изчисли"));
    QCOMPARE(w.clearButton()->text(), QStringLiteral("Изчисти"));
    QCOMPARE(w.session().chart().baseTop(), layout::BaseTop);
    for (int i = 0; i < 5; ++i) {
        // Before any reset the bars stand at BarTop. After a cross is chosen they stand at
        // BaseTop, as checked in chooseCross.
        QCOMPARE(w.session().chart().extent(i).top, layout::BarTop);
        QCOMPARE(w.session().chart().extent(i).height, 5.0f);
        QVERIFY(w.session().chart().visible(i));
        QVERIFY(w.chartView()->bar(i).caption.isEmpty());
        QVERIFY(!w.crossButton(i)->isChecked());
    }
    // The grid pictures of the crosses are data: the grid box is the one picture box.
    QCOMPARE(w.findChildren<GridBox *>().size(), 1);
    QCOMPARE(w.gridBox()->geometry(), QRect(16, 32, 272, 89));
    QVERIFY(w.countBox()->text().isEmpty());
    QVERIFY(w.countBox()->isReadOnly());
    QVERIFY(w.teachingText()->isReadOnly());
    QCOMPARE(w.runTimer().interval(), 100);
    // Before any cross is chosen the weights are all default-constructed.
    QCOMPARE(w.session().chart().weights(), sim::Weights{});
    QCOMPARE(w.session().chart().hitClass(), 0);
    // Focus starts in the teaching text, which is where tabOrderFollowsTabIndexes also starts.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.teachingText()));
}

void TestMainWindow::tabOrderFollowsTabIndexes()
{
    MainWindow &w = *window;
    // A cross is chosen first so the option group has a checked button to enter at, and Compute is
    // enabled and can take focus.
    click(w.crossButton(1));
    w.teachingText()->setFocus();
    QList<QWidget *> order;
    // Ten Tabs go once around the seven stops and then three more, showing that the order wraps
    // back to the chart.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    // Qt enters a group of option buttons at its checked button, and arrows move on.
    // The chart's stop stands where the bars' tab indexes put it.
    QList<QWidget *> expected;
    for (const char *role : {"chart", "Compute", "Clear", "count box", "cross 1", "grid box", "teaching text", "chart",
                             "Compute", "Clear"})
        expected << control(w, QString::fromLatin1(role));
    QCOMPARE(order, expected);
}

void TestMainWindow::chooseCross_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QSize>("displayBox");

    // The picture sizes differ by cross because the grid box is sized to the picture it shows.
    QTest::newRow("1:4:6:4:1") << 0 << "01234" << QSize(344, 139);
    QTest::newRow("9:3:3:1") << 1 << "0123-" << QSize(322, 127);
    QTest::newRow("9:(3+3):1") << 2 << "012--" << QSize(322, 125);
    QTest::newRow("9:3:(3+1)") << 3 << "012--" << QSize(320, 125);
    QTest::newRow("(9+3):3:1") << 4 << "012--" << QSize(323, 126);
}

void TestMainWindow::chooseCross()
{
    QFETCH(int, cross);
    QFETCH(QString, bars);
    QFETCH(QSize, displayBox);
    MainWindow &w = *window;

    // From another cross that hides bars, mid-run, so the reset is seen to happen.
    click(w.crossButton(cross == 3 ? 2 : 3));
    click(w.computeButton());
    // One tick gives the chart a draw and a grown bar, which choosing the new cross must then
    // clear.
    w.onTick();
    click(w.crossButton(cross));

    QCOMPARE(w.crossButton(cross)->text(), QString::fromUtf8(sim::CrossTable[cross].caption));
    QCOMPARE(state(w), QStringLiteral("Ready"));
    QCOMPARE(visibleBars(w), bars);
    QCOMPARE(w.session().chart().weights(), sim::CrossTable[cross].weights);
    // Picture numbers are the cross index plus one.
    QCOMPARE(w.gridBox()->picture(), cross + 1);
    QCOMPARE(w.gridBox()->geometry(), QRect(QPoint(16, 32), displayBox));
    for (int i = 0; i < 5; ++i) {
        // After a reset, bars rest on BaseTop at the flat height of 5.
        QCOMPARE(w.session().chart().extent(i).top, layout::BaseTop);
        QCOMPARE(w.session().chart().extent(i).height, 5.0f);
    }
    QVERIFY(w.countBox()->text().isEmpty());
}

void TestMainWindow::runStates_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("states");
    // The picture the grid box must show after the last action.
    QTest::addColumn<int>("picture");

    QTest::newRow("choose, run, finish, clear")
        << QStringList{"c1", "compute", "tick", "finish", "clear"}
        << QStringList{"Ready", "Running", "Running", "Finished", "Ready"} << 2;
    // Clear works before any cross and makes the window Ready while keeping picture 0.
    QTest::newRow("clear before any cross keeps the start-up picture")
        << QStringList{"clear", "compute", "tick", "clear"}
        << QStringList{"Ready", "Running", "Running", "Ready"} << 0;
    QTest::newRow("cross chosen during a run")
        << QStringList{"c0", "compute", "tick", "c4"} << QStringList{"Ready", "Running", "Running", "Ready"} << 5;
    QTest::newRow("compute is refused once finished")
        << QStringList{"c2", "compute", "finish", "compute"}
        << QStringList{"Ready", "Running", "Finished", "Finished"} << 3;
    QTest::newRow("compute is refused at start-up") << QStringList{"compute"} << QStringList{"Start-up"} << 0;
    QTest::newRow("first cross again shows its picture again")
        << QStringList{"c0", "c1", "c0"} << QStringList{"Ready", "Ready", "Ready"} << 1;
}

void TestMainWindow::runStates()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, states);
    QFETCH(int, picture);
    MainWindow &w = *window;

    // States are checked after every action, not only at the end, so a wrong intermediate state
    // fails on the step that caused it.
    for (int i = 0; i < actions.size(); ++i) {
        act(w, actions[i]);
        QCOMPARE(state(w), states[i]);
        // Whenever the window is Ready, the count box must be empty and every bar flat.
        if (states[i] == "Ready") {
            QVERIFY(w.countBox()->text().isEmpty());
            for (int b = 0; b < 5; ++b)
                QCOMPARE(w.session().chart().extent(b).height, 5.0f);
        }
    }
    QCOMPARE(w.gridBox()->picture(), picture);
}

void TestMainWindow::computeSaysWhyItWaits_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("hint");

    // The hint shown whenever Compute may be pressed; it is used both at Ready and after Clear.
    const QString ready = "Започва опит: тегли случайни клетки от решетката една по една.";
    QTest::newRow("start-up: choose first") << QStringList{} << "Първо изберете вариант.";
    QTest::newRow("a variant chosen") << QStringList{"c1"} << ready;
    QTest::newRow("running") << QStringList{"c1", "compute", "tick"} << "Опитът тече.";
    QTest::newRow("finished")
        << QStringList{"c1", "compute", "finish"}
        << "Опитът завърши. За нов опит изберете вариант или натиснете „Изчисти“.";
    QTest::newRow("finished, then cleared") << QStringList{"c1", "compute", "finish", "clear"} << ready;
    QTest::newRow("cleared before any variant") << QStringList{"clear"} << ready;
}

// A disabled button cannot say why by itself: its tip and its accessible description do,
// and always agree with whether it can be pressed.
void TestMainWindow::computeSaysWhyItWaits()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, hint);
    MainWindow &w = *window;
    for (const QString &action : actions)
        act(w, action);
    // The pace follows, whatever the state.
    QCOMPARE(w.computeButton()->toolTip(), hint + " Темпо: 10 тегления в секунда.");
    QCOMPARE(w.computeButton()->accessibleDescription(), w.computeButton()->toolTip());
    // Compute is enabled exactly when its hint is the ready hint.
    QCOMPARE(w.computeButton()->isEnabled(), hint.startsWith("Започва"));
}

void TestMainWindow::keyboardAlone()
{
    MainWindow &w = *window;
    // Key events reach the focused widget only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto focus = [] { return QApplication::focusWidget(); };
    // Tab from the text box to the first control named, at most once round the window.
    const auto tabTo = [&](QWidget *target) {
        // Sixteen presses is more than one full round of tab stops, so a missing stop fails
        // instead of looping forever.
        for (int i = 0; i < 16 && focus() != target; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == target;
    };

    QVERIFY(tabTo(w.crossButton(0)));
    QTest::keyClick(focus(), Qt::Key_Space);
    QVERIFY(w.crossButton(0)->isChecked());
    QCOMPARE(w.session().chart().weights(), sim::CrossTable[0].weights);

    // Down moves focus to the next option button and checks it, which selects cross 1 and its
    // weights.
    QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(focus(), static_cast<QWidget *>(w.crossButton(1)));
    QVERIFY(w.crossButton(1)->isChecked());
    QCOMPARE(w.session().chart().weights(), sim::CrossTable[1].weights);
    QCOMPARE(visibleBars(w), QStringLiteral("0123-"));

    QVERIFY(tabTo(w.computeButton()));
    QTest::keyClick(focus(), Qt::Key_Space);
    QCOMPARE(state(w), QStringLiteral("Running"));
    // Compute gave the focus on when it disabled itself; Clear takes Enter.
    QVERIFY(tabTo(w.clearButton()));
    // Return presses the focused Clear button, which resets the chart to Ready.
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(state(w), QStringLiteral("Ready"));
    QVERIFY(tabTo(w.computeButton()));
    // Keypad Enter presses a focused push button as well, starting a new run.
    QTest::keyClick(focus(), Qt::Key_Enter);
    QCOMPARE(state(w), QStringLiteral("Running"));
}

void TestMainWindow::timerDrivesTheRun()
{
    // The window is reopened so the run timer itself delivers ticks instead of the test calling
    // onTick.
    QVERIFY(openWindow(window, ScriptedDraws{}, QLocale::c(), Ticks::ByTimer));
    MainWindow &w = *window;
    click(w.crossButton(1));
    click(w.computeButton());
    QCOMPARE(w.runTimer().interval(), layout::Timer1Interval);
    QCOMPARE(w.runTimer().timerType(), Qt::PreciseTimer);
    QVERIFY(w.runTimer().isActive());
    // Three of its ticks, as its time would bring them.
    for (int i = 0; i < 3; ++i) {
        // Sending a timer event with the timer's own id makes the QTimer fire its timeout without
        // running an event loop.
        QTimerEvent tick(w.runTimer().timerId());
        QCoreApplication::sendEvent(&w.runTimer(), &tick);
    }
    // Three timer events give three draws, and the count box shows that number.
    QCOMPARE(w.session().chart().draws(), 3);
    QCOMPARE(w.countBox()->text(), QString::number(w.session().chart().draws()));
    // Clear stops the timer: nothing can tick the cleared chart any more.
    click(w.clearButton());
    QVERIFY(!w.runTimer().isActive());
    QCOMPARE(w.session().chart().draws(), 0);
    QVERIFY(w.countBox()->text().isEmpty());
}

// The run ends on the tick that gives a class its 644th hit, and the window shows the
// finished chart as it stands.
void TestMainWindow::runStopsOnTheHitThatReachesTheTop_data()
{
    QTest::addColumn<int>("cross");
    // The list is repeated 700 times, which is more than any row uses. The longest row needs 3216
    // draws, and 5 × 700 = 3500.
    QTest::addColumn<QList<int>>("cells"); // drawn in turn, over and over
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("winner");

    // Cell sequences that keep a second class close behind the winner.
    QTest::newRow("1:4:6:4:1, class 2 by one") << 0 << QList<int>{5, 11} << 1287 << 2;
    // Four cells make 4 × 643 + 1 = 2573 draws.
    QTest::newRow("9:3:3:1, hidden bar never grows") << 1 << QList<int>{15, 0, 9, 12} << 2573 << 3;
    QTest::newRow("9:(3+3):1, draw 9 is class 1") << 2 << QList<int>{9, 15} << 1287 << 1;
    // Three cells make 3 × 643 + 1 = 1930 draws.
    QTest::newRow("9:3:(3+1), draw 15 is class 2") << 3 << QList<int>{15, 0, 9} << 1930 << 2;
    QTest::newRow("(9+3):3:1, draw 12 is class 1") << 4 << QList<int>{12, 11} << 1287 << 1;
    // Five cells make 5 × 643 + 1 = 3216 draws. This equals MaxDraws: each class holds 643 hits
    // before class 0 reaches 644.
    QTest::newRow("1:4:6:4:1, the longest run") << 0 << QList<int>{0, 1, 5, 11, 15} << 3216 << 0;
}

void TestMainWindow::runStopsOnTheHitThatReachesTheTop()
{
    QFETCH(int, cross);
    QFETCH(QList<int>, cells);
    QFETCH(int, ticks);
    QFETCH(int, winner);
    MainWindow &w = *window;
    click(w.crossButton(cross));
    for (int i = 0; i < 700; ++i)
        draws->cells.insert(draws->cells.end(), cells.begin(), cells.end());
    click(w.computeButton());

    // finishRun ticks until the run stops and returns how many ticks that took.
    QCOMPARE(finishRun(w), ticks);
    QCOMPARE(state(w), QStringLiteral("Finished"));
    const sim::Chart &chart = w.session().chart();
    QCOMPARE(chart.draws(), ticks);
    QCOMPARE(chart.finishedClass(), winner);
    // Exactly HitsToStop hits on the winner shows the run stopped on the hit that reached the top,
    // not later.
    QCOMPARE(chart.hits(winner), layout::HitsToStop);
    QCOMPARE(w.countBox()->text(), QString::number(ticks));
    for (int i = 0; i < sim::ClassCount; ++i) {
        QCOMPARE(w.chartView()->bar(i).caption, sim::shareCaption(chart.captionShare(i), QLocale::c()));
        // Bars hidden by the cross stay hidden through the whole run.
        QCOMPARE(chart.visible(i), !sim::CrossTable[cross].barHidden[i]);
    }
}

void TestMainWindow::captionsAndCountAfterFirstDraw_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("hit");
    QTest::addColumn<QString>("other");
    QTest::newRow("point") << QLocale::c() << "33.33%" << "16.67%";
    // The Bulgarian locale writes a decimal comma, which shows the captions follow the window's
    // locale.
    QTest::newRow("comma") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "33,33%" << "16,67%";
}

void TestMainWindow::captionsAndCountAfterFirstDraw()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, hit);
    QFETCH(QString, other);
    MainWindow &w = *window;
    // The locale is set before the first draw, so the captions are formatted with it.
    w.setLocale(locale);
    click(w.crossButton(1));
    // A single scripted cell gives exactly one draw.
    draws->cells = {3};
    click(w.computeButton());
    w.onTick();
    // One hit grows bar 0 from 5 to 10 while the others stay at 5. The total is 10 + 4 × 5 = 30,
    // so bar 0 shows 10/30 = 33.33% and each other bar shows 5/30 = 16.67%.
    QCOMPARE(w.chartView()->bar(0).caption, hit);
    // Bar 4 is hidden by cross 1, yet it still gets a share caption.
    for (int i = 1; i < 5; ++i)
        QCOMPARE(w.chartView()->bar(i).caption, other);
    QCOMPARE(w.countBox()->text(), QStringLiteral("1"));

    click(w.clearButton());
    // Clear empties the count box again, as at start-up.
    QVERIFY(w.countBox()->text().isEmpty());
}

MORVADEL_WINDOW_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
