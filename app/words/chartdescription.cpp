/*
 * Builds the Bulgarian text that describes the chart's bars and a finished run, from the chart's
 * counts, the chosen cross's grid and the ratio test. A class name comes from the grid picture
 * unless the cross hides the bar. Where no name is found, barName and runSummary number the bar
 * instead. The caption's share is given only once the run has a draw.
 */
#include "words/chartdescription.h"

#include "content/gridtext.h"
#include "simulation/percentages.h"
#include "simulation/statistics.h"
#include "words/bulgarian.h"
#include "words/testwords.h"

#include <QStringList>

namespace chartdescription {

namespace {

QString drawsText(int draws, const QLocale &locale)
{
    return bulgarianCount(draws, locale, QStringLiteral("теглене"), QStringLiteral("тегления"));
}

} // namespace

QString className(int cross, int bar)
{
    // A bar that the cross hides has no class name, so callers fall back to its number.
    if (sim::crossAt(cross).barHidden[std::size_t(bar)])
        return {};
    return content::gridClassName(sim::crossAt(cross).picture, bar);
}

QString className(const sim::Chart &chart, int bar)
{
    // A bar with no class in the chart gets an empty name without consulting the cross's table.
    if (!chart.hasClass(bar))
        return {};
    return className(chart.cross(), bar);
}

QString barName(const sim::Chart &chart, int bar)
{
    const QString name = className(chart, bar);
    // Bar 0 without a name reads "Стълб 1", because the shown number counts from 1.
    return name.isEmpty() ? QStringLiteral("Стълб %1").arg(bar + 1) : QStringLiteral("Фенотипен клас %1").arg(name);
}

QString barDetails(const sim::Chart &chart, int bar, const QLocale &locale)
{
    const int draws = chart.draws();
    // The number after "от" decides the noun: "1 от 1 теглене", "3 от 3 тегления".
    QStringList lines{barName(chart, bar),
                      QStringLiteral("Попадения: %1 от %2").arg(sim::formatCount(chart.hits(bar)), drawsText(draws, locale))};
    // Without a draw, hits / draws has no value, so the frequency line is left out.
    if (draws > 0) {
        lines << QStringLiteral("Наблюдавана честота: %1")
                     .arg(sim::shareCaption(chart.observedFrequency(bar) * 100, locale));
    }
    if (chart.hasClass(bar)) {
        const sim::Cross &cross = sim::crossAt(chart.cross());
        lines << QStringLiteral("По решетката: %1/%2 = %3")
                     .arg(sim::formatCount(sim::cellsOfClass(cross, bar)), sim::formatCount(cross.squareCells),
                          sim::shareCaption(chart.expectedShare(bar) * 100, locale));
    }
    // The caption is the bar's share of all the bars' heights, which a pupil would take for
    // the frequency: said plainly, with the frequency beside it.
    if (const QString caption = shownCaption(chart, bar, locale); !caption.isEmpty()) {
        lines << QStringLiteral("Надпис на стълба: %1 – делът на стълба от височината на всички стълбове, "
                                "а не наблюдаваната честота (%2)")
                     .arg(caption, sim::shareCaption(chart.observedFrequency(bar) * 100, locale));
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<float> shownShare(const sim::Chart &chart, int bar)
{
    // A reset leaves the last run's shares in place with zero draws, so the draw count alone
    // decides whether a share is shown.
    if (chart.draws() == 0)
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
    // A negative index means no bar has reached the top yet, so there is nothing to sum up.
    if (finished < 0)
        return {};
    const QString name = className(chart, finished);
    // True of both views: the window's bars rise to a top, the lesson view's run across.
    const QString bar = name.isEmpty() ? QStringLiteral("стълб %1").arg(finished + 1)
                                       : QStringLiteral("клас %1").arg(name);
    // With 40 draws and class A_B_ at 23 hits, this reads "Опитът приключи след 40 тегления: клас
    // A_B_ пръв събра 23 попадения." and is followed by the test sentence.
    return QStringLiteral("Опитът приключи след %1: %2 пръв събра %3.")
               .arg(drawsText(chart.draws(), locale), bar,
                    bulgarianCount(chart.hits(finished), locale, QStringLiteral("попадение"),
                                   QStringLiteral("попадения")))
           + QLatin1Char(' ') + testwords::ratioTestSentence(sim::testRatio(chart), locale);
}

} // namespace chartdescription
