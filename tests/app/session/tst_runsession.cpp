/*
 * Drives a RunSession through scripts of space-separated actions and checks what it keeps: the run
 * log as short strings, whether undo is possible, the chart's draws and finished flag, and the
 * pool's run count for the chart's cross. Draws come from CyclingCells, fresh for each session, so
 * the same script draws the same cells every time. Two further tests check the state of a new
 * session and that runs added from a saved log are counted once.
 */
#include "layout/layout.h"
#include "session/runsession.h"

#include <QTest>

using session::RunSession;

namespace {

// Cells 0, 1, 2 … 15 again and again: every class of a cross in its grid's share, so that
// a run ends after the same draws every time.
struct CyclingCells {
    // Grows by one per draw; the modulo maps it onto 0 … CellCount−1 in turn.
    int next = 0;
    int operator()() { return next++ % sim::CellCount; }
};

// One step of a script: cN chooses cross N, "clear" resets, "draw*N" draws N cells,
// "tick" is one tick at the pace, "finish" draws the rest of the run, "undo", "close"
// (the lesson ends), and "pace:normal|fast|atonce".
void act(RunSession &run, const QString &action)
{
    // Only a two-character action is a cross choice, so "clear" and "close" fall through; a
    // non-digit after c gives toInt's 0, cross 0. A failing QVERIFY on "finish" returns only from
    // act, after the test is marked failed.
    if (action.startsWith(QLatin1Char('c')) && action.size() == 2)
        run.chooseCross(action.mid(1).toInt());
    else if (action == QLatin1String("clear"))
        run.reset();
    else if (action.startsWith(QLatin1String("draw*")))
        run.advance(action.mid(5).toInt());
    else if (action == QLatin1String("tick"))
        run.tick();
    else if (action == QLatin1String("finish"))
        QVERIFY(run.runToEnd());
    else if (action == QLatin1String("undo"))
        run.undo();
    else if (action == QLatin1String("close"))
        run.keepCutShortRun();
    else if (action == QLatin1String("pace:normal"))
        run.setPace(sim::Pace::Normal);
    else if (action == QLatin1String("pace:fast"))
        run.setPace(sim::Pace::Fast);
    else if (action == QLatin1String("pace:atonce"))
        run.setPace(sim::Pace::AtOnce);
    else
        QFAIL(qPrintable(action));
}

// A kept run as the rows write it: "cross:draws" cut short, "cross:done" finished, and
// "@fast" or "@atonce" after it when that was its pace.
QString describe(const runlog::Run &run)
{
    // A finished cross-1 run at the fast pace gives "1:done@fast"; a normal-pace run has no
    // suffix, as in "3:5".
    QString text = QStringLiteral("%1:%2").arg(run.cross).arg(run.finished ? QStringLiteral("done")
                                                                           : QString::number(run.draws()));
    if (run.pace == sim::Pace::Fast)
        text += QStringLiteral("@fast");
    else if (run.pace == sim::Pace::AtOnce)
        text += QStringLiteral("@atonce");
    return text;
}

} // namespace

class TestRunSession : public QObject {
    Q_OBJECT
private slots:
    void script_data();
    void script();
    void startsFlatWithoutACross();
    void runsFromFilesCountOnce();
};

void TestRunSession::script_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("kept");   // the run log, in its order
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<int>("draws");          // the chart's, at the end
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("poolRuns");       // of the chart's cross; -1 for none

    // Finishing cross 1 with the cycling cells takes 1141 draws; the finished chart leaves nothing
    // to undo.
    QTest::newRow("a finished run is kept once") << "c1 finish" << QStringList{"1:done"} << false << 1141 << true << 1;
    QTest::newRow("draws after the end add nothing")
        << "c1 finish tick draw*5 close" << QStringList{"1:done"} << false << 1141 << true << 1;
    QTest::newRow("Clear keeps a run cut short, and its chart for undo")
        << "c1 draw*30 clear" << QStringList{"1:30"} << true << 0 << false << -1;
    QTest::newRow("another cross cuts a run short") << "c1 draw*30 c2" << QStringList{"1:30"} << true << 0 << false << -1;
    QTest::newRow("a run without draws is neither kept nor kept for undo")
        << "c1 clear c2" << QStringList{} << false << 0 << false << -1;
    // The 10 draws before any cross are not logged; c1 clears the chart to 0 draws, yet undo can
    // still bring the 10 back.
    QTest::newRow("draws before any cross are not kept, but come back")
        << "clear draw*10 c1" << QStringList{} << true << 0 << false << -1;
    QTest::newRow("undo with nothing to bring back changes nothing")
        << "c1 draw*3 undo" << QStringList{} << false << 3 << false << -1;
    QTest::newRow("a run brought back keeps its one record as it goes on")
        << "c1 draw*30 clear undo draw*10 c2" << QStringList{"1:40"} << true << 0 << false << -1;
    // After c2 the chart is flat, which undo does not keep, so undo brings back the finished
    // cross-1 chart with its 1141 draws and pool of one run.
    QTest::newRow("a finished run comes back finished; flat bars are not kept for undo")
        << "c1 finish c2 undo" << QStringList{"1:done"} << false << 1141 << true << 1;
    // Undo brings back the 30-draw cross-1 chart while the 20-draw cross-2 run stays logged.
    QTest::newRow("undo swaps two charts, each with its record")
        << "c1 draw*30 c2 draw*20 undo" << QStringList{"1:30", "2:20"} << true << 30 << false << -1;
    QTest::newRow("and swaps them back")
        << "c1 draw*30 c2 draw*20 undo undo draw*5 close" << QStringList{"1:30", "2:25"} << true << 25 << false << -1;
    // The 7-draw cross-1 run is logged when undo replaces it with the finished chart; the tick
    // after that adds nothing to a finished chart.
    QTest::newRow("a finished run that goes on after undo is not kept again")
        << "c1 finish c1 draw*7 undo tick" << QStringList{"1:done", "1:7"} << true << 1141 << true << 1;
    QTest::newRow("the end of the lesson keeps a run cut short")
        << "c3 draw*5 close" << QStringList{"3:5"} << false << 5 << false << -1;
    QTest::newRow("a run keeps the pace in force when it ended")
        << "c1 draw*5 pace:fast c2 pace:normal" << QStringList{"1:5@fast"} << true << 0 << false << -1;
    // Two ticks at the fast pace, ten draws each, make 20; nothing is kept since the run was
    // neither finished nor cut short.
    QTest::newRow("a tick at the fast pace draws ten") << "c0 pace:fast tick tick" << QStringList{} << false << 20
                                                       << false << -1;
    QTest::newRow("at once, the whole run") << "c4 pace:atonce finish" << QStringList{"4:done@atonce"} << false
                                            << 856 << true << 1;
    // Two finished cross-1 runs make the pool's 2; the 9-draw run, cut short by the last c1, is
    // logged but not pooled, and that c1 leaves a flat chart.
    QTest::newRow("the pool sums the finished runs of the chart's cross")
        << "c1 finish c2 finish c1 finish c1 draw*9 c1" << QStringList{"1:done", "2:done", "1:done", "1:9"} << true
        << 0 << false << 2;
}

// Each row builds a fresh session and cell cycle, so draws from earlier rows never carry over.
void TestRunSession::script()
{
    QFETCH(QString, script);
    QFETCH(QStringList, kept);
    QFETCH(bool, canUndo);
    QFETCH(int, draws);
    QFETCH(bool, finished);
    QFETCH(int, poolRuns);

    RunSession run(layout::BarTop, CyclingCells{});
    for (const QString &action : script.split(QLatin1Char(' ')))
        act(run, action);

    QStringList runs;
    for (const runlog::Run &r : run.runLog().runs())
        runs << describe(r);
    QCOMPARE(runs, kept);
    QCOMPARE(run.canUndo(), canUndo);
    QCOMPARE(run.chart().draws(), draws);
    QCOMPARE(run.chart().finished(), finished);
    // Rows expect -1, no pool, whenever the chart's cross has no finished run.
    QCOMPARE(run.pool() ? int(run.pool()->runs) : -1, poolRuns);
}

void TestRunSession::startsFlatWithoutACross()
{
    const RunSession run(layout::BarTop, CyclingCells{});
    // Cross -1 marks a chart with no cross chosen.
    QCOMPARE(run.chart().cross(), -1);
    QCOMPARE(run.chart().draws(), 0);
    QCOMPARE(run.pace(), sim::Pace::Normal);
    QCOMPARE(run.maxDraws(), layout::MaxDraws);
    QVERIFY(!run.canUndo());
    QVERIFY(!run.pool());
}

void TestRunSession::runsFromFilesCountOnce()
{
    // The lesson logs a finished cross-1 run and, through clear, a 12-draw cross-2 run: two runs
    // in saved.
    RunSession lesson(layout::BarTop, CyclingCells{});
    for (const QString &action : QStringLiteral("c1 finish c2 draw*12 clear").split(QLatin1Char(' ')))
        act(lesson, action);
    const QList<runlog::Run> saved = lesson.runLog().runs();

    // The lesson's own file adds nothing; another lesson's adds its runs, once.
    QCOMPARE(lesson.addRuns(saved), 0);
    RunSession next(layout::BarTop, CyclingCells{});
    QCOMPARE(next.addRuns(saved), 2);
    // A second add of the same runs finds them all present and adds nothing.
    QCOMPARE(next.addRuns(saved), 0);
    next.chooseCross(1);
    QVERIFY(next.pool());
    // Only the finished cross-1 run is pooled; the cut-short run belongs to cross 2.
    QCOMPARE(next.pool()->runs, 1);
}

QTEST_GUILESS_MAIN(TestRunSession)
#include "tst_runsession.moc"
