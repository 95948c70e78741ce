/*
 * Tests RunLog. It covers pools that sum the finished runs of each cross, recording that appends
 * or replaces at an index, runOf keeping a chart's counts and a time to the second, and sums in
 * long long past the range of int. It also covers appendNew skipping runs already kept and the
 * rules of possible. The χ² and p of a pool are checked against a χ² computed here from the counts
 * and Boost.Math's chi-squared distribution.
 */
#include "runlog/runlog.h"

#include "chartrun.h"
#include "layout/layout.h"
#include "simulation/sampling.h"

#include <QTest>

#include <boost/math/distributions/chi_squared.hpp>

#include <cmath>
#include <limits>

namespace {

// A fixed moment at which every run here ends.
const QDateTime Noon(QDate(2026, 12, 13), QTime(12, 0));

} // namespace

class TestRunLog : public QObject {
    Q_OBJECT
private slots:
    void poolIsTheSumOfFinishedRuns_data();
    void poolIsTheSumOfFinishedRuns();
    void recordReplacesItsRun();
    void runKeepsTheChart();
    void poolsOfManyLongRunsDoNotOverflow();
    void keptRunsAreNotAddedTwice();
    void possibleRuns_data();
    void possibleRuns();
};

void TestRunLog::poolIsTheSumOfFinishedRuns_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("cutShort");
    // One row for each cross in CrossTable, named by its caption.
    for (int cross = 0; cross < int(sim::CrossTable.size()); ++cross)
        QTest::addRow("%s, 25 runs and 3 cut short", sim::CrossTable[std::size_t(cross)].caption.data())
            << cross << 25 << 3;
    QTest::newRow("9:3:3:1, one run") << 1 << 1 << 0;
    // With only runs that are cut short, the cross has no pool.
    QTest::newRow("9:3:3:1, only runs cut short") << 1 << 0 << 2;
}

// The pool counts the finished runs of its cross and no other, and tests their summed
// hits as Boost.Math does, computed here from the counts alone.
void TestRunLog::poolIsTheSumOfFinishedRuns()
{
    QFETCH(int, cross);
    QFETCH(int, finished);
    QFETCH(int, cutShort);
    runlog::RunLog log;
    runlog::Totals sums{};
    // The seed rises with every run, so no two runs are alike.
    std::uint64_t seed = 1;
    for (int i = 0; i < finished; ++i) {
        const runlog::Run run = runlog::runOf(testing::fairRun(cross, seed++), sim::Pace::Fast, Noon);
        QVERIFY(run.finished);
        log.record(run);
        for (int bar = 0; bar < sim::ClassCount; ++bar)
            sums[std::size_t(bar)] += run.hits[std::size_t(bar)];
    }
    for (int i = 0; i < cutShort; ++i)
        log.record(runlog::runOf(testing::fairRun(cross, seed++, 300), sim::Pace::Normal, Noon));
    // Another cross's runs stay out of this pool.
    log.record(runlog::runOf(testing::fairRun((cross + 1) % 5, seed++), sim::Pace::AtOnce, Noon));

    const auto pool = log.pool(cross);
    if (finished == 0) {
        // A cross with no finished run has no pool, even if runs were cut short.
        QVERIFY(!pool);
        return;
    }
    QVERIFY(pool);
    QCOMPARE(pool->runs, (long long)finished);
    QCOMPARE(pool->hits, sums);
    long long draws = 0;
    for (long long h : sums)
        draws += h;
    QCOMPARE(pool->draws(), draws);

    const sim::Cross &row = sim::CrossTable[std::size_t(cross)];
    double chiSquare = 0;
    int classes = 0;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        // Hidden classes must hold no hits and are left out of the test, so the degrees of freedom
        // are the shown classes minus one.
        if (row.barHidden[std::size_t(bar)]) {
            QCOMPARE(sums[std::size_t(bar)], 0LL);
            continue;
        }
        // The weights of a cross sum to 16. For 9:3:3:1 with 160 draws, the expected counts are
        // 90, 30, 30 and 10.
        const double expected = double(draws) * row.weights[std::size_t(bar)] / 16.0;
        chiSquare += std::pow(double(sums[std::size_t(bar)]) - expected, 2) / expected;
        ++classes;
    }
    const boost::math::chi_squared_distribution<double> distribution(classes - 1);
    const sim::RatioTest test = pool->test();
    QCOMPARE(test.degreesOfFreedom, classes - 1);
    // A relative tolerance, with a floor of 1 so that a χ² near 0 is not held to a bound near
    // zero.
    QVERIFY(std::abs(test.chiSquare - chiSquare) <= 1e-9 * std::max(1.0, chiSquare));
    // p is the upper tail, the complement of the distribution's cdf at χ².
    QVERIFY(std::abs(test.pValue - boost::math::cdf(boost::math::complement(distribution, chiSquare))) <= 1e-12);
}

void TestRunLog::recordReplacesItsRun()
{
    runlog::RunLog log;
    const runlog::Run first = runlog::runOf(testing::fairRun(1, 5, 40), sim::Pace::Normal, Noon);
    const runlog::Run other = runlog::runOf(testing::fairRun(2, 6, 40), sim::Pace::Normal, Noon);
    // record with no index appends and returns the new run's index.
    QCOMPARE(log.record(first), 0);
    QCOMPARE(log.record(other), 1);
    const runlog::Run later = runlog::runOf(testing::fairRun(1, 5), sim::Pace::Fast, Noon.addSecs(60));
    // With an index, record replaces the run there and returns the same index.
    QCOMPARE(log.record(later, 0), 0);
    QCOMPARE(log.runs(), (QList<runlog::Run>{later, other}));
    // The replacement gives cross 1 its first finished run. Cross 2 has only a run cut short, so
    // it has no pool.
    QCOMPARE(log.pool(1)->runs, 1);
    QVERIFY(!log.pool(2));
}

void TestRunLog::runKeepsTheChart()
{
    // Stopped at 123 draws, so the chart is not finished.
    const sim::Chart chart = testing::fairRun(3, 9, 123);
    const runlog::Run run = runlog::runOf(chart, sim::Pace::AtOnce, Noon.addMSecs(750));
    // To the second, as the file keeps it; the wall clock's time in no zone.
    QCOMPARE(run.ended, QDateTime(Noon.date(), Noon.time(), Qt::UTC));
    QCOMPARE(run.cross, 3);
    QCOMPARE(run.pace, sim::Pace::AtOnce);
    QCOMPARE(run.draws(), 123);
    QVERIFY(!run.finished);
    for (int bar = 0; bar < sim::ClassCount; ++bar)
        QCOMPARE(run.hits[std::size_t(bar)], chart.hits(bar));
    // testOf reaches the same verdict from the counts alone as testRatio reaches from the chart.
    const sim::RatioTest test = runlog::testOf(run.cross, run.hits);
    QCOMPARE(test.chiSquare, sim::testRatio(chart).chiSquare);
    QCOMPARE(test.pValue, sim::testRatio(chart).pValue);
}

// The longest run there can be, 3216 draws, kept 700,000 times: more draws than an int
// holds, and every sum still right.
void TestRunLog::poolsOfManyLongRunsDoNotOverflow()
{
    // 644 + 4 × 643 = 3216: one class at the stop and each of the other four one hit short of it.
    const runlog::Run longest{Noon, 0, sim::Pace::AtOnce, {layout::HitsToStop, 643, 643, 643, 643}, true};
    QVERIFY(runlog::possible(longest, layout::HitsToStop));
    QCOMPARE(longest.draws(), layout::MaxDraws);
    runlog::RunLog log;
    constexpr long long Runs = 700000;
    // Every record appends, so the pool sums 700000 runs. 700000 × 3216 = 2,251,200,000, which is
    // past 2,147,483,647.
    for (long long i = 0; i < Runs; ++i)
        log.record(longest);
    const auto pool = log.pool(0);
    QVERIFY(pool);
    QCOMPARE(pool->runs, Runs);
    QCOMPARE(pool->draws(), Runs * layout::MaxDraws);
    QVERIFY(pool->draws() > std::numeric_limits<int>::max());
    const sim::RatioTest test = pool->test();
    QCOMPARE(test.draws, Runs * layout::MaxDraws);
    QVERIFY(std::isfinite(test.chiSquare) && test.chiSquare > 0);
    QVERIFY(test.pValue >= 0 && test.pValue <= 1);
}

// A run equal to one kept (a file added again, the lesson's own file) is not kept twice;
// new ones are, in their order.
void TestRunLog::keptRunsAreNotAddedTwice()
{
    runlog::RunLog log;
    const runlog::Run a = runlog::runOf(testing::fairRun(1, 1), sim::Pace::Fast, Noon);
    const runlog::Run b = runlog::runOf(testing::fairRun(1, 2, 40), sim::Pace::Normal, Noon);
    const runlog::Run c = runlog::runOf(testing::fairRun(1, 1), sim::Pace::Fast, Noon.addSecs(1));
    log.record(a);
    // appendNew returns how many runs it added. a is already kept, so only b is added.
    QCOMPARE(log.appendNew({a, b}), 1);
    QCOMPARE(log.appendNew({a, b}), 0);
    // c differs from a only by one second, so it is new, and its second copy in the same call is
    // not added again.
    QCOMPARE(log.appendNew({c, b, c}), 1);
    QCOMPARE(log.runs(), (QList<runlog::Run>{a, b, c}));
    // The finished runs of cross 1 are a and c. b was cut short.
    QCOMPARE(log.pool(1)->runs, 2LL);
}

void TestRunLog::possibleRuns_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<runlog::Hits>("hits");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("possible");
    const int stop = layout::HitsToStop;
    // A finished run needs exactly one class at the stop. One that is not finished needs at least
    // one draw and no class at the stop or past it, and a class the cross lacks must stay empty.
    QTest::newRow("finished at the stop") << 1 << runlog::Hits{stop, 300, 100, 40, 0} << true << true;
    QTest::newRow("the longest run") << 0 << runlog::Hits{643, 643, stop, 643, 643} << true << true;
    QTest::newRow("cut short after one draw") << 1 << runlog::Hits{0, 0, 0, 1, 0} << false << true;
    QTest::newRow("cut short one hit below the stop") << 1 << runlog::Hits{stop - 1, 0, 0, 0, 0} << false << true;
    QTest::newRow("finished after one draw") << 1 << runlog::Hits{0, 0, 0, 1, 0} << true << false;
    QTest::newRow("finished below the stop") << 1 << runlog::Hits{stop - 1, 200, 60, 20, 0} << true << false;
    QTest::newRow("finished past the stop") << 1 << runlog::Hits{stop + 1, 200, 60, 20, 0} << true << false;
    QTest::newRow("finished with two at the stop") << 0 << runlog::Hits{stop, stop, 10, 0, 0} << true << false;
    QTest::newRow("cut short at the stop") << 1 << runlog::Hits{stop, 200, 60, 20, 0} << false << false;
    QTest::newRow("100000 draws, no bar at the stop") << 0 << runlog::Hits{20000, 20000, 20000, 20000, 20000} << false << false;
    QTest::newRow("a hit in a class the cross lacks") << 1 << runlog::Hits{10, 0, 0, 0, 1} << false << false;
    QTest::newRow("no draws") << 1 << runlog::Hits{} << false << false;
}

void TestRunLog::possibleRuns()
{
    QFETCH(int, cross);
    QFETCH(runlog::Hits, hits);
    QFETCH(bool, finished);
    QFETCH(bool, possible);
    // Built directly with the stop passed in, so possible is tested apart from runOf.
    QCOMPARE(runlog::possible(runlog::Run{Noon, cross, sim::Pace::Normal, hits, finished}, layout::HitsToStop), possible);
}

QTEST_APPLESS_MAIN(TestRunLog)
#include "tst_runlog.moc"
