#pragma once

#include "runlog/runlog.h"
#include "simulation/chart.h"
#include "simulation/pace.h"

#include <QLocale>
#include <QString>

// The words of the lesson view, the projected view of a run: its headings, the bars'
// captions, the pool, and what screen readers hear of the square's cells. Numbers in the
// digits 0-9 and per cents as the window's captions write them.
namespace lessonwords {

// "10 тегления в секунда": the pace as the menu and Compute's tip name it.
QString paceName(sim::Pace pace);
// "10": the pace in the result file's column of draws a second ("веднага" for at once).
QString paceInFile(sim::Pace pace);

// What kind of cross row `cross` of the crosses (sim::crossAt) is, or how its two genes
// interact: "независимо унаследяване", "непълно доминиране".
QString interaction(int cross);
// "9:3:3:1 – независимо унаследяване", as the variant's button tip names it.
QString crossTitle(int cross);
// The lesson view's heading: crossTitle(), or "Изберете вариант" for -1, none.
QString crossHeading(int cross);
// "Тегления: 123".
QString drawsHeading(int draws);
// "Темпо: 10 тегления в секунда".
QString paceHeading(sim::Pace pace);

// The grid's share of a class as a fraction of its square's cells, "9/16", "1/4"; empty
// for a class the cross lacks.
QString gridFraction(const sim::Chart &chart, int bar);

// The pool of the chart's cross in one sentence: its runs and draws, each class's
// observed frequency, and its chi-square test in words, as a run's.
QString poolSummary(const runlog::Pool &pool, const QLocale &locale);

// A cell of the cross's square for a screen reader: "AABb, фенотипен клас A_B_", and its
// gametes, "Гамети: AB отляво и Ab отгоре". `row` and `column` count from 1, the headers
// being 0.
QString cellName(int cross, int row, int column);
QString cellDescription(int cross, int row, int column, bool lastDrawn);

} // namespace lessonwords
