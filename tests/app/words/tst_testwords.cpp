/*
 * Checks how testwords puts a chi-square ratio test into words. It covers formatPValue's decimals
 * near 5% and away from it, ratioTestSentence for each test outcome, and the verdict on either
 * side of the 5% point for one to four degrees of freedom. It also covers the switch from "too few
 * draws" to a verdict as each cross reaches the draws it needs. Some tests are built by hand
 * through tested(); others come from sim::chiSquaredUpperTail and sim::testRatio, so the wording
 * is checked against the simulation's own statistics.
 */
#include "words/testwords.h"

#include "simulation/chart.h"
#include "simulation/statistics.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using Tallies = std::vector<sim::ClassTally>;
// These declarations let QTest data columns and QFETCH carry the tallies, outcomes and test
// results.
Q_DECLARE_METATYPE(Tallies)
Q_DECLARE_METATYPE(sim::RatioTest::Outcome)
Q_DECLARE_METATYPE(sim::RatioTest)

namespace {

const QLocale Bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Builds a finished test from a given chi-square, degrees of freedom and p; draws is fixed at 100,
// which none of the expected sentences here contain.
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

class TestTestWords : public QObject {
    Q_OBJECT
private slots:
    void pValueText_data();
    void pValueText();
    void sentence_data();
    void sentence();
    void verdictAtFivePercent_data();
    void verdictAtFivePercent();
    void verdictOnlyWithEnoughDraws_data();
    void verdictOnlyWithEnoughDraws();
};

void TestTestWords::pValueText_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    // From 0.1 up, p has two decimals, so 0.5061 reads 0,51 and 0.1004 reads 0,10.
    QTest::newRow("large, comma") << 0.5061 << Bulgarian << "p = 0,51";
    QTest::newRow("large, point") << 0.5061 << English << "p = 0.51";
    QTest::newRow("certain") << 1.0 << Bulgarian << "p = 1,00";
    QTest::newRow("just above 0.1") << 0.1004 << Bulgarian << "p = 0,10";
    // Below 0.1 it takes three decimals, and below 0.001, zero included, only the bound is
    // written.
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
    // At or just above 5%, rounding to 0,050 stays on the same side, so three decimals are enough.
    QTest::newRow("just above 5 %") << 0.05004 << Bulgarian << "p = 0,050";
}

void TestTestWords::pValueText()
{
    QFETCH(double, p);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(testwords::formatPValue(p, locale), expected);
}

void TestTestWords::sentence_data()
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
    // Each sentence is one of the fixed openings plus the numbers: chi-square with two decimals, p
    // from formatPValue, and the degrees of freedom.
    QTest::newRow("within chance") << tested(2.3149, 3, 0.5095) << Bulgarian
                                   << within + QStringLiteral("χ² = 2,31; p = 0,51; 3 степени на свобода).");
    QTest::newRow("within chance, point") << tested(2.3149, 3, 0.5095) << English
                                          << within + QStringLiteral("χ² = 2.31; p = 0.51; 3 степени на свобода).");
    // Only a significant result gets the closing lines saying that, with every cell drawn at equal
    // chance, this is one of the rare cases.
    QTest::newRow("beyond chance") << tested(14.2, 3, 0.00264) << Bulgarian
                                   << beyond + QStringLiteral("χ² = 14,20; p = 0,003; 3 степени на свобода).") + rare;
    // One degree of freedom takes the singular "степен".
    QTest::newRow("one degree of freedom") << tested(0.8, 1, 0.3711) << Bulgarian
                                           << within + QStringLiteral("χ² = 0,80; p = 0,37; 1 степен на свобода).");
    QTest::newRow("four degrees of freedom") << tested(11.3, 4, 0.02339) << Bulgarian
                                             << beyond + QStringLiteral("χ² = 11,30; p = 0,023; 4 степени на свобода).") + rare;
    // A p of exactly 0.05 counts as within chance: significance needs p strictly below 5%.
    QTest::newRow("exactly at 5 %") << tested(7.8147, 3, 0.05) << Bulgarian
                                    << within + QStringLiteral("χ² = 7,81; p = 0,050; 3 степени на свобода).");
    // An infinite chi-square with p 0 gets its own sentence, which writes "∞" and the bound for
    // tiny p.
    QTest::newRow("a hit the grid rules out")
        << tested(std::numeric_limits<double>::infinity(), 2, 0.0) << Bulgarian
        << QStringLiteral("Попадение в клас без клетки в решетката не може да се обясни с нейното съотношение "
                          "(χ² = ∞; p < 0,001; 2 степени на свобода).");
    // A default-built test gets the sentence for no draws at all.
    QTest::newRow("no draws") << sim::RatioTest{} << Bulgarian
                              << QStringLiteral("Още няма тегления, затова няма и проверка на разликата от съотношението на решетката.");
    sim::RatioTest noRatio;
    noRatio.outcome = sim::RatioTest::Outcome::NoRatio;
    noRatio.draws = 44;
    // The chi-square and p of a test with too few draws stay out of its sentence; only
    // drawsNeeded, here 80, is named.
    sim::RatioTest tooFew = tested(15.0, 3, 0.0018);
    tooFew.outcome = sim::RatioTest::Outcome::TooFewDraws;
    tooFew.draws = 1;
    tooFew.drawsNeeded = 80;
    QTest::newRow("too few draws") << tooFew << Bulgarian
                                   << QStringLiteral("Тегленията са още твърде малко, за да се провери разликата от "
                                                     "съотношението на решетката: проверката с χ² е вярна, когато всеки "
                                                     "клас очаква поне 5 попадения, а за този вариант това са поне 80 "
                                                     "тегления.");
    // With no cross there is no ratio, and the sentence does not mention the draws, 44 here.
    QTest::newRow("no ratio") << noRatio << Bulgarian
                              << QStringLiteral("Без избран вариант решетката не дава съотношение, затова попаденията не се проверяват.");
}

void TestTestWords::sentence()
{
    QFETCH(sim::RatioTest, test);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(testwords::ratioTestSentence(test, locale), expected);
}

// Just either side of the 5 % point of each number of degrees of freedom that a cross
// gives: the verdict follows p, and the sentence never claims more than the test shows.
void TestTestWords::verdictAtFivePercent_data()
{
    QTest::addColumn<int>("degreesOfFreedom");
    QTest::addColumn<double>("chiSquare");
    QTest::addColumn<bool>("significant");

    // The chi-square distribution's 95th percentiles.
    const double points[] = {3.841459, 5.991465, 7.814728, 9.487729};
    // Each point is scaled by 0.999 and 1.001; for 3 df that gives 7.807 and 7.823, on either side
    // of 7.8147.
    for (int df = 1; df <= 4; ++df) {
        QTest::addRow("%d df, just below", df) << df << points[df - 1] * 0.999 << false;
        QTest::addRow("%d df, just above", df) << df << points[df - 1] * 1.001 << true;
    }
}

void TestTestWords::verdictAtFivePercent()
{
    QFETCH(int, degreesOfFreedom);
    QFETCH(double, chiSquare);
    QFETCH(bool, significant);

    // p comes from the real upper tail, so each row checks the distribution function and the
    // wording at the same boundary.
    const double p = sim::chiSquaredUpperTail(chiSquare, degreesOfFreedom);
    // The strict comparison matches the sentence rows, where p = 0.05 counts as within chance.
    QCOMPARE(p < 0.05, significant);
    const QString sentence = testwords::ratioTestSentence(tested(chiSquare, degreesOfFreedom, p), Bulgarian);

    // Each of the two openings, and the line about rare cases, must appear exactly when the
    // verdict calls for it.
    QCOMPARE(sentence.contains(QStringLiteral("може да се обясни със случайността")), !significant);
    QCOMPARE(sentence.contains(QStringLiteral("не е статистически значима")), !significant);
    QCOMPARE(sentence.contains(QStringLiteral("в по-малко от 5 от всеки 100 опита")), significant);
    QCOMPARE(sentence.contains(QStringLiteral("един от тези редки случаи")), significant);
    // A test proves neither the ratio nor its failure, and a fair draw is never to blame.
    for (const char *claim : {"доказ", "потвърж", "в границите", "твърде голяма", "не се дължи"})
        QVERIFY2(!sentence.contains(QString::fromUtf8(claim)), claim);
    // The p it shows lies on the same side of 5 % as the verdict.
    const QString shown = testwords::formatPValue(p, Bulgarian);
    // The shown p must appear in the sentence; near 5% formatPValue adds decimals so that the
    // number stays on the verdict's side.
    QVERIFY2(sentence.contains(shown), qPrintable(sentence));
}

// Each cross's draws just short of and just at the point where its rarest class expects
// 5 hits: 80 for every cross with a class of one cell, 27 for 9:3:(3+1), whose rarest
// holds three. Below it no verdict, only how many draws it needs; from it on, a verdict.
void TestTestWords::verdictOnlyWithEnoughDraws_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("verdict");
    // 16 cells × 5 expected hits, divided by the rarest class's cells: 80 for one cell, and 80 / 3
    // = 26.67, rounded up to 27, for three.
    const int needed[] = {80, 80, 80, 27, 80};
    for (int cross = 0; cross < int(sim::CrossTable.size()); ++cross) {
        const std::string_view caption = sim::CrossTable[std::size_t(cross)].caption;
        // The caption names the rows; it is a string_view and need not end in a null, so it is
        // copied with its length into a byte array before %s reads it.
        const QByteArray name(caption.data(), qsizetype(caption.size()));
        QTest::addRow("%s, one draw", name.constData()) << cross << 1 << false;
        QTest::addRow("%s, %d draws", name.constData(), needed[cross] - 1) << cross << needed[cross] - 1 << false;
        QTest::addRow("%s, %d draws", name.constData(), needed[cross]) << cross << needed[cross] << true;
    }
}

void TestTestWords::verdictOnlyWithEnoughDraws()
{
    QFETCH(int, cross);
    QFETCH(int, draws);
    QFETCH(bool, verdict);
    const sim::Cross &row = sim::CrossTable[std::size_t(cross)];
    // Every draw in the first class: a verdict, when there is one, is "significant".
    Tallies classes;
    // Only bars the cross shows become classes, each weighted by its cells; the first visible one
    // gets every draw and the rest get none.
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        if (!row.barHidden[std::size_t(bar)])
            classes.push_back({classes.empty() ? draws : 0, int(row.weights[std::size_t(bar)])});
    }
    const sim::RatioTest test = sim::testRatio(classes);
    // Below the needed draws the outcome must be TooFewDraws and from that point on Tested; no
    // other outcome may appear.
    QCOMPARE(test.outcome == sim::RatioTest::Outcome::Tested, verdict);
    QCOMPARE(test.outcome == sim::RatioTest::Outcome::TooFewDraws, !verdict);
    const QString sentence = testwords::ratioTestSentence(test, Bulgarian);
    QCOMPARE(sentence.contains(QStringLiteral("твърде малко")), !verdict);
    QCOMPARE(sentence.contains(QStringLiteral("статистически значима")), verdict);
    if (!verdict) {
        // With one draw the sentence must name the test's own drawsNeeded. One short of the point,
        // draws + 1 equals the needed count, which checks the figure without relying on
        // drawsNeeded.
        const long long needed = draws == 1 ? test.drawsNeeded : draws + 1;
        QVERIFY2(sentence.contains(QStringLiteral("поне %1 тегления").arg(needed)), qPrintable(sentence));
    }
}

QTEST_GUILESS_MAIN(TestTestWords)
#include "tst_testwords.moc"
