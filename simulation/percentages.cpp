/*
 * Turns bar heights into per-cent shares and writes numbers with Latin digits and the locale's
 * decimal mark.
 */
#include "simulation/percentages.h"

namespace sim {

std::array<float, ClassCount> shares(const std::array<float, ClassCount> &heights)
{
    float total = 0.0f;
    for (float h : heights)
        total += h;
    std::array<float, ClassCount> result{};
    for (int i = 0; i < ClassCount; ++i) {
        // With heights 9, 3, 3 and 1 the total is 16, and the first share is 900 / 16 = 56.25.
        const float scaled = heights[i] * 100.0f;
        result[i] = scaled / total;
    }
    return result;
}

QString formatDecimal(double value, int decimals, const QLocale &locale)
{
    // The C locale always gives Latin digits and no grouping, so only the point needs swapping.
    QString text = QLocale::c().toString(value, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text.replace(point, 1, locale.decimalPoint());
    return text;
}

QString formatCount(long long value)
{
    return QString::number(value);
}

QString shareCaption(double percent, const QLocale &locale)
{
    return formatDecimal(percent, 2, locale) + QLatin1Char('%');
}

} // namespace sim
