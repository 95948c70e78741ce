#include "chartdescription.h"

#include "gridtext.h"
#include "percentages.h"
#include "statistics.h"

#include <QStringList>

namespace chartdescription {

namespace {

// The class's name, or its number where it has none.
QString classLabel(const sim::Chart &chart, int bar)
{
    const QString name = chart.cross() < 0
        ? QString()
        : content::gridClassName(sim::CrossTable[std::size_t(chart.cross())].pictureStore, bar);
    return name.isEmpty() ? QString::number(bar + 1) : name;
}

} // namespace

QString barName(const sim::Chart &chart, int bar)
{
    return QStringLiteral("Фенотипен клас %1").arg(classLabel(chart, bar));
}

QString barDetails(const sim::Chart &chart, int bar, const QLocale &locale)
{
    QStringList lines{barName(chart, bar)};
    lines << QStringLiteral("%1 от %2 тегления").arg(locale.toString(chart.hits(bar)), locale.toString(chart.DrawCount()));
    if (const std::optional<float> share = shownShare(chart, bar))
        lines << QStringLiteral("Дял на стълба: %1 %").arg(locale.toString(double(*share), 'f', 2));
    if (chart.hasClass(bar)) {
        lines << QStringLiteral("По решетката: %1/16 = %2 %")
                     .arg(locale.toString(chart.ClassWeights()[std::size_t(bar)]),
                          locale.toString(chart.expectedShare(bar) * 100, 'f', 2));
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<float> shownShare(const sim::Chart &chart, int bar)
{
    if (chart.DrawCount() == 0)
        return std::nullopt;
    return chart.captionShare(bar);
}

QString shownCaption(const sim::Chart &chart, int bar, const QLocale &locale)
{
    const std::optional<float> share = shownShare(chart, bar);
    return share ? sim::shareCaption(*share, locale) : QString();
}

QString runSummary(const sim::Chart &chart, const QLocale &locale)
{
    const int finished = chart.finishedClass();
    if (finished < 0)
        return {};
    return QStringLiteral("Опитът приключи след %1 тегления: стълбът на клас %2 стигна до върха с %3 попадения.")
        .arg(locale.toString(chart.DrawCount()), classLabel(chart, finished), locale.toString(chart.hits(finished)))
           + QLatin1Char(' ') + sim::ratioTestSentence(sim::testRatio(chart), locale);
}

} // namespace chartdescription
