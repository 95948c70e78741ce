#include "statistics.h"

#include "chart.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using Tallies = std::vector<sim::ClassTally>;
Q_DECLARE_METATYPE(Tallies)
Q_DECLARE_METATYPE(sim::RatioTest::Outcome)
Q_DECLARE_METATYPE(sim::RatioTest)

namespace {

const QLocale Bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
const QLocale English(QLocale::English, QLocale::UnitedStates);

sim::RatioTest tested(double chiSquare, int degreesOfFreedom, double pValue)
{
    sim::RatioTest test;
    test.outcome = sim::RatioTest::Outcome::Tested;
    test.draws = 100;
    test.chiSquare = chiSquare;
    test.degreesOfFreedom = degreesOfFreedom;
    test.pValue = pValue;
    return test;
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void tableValues_data();
    void tableValues();
    void ratioTest_data();
    void ratioTest();
    void chartRatio_data();
    void chartRatio();
    void pValueText_data();
    void pValueText();
    void sentence_data();
    void sentence();
};

// Critical values from a printed table of the chi-squared distribution.
void TestStatistics::tableValues_data()
{
    QTest::addColumn<double>("chiSquare");
    QTest::addColumn<int>("degreesOfFreedom");
    QTest::addColumn<double>("p");

    QTest::newRow("7.815, 3 df") << 7.815 << 3 << 0.050;
    QTest::newRow("11.345, 3 df") << 11.345 << 3 << 0.010;
    QTest::newRow("9.488, 4 df") << 9.488 << 4 << 0.050;
    QTest::newRow("3.841, 1 df") << 3.841 << 1 << 0.050;
    QTest::newRow("5.991, 2 df") << 5.991 << 2 << 0.050;
    QTest::newRow("13.277, 4 df") << 13.277 << 4 << 0.010;
    QTest::newRow("0.584, 3 df") << 0.584 << 3 << 0.900;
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
    const double inf = std::numeric_limits<double>::infinity();
    // Worked by hand. 9:3:3:1, 160 draws, expected 90, 30, 30, 10:
    // 81/90 + 9/30 + 36/30 + 0 = 2.4; with 3 df p = erfc(sqrt(1.2)) + sqrt(4.8/pi) e^-1.2.
    QTest::newRow("9:3:3:1") << Tallies{{99, 9}, {27, 3}, {24, 3}, {10, 1}} << O::Tested << 160 << 2.4 << 3
                             << 0.4936346227117281;
    // (9+3):3:1, 64 draws, expected 48, 12, 4: 4/48 + 16/12 + 4/4; with 2 df p = e^(-x/2).
    QTest::newRow("(9+3):3:1") << Tallies{{50, 12}, {8, 3}, {6, 1}} << O::Tested << 64 << 29.0 / 12 << 2
                               << std::exp(-29.0 / 24);
    // 1:4:6:4:1, 160 draws, expected 10, 40, 60, 40, 10; the missed class adds its
    // whole expectation: 10 + 16/40 + 0 + 36/40 + 0 = 11.3; with 4 df p = e^(-x/2) (1 + x/2).
    QTest::newRow("a class without hits") << Tallies{{0, 1}, {44, 4}, {60, 6}, {46, 4}, {10, 1}} << O::Tested << 160
                                          << 11.3 << 4 << std::exp(-5.65) * 6.65;
    QTest::newRow("exactly the grid's ratio") << Tallies{{90, 9}, {30, 3}, {30, 3}, {10, 1}} << O::Tested << 160
                                              << 0.0 << 3 << 1.0;
    // A single draw is a test too, if a poor one: expected 9/16, 3/16, 3/16, 1/16.
    QTest::newRow("one draw") << Tallies{{0, 9}, {0, 3}, {0, 3}, {1, 1}} << O::Tested << 1 << 15.0 << 3
                              << 0.0018166489665723;
    QTest::newRow("no draws") << Tallies{{0, 9}, {0, 3}, {0, 3}, {0, 1}} << O::NoDraws << 0 << 0.0 << 0 << 1.0;
    // Clear before any cross: the bars count, but the grid expects nothing.
    QTest::newRow("all weights 0") << Tallies{{3, 0}, {0, 0}, {0, 0}, {0, 0}, {41, 0}} << O::NoRatio << 44 << 0.0
                                   << 0 << 1.0;
    QTest::newRow("all weights 0, no draws") << Tallies{{0, 0}, {0, 0}} << O::NoDraws << 0 << 0.0 << 0 << 1.0;
    QTest::newRow("one class holds every cell") << Tallies{{5, 16}, {0, 0}} << O::NoRatio << 5 << 0.0 << 0 << 1.0;
    QTest::newRow("no classes") << Tallies{} << O::NoDraws << 0 << 0.0 << 0 << 1.0;
    // Weights that do not add up to 16 are taken as a ratio: 1:1 over 20 draws, 8/10 + 8/10.
    QTest::newRow("weights as a ratio") << Tallies{{14, 1}, {6, 1}} << O::Tested << 20 << 3.2 << 1
                                        << std::erfc(std::sqrt(1.6));
    QTest::newRow("hit on a class without cells") << Tallies{{8, 12}, {0, 4}, {1, 0}} << O::Tested << 9 << inf << 1
                                                  << 0.0;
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
    if (std::isinf(chiSquare))
        QVERIFY(std::isinf(test.chiSquare));
    else
        QVERIFY2(std::abs(test.chiSquare - chiSquare) < 1e-9, qPrintable(QString::number(test.chiSquare, 'g', 12)));
    QVERIFY2(std::abs(test.pValue - p) < 1e-9, qPrintable(QString::number(test.pValue, 'g', 12)));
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
    QTest::newRow("9:3:3:1: the visible bars") << 1 << false << twenty << O::Tested << 20 << twentyChiSquare << 3;
    QTest::newRow("9:3:3:1 then Clear: the fifth bar holds no cells")
        << 1 << true << twenty << O::Tested << 20 << twentyChiSquare << 3;
    // Hits 5, 0, 1 against 4.5, 1.125, 0.375: 0.25/4.5 + 1.125 + 0.390625/0.375.
    QTest::newRow("(9+3):3:1: a class without hits") << 4 << false << QList<int>{0, 0, 0, 0, 0, 15} << O::Tested << 6
                                                     << 2.2222222222222222 << 2;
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

    sim::Chart chart(3720);
    chart.reset();
    if (cross >= 0)
        chart.chooseCross(cross);
    if (clear)
        chart.reset();
    chart.startRun();
    for (int cell : cells)
        chart.take(cell);
    const sim::RatioTest test = sim::testRatio(chart);
    QCOMPARE(test.outcome, outcome);
    QCOMPARE(test.draws, draws);
    QCOMPARE(test.degreesOfFreedom, degreesOfFreedom);
    QVERIFY2(std::abs(test.chiSquare - chiSquare) < 1e-9, qPrintable(QString::number(test.chiSquare, 'g', 12)));
}

void TestStatistics::pValueText_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("large, comma") << 0.5061 << Bulgarian << "p = 0,51";
    QTest::newRow("large, point") << 0.5061 << English << "p = 0.51";
    QTest::newRow("certain") << 1.0 << Bulgarian << "p = 1,00";
    QTest::newRow("just above 0.1") << 0.1004 << Bulgarian << "p = 0,10";
    QTest::newRow("below 0.1 takes three decimals") << 0.0734 << Bulgarian << "p = 0,073";
    QTest::newRow("table's 5 %") << 0.0500 << Bulgarian << "p = 0,050";
    QTest::newRow("small") << 0.0031 << Bulgarian << "p = 0,003";
    QTest::newRow("tiny") << 0.00002 << Bulgarian << "p < 0,001";
    QTest::newRow("tiny, point") << 0.00002 << English << "p < 0.001";
    QTest::newRow("zero") << 0.0 << Bulgarian << "p < 0,001";
    // Rounding must not carry p across 5 %: the number would contradict the verdict.
    QTest::newRow("just below 5 %") << 0.04996 << Bulgarian << "p = 0,04996";
    // chi-square 7.815 with 3 df lies just past the table's 7.8147.
    QTest::newRow("just below 5 %, closer") << 0.0499939 << Bulgarian << "p = 0,04999";
    QTest::newRow("just above 5 %") << 0.05004 << Bulgarian << "p = 0,050";
}

void TestStatistics::pValueText()
{
    QFETCH(double, p);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(sim::formatPValue(p, locale), expected);
}

void TestStatistics::sentence_data()
{
    QTest::addColumn<sim::RatioTest>("test");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    const QString within = QStringLiteral("Разликата от съотношението на решетката е в границите на случайността");
    const QString beyond = QStringLiteral(
        "Разликата от съотношението на решетката е твърде голяма, за да се дължи само на случайността");
    QTest::newRow("within chance") << tested(2.3149, 3, 0.5095) << Bulgarian
                                   << within + QStringLiteral(" (ниво на значимост 5%; χ² = 2,31; p = 0,51; 3 степени на свобода).");
    QTest::newRow("within chance, point") << tested(2.3149, 3, 0.5095) << English
                                          << within + QStringLiteral(" (ниво на значимост 5%; χ² = 2.31; p = 0.51; 3 степени на свобода).");
    QTest::newRow("beyond chance") << tested(14.2, 3, 0.00264) << Bulgarian
                                   << beyond + QStringLiteral(" (ниво на значимост 5%; χ² = 14,20; p = 0,003; 3 степени на свобода).");
    QTest::newRow("one degree of freedom") << tested(0.8, 1, 0.3711) << Bulgarian
                                           << within + QStringLiteral(" (ниво на значимост 5%; χ² = 0,80; p = 0,37; 1 степен на свобода).");
    QTest::newRow("four degrees of freedom") << tested(11.3, 4, 0.02339) << Bulgarian
                                             << beyond + QStringLiteral(" (ниво на значимост 5%; χ² = 11,30; p = 0,023; 4 степени на свобода).");
    QTest::newRow("exactly at 5 %") << tested(7.8147, 3, 0.05) << Bulgarian
                                    << within + QStringLiteral(" (ниво на значимост 5%; χ² = 7,81; p = 0,050; 3 степени на свобода).");
    QTest::newRow("a hit the grid rules out")
        << tested(std::numeric_limits<double>::infinity(), 2, 0.0) << Bulgarian
        << beyond + QStringLiteral(" (ниво на значимост 5%; χ² = ∞; p < 0,001; 2 степени на свобода).");
    QTest::newRow("no draws") << sim::RatioTest{} << Bulgarian
                              << QStringLiteral("Още няма тегления, затова няма и проверка на разликата от съотношението на решетката.");
    sim::RatioTest noRatio;
    noRatio.outcome = sim::RatioTest::Outcome::NoRatio;
    noRatio.draws = 44;
    QTest::newRow("no ratio") << noRatio << Bulgarian
                              << QStringLiteral("Без избрано кръстосване решетката не дава съотношение, затова попаденията не се проверяват.");
}

void TestStatistics::sentence()
{
    QFETCH(sim::RatioTest, test);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(sim::ratioTestSentence(test, locale), expected);
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
