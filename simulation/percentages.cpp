#include "percentages.h"

namespace sim {

std::array<float, ClassCount> shares(const std::array<float, ClassCount> &heights)
{
    float total = 0.0f;
    for (float h : heights)
        total += h;
    std::array<float, ClassCount> result{};
    for (int i = 0; i < ClassCount; ++i) {
        const float scaled = heights[i] * 100.0f;
        result[i] = scaled / total;
    }
    return result;
}

QString shareCaption(double percent, const QLocale &locale)
{
    return locale.toString(percent, 'f', 2) + QLatin1Char('%');
}

} // namespace sim
