#include "runlog.h"

#include "chartrun.h"
#include "sampling.h"

#include <QTest>

#include <boost/math/distributions/chi_squared.hpp>

namespace {

const QDateTime Noon(QDate(2026, 12, 13), QTime(12, 0));

} // namespace

class TestRunLog : public QObject {
    Q_OBJECT
private slots:
    void poolIsTheSumOfFinishedRuns_data();
    void poolIsTheSumOfFinishedRuns();
    void recordReplacesItsRun();
    void runKeepsTheChart();
};

void TestRunLog::poolIsTheSumOfFinishedRuns_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("cutShort");
    for (int cross = 0; cross < int(sim::CrossTable.size()); ++cross)
        QTest::addRow("%s, 25 runs and 3 cut short", sim::CrossTable[std::size_t(cross)].caption.data())
            << cross << 25 << 3;
    QTest::newRow("9:3:3:1, one run") << 1 << 1 << 0;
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
    runlog::Hits sums{};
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
        QVERIFY(!pool);
        return;
    }
    QVERIFY(pool);
    QCOMPARE(pool->runs, finished);
    QCOMPARE(pool->hits, sums);
    int draws = 0;
    for (int h : sums)
        draws += h;
    QCOMPARE(pool->draws(), draws);

    const sim::Cross &row = sim::CrossTable[std::size_t(cross)];
    double chiSquare = 0;
    int classes = 0;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        if (row.barHidden[std::size_t(bar)]) {
            QCOMPARE(sums[std::size_t(bar)], 0);
            continue;
        }
        const double expected = draws * row.weights[std::size_t(bar)] / 16.0;
        chiSquare += std::pow(sums[std::size_t(bar)] - expected, 2) / expected;
        ++classes;
    }
    const boost::math::chi_squared_distribution<double> distribution(classes - 1);
    const sim::RatioTest test = pool->test();
    QCOMPARE(test.degreesOfFreedom, classes - 1);
    QVERIFY(std::abs(test.chiSquare - chiSquare) <= 1e-9 * std::max(1.0, chiSquare));
    QVERIFY(std::abs(test.pValue - boost::math::cdf(boost::math::complement(distribution, chiSquare))) <= 1e-12);
}

void TestRunLog::recordReplacesItsRun()
{
    runlog::RunLog log;
    const runlog::Run first = runlog::runOf(testing::fairRun(1, 5, 40), sim::Pace::Normal, Noon);
    const runlog::Run other = runlog::runOf(testing::fairRun(2, 6, 40), sim::Pace::Normal, Noon);
    QCOMPARE(log.record(first), 0);
    QCOMPARE(log.record(other), 1);
    const runlog::Run later = runlog::runOf(testing::fairRun(1, 5), sim::Pace::Fast, Noon.addSecs(60));
    QCOMPARE(log.record(later, 0), 0);
    QCOMPARE(log.runs(), (QList<runlog::Run>{later, other}));
    QCOMPARE(log.pool(1)->runs, 1);
    QVERIFY(!log.pool(2));
}

void TestRunLog::runKeepsTheChart()
{
    const sim::Chart chart = testing::fairRun(3, 9, 123);
    const runlog::Run run = runlog::runOf(chart, sim::Pace::AtOnce, Noon.addMSecs(750));
    QCOMPARE(run.ended, Noon); // to the second, as the file keeps it
    QCOMPARE(run.cross, 3);
    QCOMPARE(run.pace, sim::Pace::AtOnce);
    QCOMPARE(run.draws(), 123);
    QVERIFY(!run.finished);
    for (int bar = 0; bar < sim::ClassCount; ++bar)
        QCOMPARE(run.hits[std::size_t(bar)], chart.hits(bar));
    const sim::RatioTest test = runlog::testOf(run.cross, run.hits);
    QCOMPARE(test.chiSquare, sim::testRatio(chart).chiSquare);
    QCOMPARE(test.pValue, sim::testRatio(chart).pValue);
}

QTEST_APPLESS_MAIN(TestRunLog)
#include "tst_runlog.moc"
