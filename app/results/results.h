#pragma once

#include "runlog/resultfile.h"
#include "runlog/runlog.h"
#include "simulation/chart.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <optional>

class QImage;
class QMimeData;

// A run's numbers as a pupil takes them away into a spreadsheet or a lab report: read
// from the chart alone, in Bulgarian, numbers in the given locale (the window's) without
// group separators, so that each pastes as one number.
//
// Three parts, each left out where it has nothing to say:
// - the run: the cross (its caption), the draws, whether the run has finished;
// - once there is a draw, one row per visible bar: its class, its hits, the observed
//   frequency (hits / draws), the grid's share (weight / 16; "—" for a class the cross
//   lacks) and the share its caption shows, all three in per cent;
// - the ratio test of the hits against the grid: chi-square, degrees of freedom and p,
//   then its sentence (testwords::ratioTestSentence); without a cross only the sentence, which
//   says why there is no test;
// - given the pool of the chart's cross (the lesson's finished runs of it, summed): the
//   runs and draws in it, one row per class with its summed hits, observed frequency and
//   the grid's share, and the pool's own chi-square, degrees of freedom and p.
namespace results {

// Cells separated by tabs, rows by line breaks, the parts by an empty line.
QString asText(const sim::Chart &chart, const QLocale &locale, const std::optional<runlog::Pool> &pool = {});

// The same cells as an HTML document: a table per part, the sentence as a paragraph.
QString asHtml(const sim::Chart &chart, const QLocale &locale, const std::optional<runlog::Pool> &pool = {});

// What the clipboard gets: asText() as plain text, asHtml() as HTML, and `picture` (the
// chart as the window shows it, at its device pixel ratio) as an image and as
// "image/png", which is encoded only when someone asks for it. A null picture is left out.
std::unique_ptr<QMimeData> asMimeData(const sim::Chart &chart, const QLocale &locale, const QImage &picture,
                                      const std::optional<runlog::Pool> &pool = {});

// What the program's result files follow: the bars' stop of the window's layout and the
// names its grids give the classes.
const resultfile::Rules &fileRules();

} // namespace results
