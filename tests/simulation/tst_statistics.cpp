#include "simulation/statistics.h"

#include "simulation/chart.h"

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
    void verdictAtFivePercent_data();
    void verdictAtFivePercent();
    void verdictOnlyWithEnoughDraws_data();
    void verdictOnlyWithEnoughDraws();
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
    // The rarest class expects 4 hits, under 5: the numbers, but no verdict.
    QTest::newRow("(9+3):3:1") << Tallies{{50, 12}, {8, 3}, {6, 1}} << O::TooFewDraws << 64 << 29.0 / 12 << 2
                               << std::exp(-29.0 / 24);
    // 1:4:6:4:1, 160 draws, expected 10, 40, 60, 40, 10; the missed class adds its
    // whole expectation: 10 + 16/40 + 0 + 36/40 + 0 = 11.3; with 4 df p = e^(-x/2) (1 + x/2).
    QTest::newRow("a class without hits") << Tallies{{0, 1}, {44, 4}, {60, 6}, {46, 4}, {10, 1}} << O::Tested << 160
                                          << 11.3 << 4 << std::exp(-5.65) * 6.65;
    QTest::newRow("exactly the grid's ratio") << Tallies{{90, 9}, {30, 3}, {30, 3}, {10, 1}} << O::Tested << 160
                                              << 0.0 << 3 << 1.0;
    // A single draw is no test: expected 9/16, 3/16, 3/16, 1/16.
    QTest::newRow("one draw") << Tallies{{0, 9}, {0, 3}, {0, 3}, {1, 1}} << O::TooFewDraws << 1 << 15.0 << 3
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
    // Twenty draws are too few for a verdict (aabb expects 1.25), but the numbers stand.
    QTest::newRow("9:3:3:1: the visible bars") << 1 << false << twenty << O::TooFewDraws << 20 << twentyChiSquare << 3;
    QTest::newRow("9:3:3:1 then Clear: the fifth bar holds no cells")
        << 1 << true << twenty << O::TooFewDraws << 20 << twentyChiSquare << 3;
    // Hits 5, 0, 1 against 4.5, 1.125, 0.375: 0.25/4.5 + 1.125 + 0.390625/0.375.
    QTest::newRow("(9+3):3:1: a class without hits") << 4 << false << QList<int>{0, 0, 0, 0, 0, 15} << O::TooFewDraws << 6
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

    const QString within = QStringLiteral(
        "Разликата от съотношението на решетката може да се обясни със случайността (не е статистически значима при "
        "ниво на значимост 5%; ");
    const QString beyond = QStringLiteral(
        "Само от случайност разлика, поне толкова голяма, се получава средно в по-малко от 5 от всеки 100 опита "
        "(разликата е статистически значима при ниво на значимост 5%; ");
    const QString rare = QStringLiteral(" Тук всяка клетка се тегли с еднаква вероятност, т.е. решетката е вярна, така "
                                        "че този опит е един от тези редки случаи. В истински опит такъв резултат би "
                                        "ни накарал да се усъмним в съотношението.");
    QTest::newRow("within chance") << tested(2.3149, 3, 0.5095) << Bulgarian
                                   << within + QStringLiteral("χ² = 2,31; p = 0,51; 3 степени на свобода).");
    QTest::newRow("within chance, point") << tested(2.3149, 3, 0.5095) << English
                                          << within + QStringLiteral("χ² = 2.31; p = 0.51; 3 степени на свобода).");
    QTest::newRow("beyond chance") << tested(14.2, 3, 0.00264) << Bulgarian
                                   << beyond + QStringLiteral("χ² = 14,20; p = 0,003; 3 степени на свобода).") + rare;
    QTest::newRow("one degree of freedom") << tested(0.8, 1, 0.3711) << Bulgarian
                                           << within + QStringLiteral("χ² = 0,80; p = 0,37; 1 степен на свобода).");
    QTest::newRow("four degrees of freedom") << tested(11.3, 4, 0.02339) << Bulgarian
                                             << beyond + QStringLiteral("χ² = 11,30; p = 0,023; 4 степени на свобода).") + rare;
    QTest::newRow("exactly at 5 %") << tested(7.8147, 3, 0.05) << Bulgarian
                                    << within + QStringLiteral("χ² = 7,81; p = 0,050; 3 степени на свобода).");
    QTest::newRow("a hit the grid rules out")
        << tested(std::numeric_limits<double>::infinity(), 2, 0.0) << Bulgarian
        << QStringLiteral("Попадение в клас без клетки в решетката не може да се обясни с нейното съотношение "
                          "(χ² = ∞; p < 0,001; 2 степени на свобода).");
    QTest::newRow("no draws") << sim::RatioTest{} << Bulgarian
                              << QStringLiteral("Още няма тегления, затова няма и проверка на разликата от съотношението на решетката.");
    sim::RatioTest noRatio;
    noRatio.outcome = sim::RatioTest::Outcome::NoRatio;
    noRatio.draws = 44;
    sim::RatioTest tooFew = tested(15.0, 3, 0.0018);
    tooFew.outcome = sim::RatioTest::Outcome::TooFewDraws;
    tooFew.draws = 1;
    tooFew.drawsNeeded = 80;
    QTest::newRow("too few draws") << tooFew << Bulgarian
                                   << QStringLiteral("Тегленията са още твърде малко, за да се провери разликата от "
                                                     "съотношението на решетката: проверката с χ² е вярна, когато всеки "
                                                     "клас очаква поне 5 попадения, а за този вариант това са поне 80 "
                                                     "тегления.");
    QTest::newRow("no ratio") << noRatio << Bulgarian
                              << QStringLiteral("Без избран вариант решетката не дава съотношение, затова попаденията не се проверяват.");
}

void TestStatistics::sentence()
{
    QFETCH(sim::RatioTest, test);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(sim::ratioTestSentence(test, locale), expected);
}

// Just either side of the 5 % point of each number of degrees of freedom that a cross
// gives: the verdict follows p, and the sentence never claims more than the test shows.
void TestStatistics::verdictAtFivePercent_data()
{
    QTest::addColumn<int>("degreesOfFreedom");
    QTest::addColumn<double>("chiSquare");
    QTest::addColumn<bool>("significant");

    // The chi-square distribution's 95th percentiles.
    const double points[] = {3.841459, 5.991465, 7.814728, 9.487729};
    for (int df = 1; df <= 4; ++df) {
        QTest::addRow("%d df, just below", df) << df << points[df - 1] * 0.999 << false;
        QTest::addRow("%d df, just above", df) << df << points[df - 1] * 1.001 << true;
    }
}

void TestStatistics::verdictAtFivePercent()
{
    QFETCH(int, degreesOfFreedom);
    QFETCH(double, chiSquare);
    QFETCH(bool, significant);

    const double p = sim::chiSquaredUpperTail(chiSquare, degreesOfFreedom);
    QCOMPARE(p < 0.05, significant);
    const QString sentence = sim::ratioTestSentence(tested(chiSquare, degreesOfFreedom, p), Bulgarian);

    QCOMPARE(sentence.contains(QStringLiteral("може да се обясни със случайността")), !significant);
    QCOMPARE(sentence.contains(QStringLiteral("не е статистически значима")), !significant);
    QCOMPARE(sentence.contains(QStringLiteral("в по-малко от 5 от всеки 100 опита")), significant);
    QCOMPARE(sentence.contains(QStringLiteral("един от тези редки случаи")), significant);
    // A test proves neither the ratio nor its failure, and a fair draw is never to blame.
    for (const char *claim : {"доказ", "потвърж", "в границите", "твърде голяма", "не се дължи"})
        QVERIFY2(!sentence.contains(QString::fromUtf8(claim)), claim);
    // The p it shows lies on the same side of 5 % as the verdict.
    const QString shown = sim::formatPValue(p, Bulgarian);
    QVERIFY2(sentence.contains(shown), qPrintable(sentence));
}

// Each cross's draws just short of and just at the point where its rarest class expects
// 5 hits: 80 for every cross with a class of one cell, 27 for 9:3:(3+1), whose rarest
// holds three. Below it no verdict, only how many draws it needs; from it on, a verdict.
void TestStatistics::verdictOnlyWithEnoughDraws_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("verdict");
    const int needed[] = {80, 80, 80, 27, 80};
    for (int cross = 0; cross < int(sim::CrossTable.size()); ++cross) {
        const std::string_view caption = sim::CrossTable[std::size_t(cross)].caption;
        const QByteArray name(caption.data(), qsizetype(caption.size()));
        QTest::addRow("%s, one draw", name.constData()) << cross << 1 << false;
        QTest::addRow("%s, %d draws", name.constData(), needed[cross] - 1) << cross << needed[cross] - 1 << false;
        QTest::addRow("%s, %d draws", name.constData(), needed[cross]) << cross << needed[cross] << true;
    }
}

void TestStatistics::verdictOnlyWithEnoughDraws()
{
    QFETCH(int, cross);
    QFETCH(int, draws);
    QFETCH(bool, verdict);
    const sim::Cross &row = sim::CrossTable[std::size_t(cross)];
    // Every draw in the first class: a verdict, when there is one, is "significant".
    Tallies classes;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        if (!row.barHidden[std::size_t(bar)])
            classes.push_back({classes.empty() ? draws : 0, int(row.weights[std::size_t(bar)])});
    }
    const sim::RatioTest test = sim::testRatio(classes);
    QCOMPARE(test.outcome == sim::RatioTest::Outcome::Tested, verdict);
    QCOMPARE(test.outcome == sim::RatioTest::Outcome::TooFewDraws, !verdict);
    const QString sentence = sim::ratioTestSentence(test, Bulgarian);
    QCOMPARE(sentence.contains(QStringLiteral("твърде малко")), !verdict);
    QCOMPARE(sentence.contains(QStringLiteral("статистически значима")), verdict);
    if (!verdict) {
        const long long needed = draws == 1 ? test.drawsNeeded : draws + 1;
        QVERIFY2(sentence.contains(QStringLiteral("поне %1 тегления").arg(needed)), qPrintable(sentence));
    }
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
