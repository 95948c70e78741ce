/*
 * Tests of how the main window runs a cross: pace, keyboard focus, undo and copy. Each slot opens
 * a window with either seeded fair draws or a scripted list of cells, picks a cross and presses
 * Compute. It then advances the run by calling onTick directly or through finishRun, so no
 * event-loop timer decides when draws happen. Results are compared as Seen snapshots, so two runs
 * or two moments must agree on every bar, the count text, the grid box and the checked button.
 * cleanup drops the window and empties the clipboard so no slot sees another's copy.
 */
#include "helpers.h"
#include "simulation/sampling.h"
#include "widgets/chartview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace testing;

namespace {

// What a pupil sees of a chart and what a screen reader reads of it, for comparisons.
struct Seen {
    // Per-bar state, indexed by class. The defaulted operator== compares every member, floats
    // exactly, so equal snapshots mean identical bar geometry, not just close geometry.
    std::array<float, sim::ClassCount> tops{}, heights{};
    std::array<QString, sim::ClassCount> captions;
    std::array<bool, sim::ClassCount> visible{};
    int draws = 0;
    QString count;
    int picture = 0;
    bool gridShown = false;
    // Stays -1 when no variant button is checked, as after choosing a cross that has no button.
    int checkedCross = -1;
    bool finished = false;

    bool operator==(const Seen &) const = default;
};

// Collects the snapshot from three sources: the session's chart for numbers, the chart view for
// captions, and the widgets for the count, picture and grid visibility.
Seen seen(const MainWindow &w)
{
    Seen s;
    for (int i = 0; i < sim::ClassCount; ++i) {
        s.tops[std::size_t(i)] = w.session().chart().extent(i).top;
        s.heights[std::size_t(i)] = w.session().chart().extent(i).height;
        s.captions[std::size_t(i)] = w.chartView()->bar(i).caption;
        s.visible[std::size_t(i)] = w.session().chart().visible(i);
        // Only the first CrossTable.size() crosses have buttons, so crossButton is asked only
        // below that bound; if more than one were checked, the highest index would win.
        if (i < int(sim::CrossTable.size()) && w.crossButton(i)->isChecked())
            s.checkedCross = i;
    }
    s.draws = w.session().chart().draws();
    s.count = w.countBox()->text();
    s.picture = w.gridBox()->picture();
    s.gridShown = w.gridBox()->isVisible();
    s.finished = w.session().chart().finished();
    return s;
}

// Failure text only; it prints the scalars and bar 0's top but not every bar, so two snapshots can
// differ in ways this string does not show.
QString describe(const Seen &s)
{
    return QStringLiteral("draws %1, count '%2', picture %3, grid %4, cross %5, finished %6, bar 0 top %7")
        .arg(s.draws)
        .arg(s.count)
        .arg(s.picture)
        .arg(s.gridShown ? "shown" : "hidden")
        .arg(s.checkedCross)
        .arg(s.finished)
        .arg(s.tops[0]);
}

// Sends a single press-and-release with Control held, as for Ctrl+Z, Ctrl+C or the pace keys
// Ctrl+1 to Ctrl+3.
void pressCtrl(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key, Qt::ControlModifier);
}

} // namespace

class TestRunControl : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void pacesDrawTheSameRun_data();
    void pacesDrawTheSameRun();
    void paceIsShownAndSaid_data();
    void paceIsShownAndSaid();
    void focusStaysOnTheChart();
    void undoBringsBackTheChart_data();
    void undoBringsBackTheChart();
    void undoResumesAStoppedRun();
    void copyIsAcknowledged();

private:
    std::unique_ptr<MainWindow> window;
};

void TestRunControl::cleanup()
{
    window.reset();
    // A copy left on the clipboard would otherwise let a later clipboard check pass without a copy
    // of its own.
    QApplication::clipboard()->clear();
}

void TestRunControl::pacesDrawTheSameRun_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<sim::Pace>("pace");
    // Two rows per variant cross; Normal pace needs no row because each run of this slot first
    // draws at Normal as the baseline.
    for (int cross = 0; cross < int(sim::CrossTable.size()); ++cross) {
        QTest::addRow("%s, ten times faster", sim::CrossTable[std::size_t(cross)].caption.data())
            << cross << sim::Pace::Fast;
        QTest::addRow("%s, at once", sim::CrossTable[std::size_t(cross)].caption.data()) << cross << sim::Pace::AtOnce;
    }
}

// The same fair draws give the same finished chart at every pace; only the ticks differ.
void TestRunControl::pacesDrawTheSameRun()
{
    QFETCH(int, cross);
    QFETCH(sim::Pace, pace);
    // Both windows are opened with the same seed, so they draw the same cells in the same order
    // and only the pace differs.
    constexpr std::uint64_t Seed = 20261213;

    QVERIFY(openWindow(window, sim::CellDraw(Seed)));
    click(window->crossButton(cross));
    click(window->computeButton());
    const int normalTicks = finishRun(*window);
    QVERIFY(normalTicks > 0);
    const Seen normal = seen(*window);
    QVERIFY(normal.finished);

    QVERIFY(openWindow(window, sim::CellDraw(Seed)));
    window->setPace(pace, true);
    click(window->crossButton(cross));
    click(window->computeButton());
    // At once must finish inside the Compute click. If the timer is still running, -1 is used,
    // which can never equal the expected 0.
    const int ticks = pace == sim::Pace::AtOnce ? (window->runTimer().isActive() ? -1 : 0) : finishRun(*window);
    // Fast takes ten normal ticks' worth per tick, rounded up: 95 normal ticks give (95 + 9) / 10
    // = 10 fast ticks.
    QCOMPARE(ticks, pace == sim::Pace::AtOnce ? 0 : (normalTicks + 9) / 10);
    const Seen other = seen(*window);
    QVERIFY2(other == normal, qPrintable(describe(other) + " against " + describe(normal)));
    // A finished run leaves nothing to compute until the chart is cleared or changed.
    QVERIFY(!window->computeButton()->isEnabled());
}

void TestRunControl::paceIsShownAndSaid_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<sim::Pace>("pace");
    QTest::addColumn<QString>("name");
    QTest::newRow("Ctrl+2") << Qt::Key_2 << sim::Pace::Fast << "100 тегления в секунда";
    QTest::newRow("Ctrl+3") << Qt::Key_3 << sim::Pace::AtOnce << "веднага до края";
    QTest::newRow("Ctrl+1") << Qt::Key_1 << sim::Pace::Normal << "10 тегления в секунда";
}

// The pace in force is in Compute's tip and description without opening a menu, and a
// screen reader is told when it changes.
void TestRunControl::paceIsShownAndSaid()
{
    QFETCH(Qt::Key, key);
    QFETCH(sim::Pace, pace);
    QFETCH(QString, name);
    QVERIFY(openWindow(window));
    // Normal is already in force at start-up, so the slot first moves away from it; otherwise
    // Ctrl+1 would change nothing and there would be no announcement to check.
    if (pace == sim::Pace::Normal)
        pressCtrl(window.get(), Qt::Key_3); // from another pace
    click(window->crossButton(1));
    pressCtrl(window.get(), key);
    QCOMPARE(window->session().pace(), pace);
    QVERIFY(window->runActions().pace(pace)->isChecked());
    const QString said = QStringLiteral("Темпо: %1.").arg(name);
    QVERIFY2(window->computeButton()->toolTip().endsWith(said), qPrintable(window->computeButton()->toolTip()));
    QCOMPARE(window->computeButton()->accessibleDescription(), window->computeButton()->toolTip());
    QCOMPARE(window->announcement(), said);
}

// After Compute the keyboard is on the chart, never on Clear, and stays there when the
// run ends; Space and Enter there change nothing.
void TestRunControl::focusStaysOnTheChart()
{
    // Four scripted cells, and only three ticks before the key presses, so the run is still going
    // while Space and Enter are pressed.
    QVERIFY(openWindow(window, ScriptedDraws{{0, 9, 12, 15}}));
    click(window->crossButton(1));
    window->computeButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->computeButton(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->chartView()));
    for (int i = 0; i < 3; ++i)
        window->onTick();
    // No tip over the teaching text for that: only a key on the chart asks for one.
    const auto tipShown = [this] { return window->chartView()->tip() && window->chartView()->tip()->isVisible(); };
    QVERIFY(!tipShown());
    QTest::keyClick(window->chartView(), Qt::Key_Right);
    QVERIFY(tipShown());
    QTest::keyClick(window->chartView(), Qt::Key_Left);
    const Seen during = seen(*window);
    // Keys go to whatever has focus, so a Clear or Compute that had taken focus would act on them.
    // Return and keypad Enter alternate to cover both keys.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Enter);
    }
    QVERIFY(seen(*window) == during);
    QVERIFY(window->runTimer().isActive());
    QVERIFY(finishRun(*window) > 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->chartView()));
    const Seen finished = seen(*window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(seen(*window) == finished);
}

void TestRunControl::undoBringsBackTheChart_data()
{
    QTest::addColumn<bool>("finish");       // the run finishes before it is replaced
    QTest::addColumn<QString>("replacedBy"); // "clear" or "cN", another cross
    QTest::newRow("Clear after the end") << true << "clear";
    QTest::newRow("Clear halfway") << false << "clear";
    QTest::newRow("another cross after the end") << true << "c3";
    // One replacement is made by a different cross from each state, so a restored chart is checked
    // against both a variant and a cleared chart.
    QTest::newRow("another cross halfway") << false << "c0";
}

// Ctrl+Z brings back the chart that was replaced, exactly, stopped; a second Ctrl+Z
// has nothing more to bring back.
void TestRunControl::undoBringsBackTheChart()
{
    QFETCH(bool, finish);
    QFETCH(QString, replacedBy);
    QVERIFY(openWindow(window, sim::CellDraw(7)));
    click(window->crossButton(1));
    click(window->computeButton());
    if (finish) {
        QVERIFY(finishRun(*window) > 0);
    } else {
        // Forty ticks stop well before the end with this seed, so the replaced chart is a partial
        // run.
        for (int i = 0; i < 40; ++i)
            window->onTick();
    }
    Seen before = seen(*window);
    // Nothing has been replaced yet, so there must be nothing to undo; the only undo step comes
    // from the replacement below.
    QVERIFY(!window->session().canUndo());

    if (replacedBy == "clear")
        click(window->clearButton());
    else
        click(window->crossButton(replacedBy.mid(1).toInt()));
    QCOMPARE(window->session().chart().draws(), 0);
    QVERIFY(window->session().canUndo());

    pressCtrl(window.get(), Qt::Key_Z);
    QVERIFY2(seen(*window) == before, qPrintable(describe(seen(*window)) + " against " + describe(before)));
    QVERIFY(!window->runTimer().isActive());
    // A restored finished run cannot go on, while a restored partial one can be resumed with
    // Compute.
    QCOMPARE(window->computeButton()->isEnabled(), !before.finished);
    QVERIFY2(window->announcement().startsWith(QStringLiteral("Предишният опит е върнат: %1 тегления")
                                                   .arg(before.draws)),
             qPrintable(window->announcement()));

    // Only one step is kept, so after one undo there is nothing left and a second Ctrl+Z must
    // leave the snapshot as it is.
    QVERIFY(!window->session().canUndo());
    pressCtrl(window.get(), Qt::Key_Z);
    QVERIFY(seen(*window) == before);
}

// A run that a reset cut short comes back stopped; Compute goes on with it.
void TestRunControl::undoResumesAStoppedRun()
{
    QVERIFY(openWindow(window, ScriptedDraws{{0, 9, 12, 15, 0}}));
    click(window->crossButton(1));
    click(window->computeButton());
    for (int i = 0; i < 5; ++i)
        window->onTick();
    click(window->clearButton());
    pressCtrl(window.get(), Qt::Key_Z);
    // Five ticks gave five draws, so at this pace each tick draws one cell and the restored chart
    // keeps all of them.
    QCOMPARE(window->session().chart().draws(), 5);
    QVERIFY(window->computeButton()->isEnabled());
    QVERIFY(window->computeButton()->toolTip().startsWith(QStringLiteral("Продължава спрения опит.")));
    click(window->computeButton());
    QVERIFY(window->runTimer().isActive());
    window->onTick();
    // Six draws after one more tick show the run went on from the five restored draws instead of
    // starting over.
    QCOMPARE(window->session().chart().draws(), 6);
    QCOMPARE(window->session().chart().hits(0), 3);
}

// A copy says so; a key held down copies once, not thirty times a second.
void TestRunControl::copyIsAcknowledged()
{
    // One scripted draw and one tick give a chart with a result, so there is something to copy.
    QVERIFY(openWindow(window, ScriptedDraws{{0}}));
    click(window->crossButton(1));
    click(window->computeButton());
    window->onTick();
    QApplication::clipboard()->clear();
    pressCtrl(window.get(), Qt::Key_C);
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("9:3:3:1")));
    QCOMPARE(window->announcement(), QStringLiteral("Резултатите са копирани."));

    QApplication::clipboard()->clear();
    // The last argument marks the press as auto-repeat; sendEvent delivers it at once, so the
    // still-empty clipboard shows that a repeated key does not copy.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"), true);
    QApplication::sendEvent(window.get(), &repeated);
    QVERIFY(QApplication::clipboard()->text().isEmpty());
}

MORVADEL_WINDOW_TEST_MAIN(TestRunControl)
#include "tst_runcontrol.moc"
