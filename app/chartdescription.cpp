/*
 * Turns a sim::Chart into Bulgarian texts about its bars and its finished run: a bar's name, a
 * several-line description of its hits, caption and grid share, the caption shown for it, and a
 * sentence summing up the run. Each text names a class by its grid name when the chart has a cross
 * and otherwise by its number, and bulgarianCount() chooses the noun's form.
 */
#include "chartdescription.h"

#include "bulgarian.h"
#include "gridtext.h"
#include "percentages.h"
#include "statistics.h"

#include <QStringList>

namespace chartdescription {

namespace {

// The class's name, or its number where it has none.
QString classLabel(const sim::Chart &chart, int bar)
{
    // Without a cross (cross() < 0) there is no grid to ask, so the name is empty and the number
    // is used: bar 0 becomes "1".
    const QString name = chart.cross() < 0
        ? QString()
        : content::gridClassName(sim::CrossTable[std::size_t(chart.cross())].pictureStore, bar);
    return name.isEmpty() ? QString::number(bar + 1) : name;
}

QString drawsText(int draws, const QLocale &locale)
{
    return bulgarianCount(draws, locale, QStringLiteral("теглене"), QStringLiteral("тегления"));
}

} // namespace

QString barName(const sim::Chart &chart, int bar)
{
    return QStringLiteral("Фенотипен клас %1").arg(classLabel(chart, bar));
}

QString barDetails(const sim::Chart &chart, int bar, const QLocale &locale)
{
    const int draws = chart.DrawCount();
    QStringList lines{barName(chart, bar)};
    // The number after "от" decides the noun: "1 от 1 теглене", "3 от 3 тегления".
    QString hits = QStringLiteral("%1 от %2").arg(locale.toString(chart.hits(bar)), drawsText(draws, locale));
    // With no draws the share is left out. observedFrequency is a fraction, so 0.25 becomes a
    // caption of 25.
    if (draws > 0)
        hits += QStringLiteral(" (%1)").arg(sim::shareCaption(chart.observedFrequency(bar) * 100, locale));
    lines << hits;
    if (const QString caption = shownCaption(chart, bar, locale); !caption.isEmpty())
        lines << QStringLiteral("Дял на стълба: ") + caption;
    // Only bars with a class get the grid line: the class's weight out of sim::CellCount, with the
    // expected share as a percentage.
    if (chart.hasClass(bar)) {
        lines << QStringLiteral("По решетката: %1/%2 = %3")
                     .arg(locale.toString(chart.ClassWeights()[std::size_t(bar)]), locale.toString(sim::CellCount),
                          sim::shareCaption(chart.expectedShare(bar) * 100, locale));
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<float> shownShare(const sim::Chart &chart, int bar)
{
    // Before the first draw nothing is shown for any bar, so an empty chart has no captions.
    if (chart.DrawCount() == 0)
        return std::nullopt;
    return chart.captionShare(bar);
}

QString shownCaption(const sim::Chart &chart, int bar, const QLocale &locale)
{
    const std::optional<float> share = shownShare(chart, bar);
    // captionShare goes to shareCaption as it is, without the ×100 applied to the fractions in
    // barDetails.
    return share ? sim::shareCaption(*share, locale) : QString();
}

QString runSummary(const sim::Chart &chart, const QLocale &locale)
{
    const int finished = chart.finishedClass();
    // While no class has reached the top, finishedClass() is negative and there is nothing to
    // announce.
    if (finished < 0)
        return {};
    return QStringLiteral("Опитът приключи след %1: стълбът на класа %2 стигна до върха с %3.")
               .arg(drawsText(chart.DrawCount(), locale), classLabel(chart, finished),
                    bulgarianCount(chart.hits(finished), locale, QStringLiteral("попадение"),
                                   QStringLiteral("попадения")))
           + QLatin1Char(' ') + sim::ratioTestSentence(sim::testRatio(chart), locale);
}

} // namespace chartdescription
