#pragma once

#include "simulation/statistics.h"

#include <QLocale>
#include <QString>

// The ratio test of a run or a pool in words and numbers, as every part of the program
// says it: the screen reader, the tool tips, the copy and the lesson view.
namespace testwords {

// The test in plain Bulgarian, numbers in the given locale: that chance can explain the
// difference from the grid's ratio (not significant at the 5% level), or how rarely
// chance alone gives one so large and that this run, its draws being fair, is such a
// rare one; with chi-square, p and the degrees of freedom. Or why there is no test, and
// with too few draws how many it needs.
QString ratioTestSentence(const sim::RatioTest &test, const QLocale &locale = QLocale());

// Chi-square as the sentence writes it: two decimals in the locale's notation, "∞" for a
// hit that the grid rules out.
QString formatChiSquare(double chiSquare, const QLocale &locale = QLocale());

// p as the sentence writes it, in the locale's notation: "p = 0,51" (two decimals from
// 0.1), "p = 0,003" (three below), "p < 0,001"; never rounded across 5%, so that the
// number agrees with the verdict (0.04996 is "p = 0,04996", not "p = 0,050").
QString formatPValue(double p, const QLocale &locale = QLocale());

} // namespace testwords
