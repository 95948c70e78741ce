#include "simulation/statistics.h"

#include "simulation/chart.h"
#include "simulation/percentages.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sim {

namespace {

constexpr double Level = 0.05;

} // namespace

RatioTest testRatio(std::span<const ClassTally> classes)
{
    RatioTest test;
    int totalWeight = 0;
    int expectedClasses = 0;
    int rarest = std::numeric_limits<int>::max(); // the fewest cells of a class that has any
    for (const ClassTally &c : classes) {
        test.draws += c.hits;
        totalWeight += c.weight;
        expectedClasses += c.weight > 0;
        if (c.weight > 0)
            rarest = std::min(rarest, c.weight);
    }
    if (test.draws == 0) {
        test.outcome = RatioTest::Outcome::NoDraws;
        return test;
    }
    if (expectedClasses < 2) {
        test.outcome = RatioTest::Outcome::NoRatio;
        return test;
    }

    test.outcome = RatioTest::Outcome::Tested;
    test.degreesOfFreedom = expectedClasses - 1;
    // draws * rarest / total >= MinExpected, in whole numbers.
    test.drawsNeeded = (static_cast<long long>(MinExpected) * totalWeight + rarest - 1) / rarest;
    bool impossibleHit = false;
    for (const ClassTally &c : classes) {
        if (c.weight == 0) {
            // The grid gives this class no cell: any hit at all rules the ratio out.
            if (c.hits > 0) {
                test.chiSquare = std::numeric_limits<double>::infinity();
                impossibleHit = true;
            }
            continue;
        }
        const double expected = double(test.draws) * c.weight / totalWeight;
        const double difference = c.hits - expected;
        test.chiSquare += difference * difference / expected;
    }
    test.pValue = chiSquaredUpperTail(test.chiSquare, test.degreesOfFreedom);
    // A hit that the grid rules out needs no distribution to be judged.
    if (test.draws < test.drawsNeeded && !impossibleHit)
        test.outcome = RatioTest::Outcome::TooFewDraws;
    return test;
}

RatioTest testRatio(const Chart &chart)
{
    std::vector<ClassTally> classes;
    for (int bar = 0; bar < ClassCount; ++bar) {
        if (chart.visible(bar))
            classes.push_back({chart.hits(bar), chart.hasClass(bar) ? int(chart.weights()[std::size_t(bar)]) : 0});
    }
    return testRatio(classes);
}

double chiSquaredUpperTail(double chiSquare, int degreesOfFreedom)
{
    if (!(chiSquare > 0))
        return 1.0;
    if (std::isinf(chiSquare))
        return 0.0;
    const boost::math::chi_squared_distribution<double> distribution(degreesOfFreedom);
    return boost::math::cdf(boost::math::complement(distribution, chiSquare));
}

QString formatChiSquare(double chiSquare, const QLocale &locale)
{
    return std::isinf(chiSquare) ? QStringLiteral("∞") : formatDecimal(chiSquare, 2, locale);
}

QString formatPValue(double p, const QLocale &locale)
{
    if (p < 0.001)
        return QStringLiteral("p < %1").arg(formatDecimal(0.001, 3, locale));
    int decimals = p >= 0.1 ? 2 : 3;
    // More digits until the rounded number lies on the same side of 5% as p.
    while (decimals < 8) {
        const double shown = std::round(p * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
        if ((shown >= Level) == (p >= Level))
            break;
        ++decimals;
    }
    return QStringLiteral("p = %1").arg(formatDecimal(p, decimals, locale));
}

QString ratioTestSentence(const RatioTest &test, const QLocale &locale)
{
    switch (test.outcome) {
    case RatioTest::Outcome::NoDraws:
        return QStringLiteral("Още няма тегления, затова няма и проверка на разликата от съотношението на решетката.");
    case RatioTest::Outcome::NoRatio:
        return QStringLiteral("Без избран вариант решетката не дава съотношение, затова попаденията не се проверяват.");
    case RatioTest::Outcome::TooFewDraws:
        return QStringLiteral("Тегленията са още твърде малко, за да се провери разликата от съотношението на решетката: "
                              "проверката с χ² е вярна, когато всеки клас очаква поне %1 попадения, а за този вариант "
                              "това са поне %2 тегления.")
            .arg(formatCount(MinExpected), formatCount(test.drawsNeeded));
    case RatioTest::Outcome::Tested:
        break;
    }
    const QString chiSquare = formatChiSquare(test.chiSquare, locale);
    const QString freedom = test.degreesOfFreedom == 1
        ? QStringLiteral("%1 степен на свобода").arg(formatCount(test.degreesOfFreedom))
        : QStringLiteral("%1 степени на свобода").arg(formatCount(test.degreesOfFreedom));
    const QString numbers = QStringLiteral("χ² = %1; %2; %3").arg(chiSquare, formatPValue(test.pValue, locale), freedom);
    const QString level = formatCount(qRound(Level * 100)) + QLatin1Char('%');
    // A test that does not reject shows only that chance can explain the difference, and
    // one that does cannot blame the draws, which are fair: a pupil is told both plainly.
    if (test.withinChance(Level)) {
        return QStringLiteral("Разликата от съотношението на решетката може да се обясни със случайността "
                              "(не е статистически значима при ниво на значимост %1; %2).")
            .arg(level, numbers);
    }
    if (std::isinf(test.chiSquare)) {
        return QStringLiteral("Попадение в клас без клетки в решетката не може да се обясни с нейното "
                              "съотношение (%1).")
            .arg(numbers);
    }
    return QStringLiteral("Само от случайност разлика, поне толкова голяма, се получава средно в по-малко от %1 от "
                          "всеки 100 опита (разликата е статистически значима при ниво на значимост %2; %3). Тук всяка "
                          "клетка се тегли с еднаква вероятност, т.е. решетката е вярна, така че този опит е един от "
                          "тези редки случаи. В истински опит такъв резултат би ни накарал да се усъмним в "
                          "съотношението.")
        .arg(formatCount(qRound(Level * 100)), level, numbers);
}

} // namespace sim
