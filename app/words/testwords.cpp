/*
 * Turns a sim::RatioTest into a Bulgarian sentence, one per outcome. For a tested run the sentence
 * also carries chi-square, p and the degrees of freedom. The p value gets as many decimals as it
 * needs to stay on its true side of the significance level, so the written number always agrees
 * with the verdict.
 */
#include "words/testwords.h"

#include "simulation/percentages.h"

#include <cmath>

namespace testwords {

using sim::formatCount;
using sim::formatDecimal;
using sim::RatioTest;
using sim::SignificanceLevel;

QString formatChiSquare(double chiSquare, const QLocale &locale)
{
    // An infinite chi-square, which a hit in a class with no grid cells produces, is printed as ∞.
    return std::isinf(chiSquare) ? QStringLiteral("∞") : formatDecimal(chiSquare, 2, locale);
}

QString formatPValue(double p, const QLocale &locale)
{
    // Below 0.001 only the bound is shown: "p < 0,001" in a locale with a decimal comma.
    if (p < 0.001)
        return QStringLiteral("p < %1").arg(formatDecimal(0.001, 3, locale));
    // Example: p = 0.04996 starts at 3 decimals and rounds to 0.050, which is at or above 0.05
    // while p is below. At 4 decimals it is 0.0500, still above. At 5 decimals it is 0.04996,
    // below 0.05, so the loop stops there.
    int decimals = p >= 0.1 ? 2 : 3;
    // More digits until the rounded number lies on the same side of 5% as p.
    while (decimals < 8) {
        const double shown = std::round(p * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
        if ((shown >= SignificanceLevel) == (p >= SignificanceLevel))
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
            .arg(formatCount(sim::MinExpected), formatCount(test.drawsNeeded));
    case RatioTest::Outcome::Tested:
        break;
    }
    const QString chiSquare = formatChiSquare(test.chiSquare, locale);
    // Bulgarian uses "степен" for exactly one degree of freedom and "степени" for any other
    // number.
    const QString freedom = test.degreesOfFreedom == 1
        ? QStringLiteral("%1 степен на свобода").arg(formatCount(test.degreesOfFreedom))
        : QStringLiteral("%1 степени на свобода").arg(formatCount(test.degreesOfFreedom));
    const QString numbers = QStringLiteral("χ² = %1; %2; %3").arg(chiSquare, formatPValue(test.pValue, locale), freedom);
    // The level as a whole per cent, so 0.05 gives "5%".
    const QString level = formatCount(qRound(SignificanceLevel * 100)) + QLatin1Char('%');
    // A test that does not reject shows only that chance can explain the difference, and
    // one that does cannot blame the draws, which are fair: a pupil is told both plainly.
    if (test.withinChance(SignificanceLevel)) {
        return QStringLiteral("Разликата от съотношението на решетката може да се обясни със случайността "
                              "(не е статистически значима при ниво на значимост %1; %2).")
            .arg(level, numbers);
    }
    // An infinite chi-square means a hit in a class the grid has no cells for, which chance under
    // the grid cannot produce. It therefore gets its own sentence instead of the rare-chance one.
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
        .arg(formatCount(qRound(SignificanceLevel * 100)), level, numbers);
}

} // namespace testwords
