/*
 * Checks the chi-squared upper-tail function against printed table values, then the ratio test
 * twice: once on hand-built tallies of hits and weights, once on a chart filled by drawing cells.
 * Each `_data` function declares columns and adds rows. The slot of the same name fetches one row,
 * runs the code under test and compares outcome, draw count, degrees of freedom, chi-square and p.
 * The chart rows drive the chart in a fixed order: reset, an optional cross, an optional second
 * reset, then one take per cell.
 */
#include "simulation/statistics.h"

#include "simulation/chart.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using Tallies = std::vector<sim::ClassTally>;
// These declarations let the QTest data columns hold tallies, outcomes and test results.
Q_DECLARE_METATYPE(Tallies)
Q_DECLARE_METATYPE(sim::RatioTest::Outcome)
Q_DECLARE_METATYPE(sim::RatioTest)

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void tableValues_data();
    void tableValues();
    void ratioTest_data();
    void ratioTest();
    void chartRatio_data();
    void chartRatio();
};

// Critical values from a printed table of the chi-squared distribution.
void TestStatistics::tableValues_data()
{
    QTest::addColumn<double>("chiSquare");
    QTest::addColumn<int>("degreesOfFreedom");
    QTest::addColumn<double>("p");

    // Printed tables round to three decimals, so the tolerance below is 0.0005 rather than a tight
    // bound.
    QTest::newRow("7.815, 3 df") << 7.815 << 3 << 0.050;
    QTest::newRow("11.345, 3 df") << 11.345 << 3 << 0.010;
    QTest::newRow("9.488, 4 df") << 9.488 << 4 << 0.050;
    QTest::newRow("3.841, 1 df") << 3.841 << 1 << 0.050;
    QTest::newRow("5.991, 2 df") << 5.991 << 2 << 0.050;
    QTest::newRow("13.277, 4 df") << 13.277 << 4 << 0.010;
    QTest::newRow("0.584, 3 df") << 0.584 << 3 << 0.900;
    // A chi-square of zero gives p = 1 and an infinite one gives p = 0, which are the two ends of
    // the tail.
    QTest::newRow("zero") << 0.0 << 3 << 1.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 3 << 0.0;
}

void TestStatistics::tableValues()
{
    QFETCH(double, chiSquare);
    QFETCH(int, degreesOfFreedom);
    QFETCH(double, p);
    const double actual = sim::chiSquaredUpperTail(chiSquare, degreesOfFreedom);
    QVERIFY2(std::abs(actual - p) < 0.0005, qPrintable(QString::number(actual, 'f', 6)));
}

void TestStatistics::ratioTest_data()
{
    QTest::addColumn<Tallies>("classes");
    QTest::addColumn<sim::RatioTest::Outcome>("outcome");
    QTest::addColumn<int>("draws");
    QTest::addColumn<double>("chiSquare");
    QTest::addColumn<int>("degreesOfFreedom");
    QTest::addColumn<double>("p");

    using O = sim::RatioTest::Outcome;
    // Used where a class with no cells is hit: its expectation is 0, so its term and the total
    // become infinite.
    const double inf = std::numeric_limits<double>::infinity();
    // Worked by hand. 9:3:3:1, 160 draws, expected 90, 30, 30, 10:
    // 81/90 + 9/30 + 36/30 + 0 = 2.4; with 3 df p = erfc(sqrt(1.2)) + sqrt(4.8/pi) e^-1.2.
    QTest::newRow("9:3:3:1") << Tallies{{99, 9}, {27, 3}, {24, 3}, {10, 1}} << O::Tested << 160 << 2.4 << 3
                             << 0.4936346227117281;
    // (9+3):3:1, 64 draws, expected 48, 12, 4: 4/48 + 16/12 + 4/4; with 2 df p = e^(-x/2).
    // The rarest class expects 4 hits, under 5: the numbers, but no verdict.
    QTest::newRow("(9+3):3:1") << Tallies{{50, 12}, {8, 3}, {6, 1}} << O::TooFewDraws << 64 << 29.0 / 12 << 2
                               << std::exp(-29.0 / 24);
    // 1:4:6:4:1, 160 draws, expected 10, 40, 60, 40, 10; the missed class adds its
    // whole expectation: 10 + 16/40 + 0 + 36/40 + 0 = 11.3; with 4 df p = e^(-x/2) (1 + x/2).
    QTest::newRow("a class without hits") << Tallies{{0, 1}, {44, 4}, {60, 6}, {46, 4}, {10, 1}} << O::Tested << 160
                                          << 11.3 << 4 << std::exp(-5.65) * 6.65;
    // Hits equal to the expectations give chi-square 0 and p = 1, the best fit possible.
    QTest::newRow("exactly the grid's ratio") << Tallies{{90, 9}, {30, 3}, {30, 3}, {10, 1}} << O::Tested << 160
                                              << 0.0 << 3 << 1.0;
    // A single draw is no test: expected 9/16, 3/16, 3/16, 1/16.
    QTest::newRow("one draw") << Tallies{{0, 9}, {0, 3}, {0, 3}, {1, 1}} << O::TooFewDraws << 1 << 15.0 << 3
                              << 0.0018166489665723;
    // With zero draws the outcome is NoDraws with 0 df and p = 1, whatever the weights.
    QTest::newRow("no draws") << Tallies{{0, 9}, {0, 3}, {0, 3}, {0, 1}} << O::NoDraws << 0 << 0.0 << 0 << 1.0;
    // Clear before any cross: the bars count, but the grid expects nothing.
    QTest::newRow("all weights 0") << Tallies{{3, 0}, {0, 0}, {0, 0}, {0, 0}, {41, 0}} << O::NoRatio << 44 << 0.0
                                   << 0 << 1.0;
    // NoDraws takes precedence over NoRatio: these all-zero weights also hold no ratio, yet the
    // outcome is NoDraws.
    QTest::newRow("all weights 0, no draws") << Tallies{{0, 0}, {0, 0}} << O::NoDraws << 0 << 0.0 << 0 << 1.0;
    // Only one class has weight, so no ratio can be tested: the outcome is NoRatio with 0 df, even
    // with 5 draws.
    QTest::newRow("one class holds every cell") << Tallies{{5, 16}, {0, 0}} << O::NoRatio << 5 << 0.0 << 0 << 1.0;
    // An empty tally list counts as zero draws.
    QTest::newRow("no classes") << Tallies{} << O::NoDraws << 0 << 0.0 << 0 << 1.0;
    // Weights that do not add up to 16 are taken as a ratio: 1:1 over 20 draws, 8/10 + 8/10.
    QTest::newRow("weights as a ratio") << Tallies{{14, 1}, {6, 1}} << O::Tested << 20 << 3.2 << 1
                                        << std::erfc(std::sqrt(1.6));
    // Only the two weighted classes set the df (2 − 1 = 1). The hit on the weightless class makes
    // chi-square infinite and p zero.
    QTest::newRow("hit on a class without cells") << Tallies{{8, 12}, {0, 4}, {1, 0}} << O::Tested << 9 << inf << 1
                                                  << 0.0;
    // A weightless class without hits adds nothing: this row matches "weights as a ratio" exactly.
    QTest::newRow("class without cells, not hit") << Tallies{{14, 1}, {6, 1}, {0, 0}} << O::Tested << 20 << 3.2
                                                   << 1 << std::erfc(std::sqrt(1.6));
}

void TestStatistics::ratioTest()
{
    QFETCH(Tallies, classes);
    QFETCH(sim::RatioTest::Outcome, outcome);
    QFETCH(int, draws);
    QFETCH(double, chiSquare);
    QFETCH(int, degreesOfFreedom);
    QFETCH(double, p);

    const sim::RatioTest test = sim::testRatio(classes);
    QCOMPARE(test.outcome, outcome);
    QCOMPARE(test.draws, draws);
    QCOMPARE(test.degreesOfFreedom, degreesOfFreedom);
    // inf − inf is NaN, so an infinite expectation is checked with isinf, not by difference.
    if (std::isinf(chiSquare))
        QVERIFY(std::isinf(test.chiSquare));
    else
        QVERIFY2(std::abs(test.chiSquare - chiSquare) < 1e-9, qPrintable(QString::number(test.chiSquare, 'g', 12)));
    QVERIFY2(std::abs(test.pValue - p) < 1e-9, qPrintable(QString::number(test.pValue, 'g', 12)));
    // withinChance holds only for a Tested outcome with p ≥ 0.05. TooFewDraws rows with large p
    // must still report false.
    QCOMPARE(test.withinChance(), outcome == sim::RatioTest::Outcome::Tested && p >= 0.05);
}

void TestStatistics::chartRatio_data()
{
    QTest::addColumn<int>("cross"); // -1: none
    QTest::addColumn<bool>("clear"); // Clear after the cross, which shows every bar again
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<sim::RatioTest::Outcome>("outcome");
    QTest::addColumn<int>("draws");
    QTest::addColumn<double>("chiSquare");
    QTest::addColumn<int>("degreesOfFreedom");

    using O = sim::RatioTest::Outcome;
    // Hits 10, 5, 4, 1 against 11.25, 3.75, 3.75, 1.25: 1.5625/11.25 + 1.5625/3.75 + 0.0625/3.75 + 0.0625/1.25.
    const QList<int> twenty{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 9, 10, 12, 13, 14, 12, 15};
    const double twentyChiSquare = 0.6222222222222222;
    // Twenty draws are too few for a verdict (aabb expects 1.25), but the numbers stand.
    QTest::newRow("9:3:3:1: the visible bars") << 1 << false << twenty << O::TooFewDraws << 20 << twentyChiSquare << 3;
    // The chi-square and df equal the row above, so a visible bar with no cells and no hits
    // changes neither.
    QTest::newRow("9:3:3:1 then Clear: the fifth bar holds no cells")
        << 1 << true << twenty << O::TooFewDraws << 20 << twentyChiSquare << 3;
    // Hits 5, 0, 1 against 4.5, 1.125, 0.375: 0.25/4.5 + 1.125 + 0.390625/0.375.
    QTest::newRow("(9+3):3:1: a class without hits") << 4 << false << QList<int>{0, 0, 0, 0, 0, 15} << O::TooFewDraws << 6
                                                     << 2.2222222222222222 << 2;
    // The two draws are counted, but with no cross chosen nothing is expected, so the outcome is
    // NoRatio with 0 df.
    QTest::newRow("no cross: nothing expected") << -1 << false << QList<int>{0, 5} << O::NoRatio << 2 << 0.0 << 0;
    QTest::newRow("no draws") << 1 << false << QList<int>{} << O::NoDraws << 0 << 0.0 << 0;
}

void TestStatistics::chartRatio()
{
    QFETCH(int, cross);
    QFETCH(bool, clear);
    QFETCH(QList<int>, cells);
    QFETCH(sim::RatioTest::Outcome, outcome);
    QFETCH(int, draws);
    QFETCH(double, chiSquare);
    QFETCH(int, degreesOfFreedom);

    // Each row builds its own chart, so no hits carry over between rows.
    sim::Chart chart(3720);
    chart.reset();
    if (cross >= 0)
        chart.chooseCross(cross);
    if (clear)
        chart.reset();
    // Cells are classed by the chosen cross. Under 9:3:3:1, cells 0–8 are class 0, 9–11 class 1,
    // 12–14 class 2 and 15 class 3, which turns the twenty cells into hits of 10, 5, 4 and 1.
    for (int cell : cells)
        chart.take(cell);
    const sim::RatioTest test = sim::testRatio(chart);
    QCOMPARE(test.outcome, outcome);
    QCOMPARE(test.draws, draws);
    QCOMPARE(test.degreesOfFreedom, degreesOfFreedom);
    // No chart row expects an infinite chi-square, so a plain difference check is enough here.
    QVERIFY2(std::abs(test.chiSquare - chiSquare) < 1e-9, qPrintable(QString::number(test.chiSquare, 'g', 12)));
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
