#pragma once

#include "simulation/chart.h"

#include <QLocale>
#include <QString>

#include <optional>

// What a pupil who cannot see the chart is told about it, in Bulgarian, as screen readers
// and tool tips give it: read from the chart alone, numbers in the given locale (the
// window's). Bars are indexed 0 <= bar < sim::ClassCount.
namespace chartdescription {

// The name of class `bar` of row `cross` of the crosses (sim::crossAt), as its grid names it ("A_B_"); empty
// for a class the cross lacks.
QString className(int cross, int bar);
// The bar's class in the grid of the chosen variant, "A_B_"; empty before any variant and
// for a class that the variant lacks.
QString className(const sim::Chart &chart, int bar);

// "Фенотипен клас A_B_": the bar's class in the grid of the chosen variant; "Стълб 1"
// (numbered from 1) before any variant and for a class that the variant lacks.
QString barName(const sim::Chart &chart, int bar);

// One line each: the bar's name; its hits of the draws ("Попадения: 3 от 3 тегления");
// once the run has a draw, the observed frequency, hits / draws; the grid's share, for a
// class of the chosen variant ("По решетката: 9/16 = 56,25%"); once the run has a draw,
// the caption's per cent, named as the share of all the bars' heights that it is. Every
// per cent as the captions write it. The bar's tool tip and accessible description.
QString barDetails(const sim::Chart &chart, int bar, const QLocale &locale);

// The share that the bar's caption shows, in per cent; none before the run's first draw,
// as a reset leaves the last run's captions on the flat bars, out of sight.
std::optional<float> shownShare(const sim::Chart &chart, int bar);
// That share as the caption writes it; empty before the run's first draw.
QString shownCaption(const sim::Chart &chart, int bar, const QLocale &locale);

// How the run ended, once a bar has reached the top, and whether chance explains its
// difference from the grid's ratio (testwords::ratioTestSentence); empty until then and after
// a reset.
QString runSummary(const sim::Chart &chart, const QLocale &locale);

} // namespace chartdescription
