/*
 * Supplies the lesson view's Bulgarian words. Pace names come from a table held in step with
 * sim::Paces, and cross titles join the cross's name with a fixed list of interactions. It also
 * gives a class's share of the grid as a fraction, a one-sentence summary of a pool of finished
 * runs, and what a screen reader hears of a cell of the square. Cell texts and class names are
 * read from the grid picture that the cross refers to, not worked out from genotypes.
 */
#include "words/lessonwords.h"

#include "content/gridimages.h"
#include "content/gridtext.h"
#include "simulation/crosstable.h"
#include "simulation/percentages.h"
#include "simulation/statistics.h"
#include "words/bulgarian.h"
#include "words/testwords.h"

#include <QStringList>

namespace lessonwords {

namespace {

// The text of a cell of the cross's grid picture, as the picture writes it.
QString cellText(int cross, int row, int column)
{
    return content::gridOf(sim::crossAt(cross).picture).text(row, column);
}

} // namespace

namespace {

// Each pace's words, in the order of sim::Paces: what a menu, a tip and a screen reader
// say, and what the result file's column of draws a second holds.
struct PaceWords {
    sim::Pace pace;
    // The menu's and screen reader's name for the pace.
    const char *name;
    // The entry for the result file's draws-a-second column, which is not always a number
    // ("веднага").
    const char *perSecond;
};
constexpr PaceWords PaceTable[] = {
    {sim::Pace::Normal, "10 тегления в секунда", "10"},
    {sim::Pace::Fast, "100 тегления в секунда", "100"},
    {sim::Pace::AtOnce, "веднага до края", "веднага"},
};
static_assert(std::size(PaceTable) == sim::Paces.size());
// wordsOf() indexes the table by the pace's value, so this check holds the table to sim::Paces in
// order and requires each pace's value to equal its position. A reordered or renumbered enum fails
// to build.
static_assert([] {
    for (std::size_t i = 0; i < sim::Paces.size(); ++i) {
        if (PaceTable[i].pace != sim::Paces[i] || std::size_t(sim::Paces[i]) != i)
            return false;
    }
    return true;
}());

const PaceWords &wordsOf(sim::Pace pace)
{
    // Direct indexing is sound only because of the compile-time checks above.
    return PaceTable[std::size_t(pace)];
}

} // namespace

QString paceName(sim::Pace pace)
{
    return QString::fromUtf8(wordsOf(pace).name);
}

QString paceInFile(sim::Pace pace)
{
    return QString::fromUtf8(wordsOf(pace).perSecond);
}

QString interaction(int cross)
{
    // In the order of the crosses (sim::crossAt).
    static const char *const names[] = {
        "кумулативна полимерия", "независимо унаследяване", "комплементарност",
        "комплементарност (рецесивна епистаза)", "доминантна епистаза",
        "монохибридно кръстосване, пълно доминиране", "непълно доминиране", "анализиращо кръстосване",
        "дихибридно кръстосване", "далтонизъм, майка носителка", "кодоминиране и множествен алелизъм",
        "комплементарни гени", "доминантно потискане (епистаза)", "некумулативна полимерия"};
    // A cross added to the crosses table without a name here fails to build.
    static_assert(std::size(names) == sim::CrossCount);
    return QString::fromUtf8(names[std::size_t(cross)]);
}

QString crossTitle(int cross)
{
    return sim::crossName(cross) + QStringLiteral(" – ") + interaction(cross);
}

QString crossHeading(int cross)
{
    // Any negative index, not only −1, gives the prompt to choose a variant.
    if (cross < 0)
        return QStringLiteral("Изберете вариант");
    return crossTitle(cross);
}

QString drawsHeading(int draws)
{
    return QStringLiteral("Тегления: ") + sim::formatCount(draws);
}

QString paceHeading(sim::Pace pace)
{
    return QStringLiteral("Темпо: ") + paceName(pace);
}

QString gridFraction(const sim::Chart &chart, int bar)
{
    if (!chart.hasClass(bar))
        return {};
    const sim::Cross &cross = sim::crossAt(chart.cross());
    return QStringLiteral("%1/%2").arg(sim::formatCount(sim::cellsOfClass(cross, bar)),
                                       sim::formatCount(cross.squareCells));
}

QString poolSummary(const runlog::Pool &pool, const QLocale &locale)
{
    const long long draws = pool.draws();
    const auto &cross = sim::crossAt(pool.cross);
    QStringList classes;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        // Classes that the cross hides are left out of the sentence altogether.
        if (cross.barHidden[std::size_t(bar)])
            continue;
        // With no draws every frequency is 0 rather than a division by zero. With 300 draws and
        // 171 hits it is 100.0 * 171 / 300 = 57.0 per cent.
        const double frequency = draws > 0 ? 100.0 * pool.hits[std::size_t(bar)] / draws : 0.0;
        classes << QStringLiteral("%1 %2").arg(content::gridClassName(cross.picture, bar),
                                               sim::shareCaption(frequency, locale));
    }
    // The counts go through bulgarianCount, so one run reads "1 опит" and any other number
    // "опита". The verdict is the pool's own test, worded as for a single run.
    return QStringLiteral("Общо от завършените опити с този вариант: %1, %2; %3. %4")
        .arg(bulgarianCount(pool.runs, locale, QStringLiteral("опит"), QStringLiteral("опита")),
             bulgarianCount(draws, locale, QStringLiteral("теглене"), QStringLiteral("тегления")),
             classes.join(QStringLiteral(", ")), testwords::ratioTestSentence(pool.test(), locale));
}

QString cellName(int cross, int row, int column)
{
    const int picture = sim::crossAt(cross).picture;
    // The cell's class comes from the grid picture, so the name matches what the picture shows.
    const int cls = content::gridOf(picture).classOf(row, column);
    return QStringLiteral("%1, фенотипен клас %2").arg(cellText(cross, row, column),
                                                       content::gridClassName(picture, cls));
}

QString cellDescription(int cross, int row, int column, bool lastDrawn)
{
    // Column 0 of the row and row 0 of the column hold the headers, so these two cells are the
    // gametes that met in the cell.
    QString text = QStringLiteral("Гамети: %1 отляво и %2 отгоре.").arg(cellText(cross, row, 0), cellText(cross, 0, column));
    // A flag from the caller adds a sentence marking the cell as the latest draw.
    if (lastDrawn)
        text += QStringLiteral(" Последната изтеглена клетка.");
    return text;
}

} // namespace lessonwords
