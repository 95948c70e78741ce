#pragma once

#include <QLocale>
#include <QString>

#include <span>

namespace sim {

class Chart;

// One class of a run as the test sees it: how often the draws hit it, and how many of
// the sixteen grid cells it holds.
struct ClassTally {
    long long hits = 0; // >= 0; a pool of many runs holds more than an int
    int weight = 0; // >= 0
};

// Pearson's chi-square test of a run's hits against the grid's ratio.
struct RatioTest {
    enum class Outcome {
        Tested,
        NoDraws, // nothing hit yet: nothing to compare
        NoRatio, // fewer than two classes hold cells (a run before any cross): nothing expected
        // Draws so few that some class expects fewer than MinExpected hits: chi-square's
        // distribution does not hold yet, and neither would its verdict. The numbers are
        // computed all the same, for the file's older rows, but say nothing.
        TooFewDraws,
    };

    Outcome outcome = Outcome::NoDraws;
    long long draws = 0;        // the hits of all classes together
    double chiSquare = 0;       // +inf when a class without cells was hit
    int degreesOfFreedom = 0;   // classes holding cells, less one
    double pValue = 1;          // chance of a chi-square at least this large under the grid's ratio
    long long drawsNeeded = 0;  // the fewest draws at which every class expects MinExpected hits

    // Whether chance explains the difference at the given level (5% unless told):
    // false when there was nothing to test.
    bool withinChance(double level = 0.05) const { return outcome == Outcome::Tested && pValue >= level; }
};

// Pearson's test holds only where every class expects at least this many hits.
inline constexpr int MinExpected = 5;

// Tests the hits of the given classes (the visible ones; a class of weight 0 counts
// only if it was hit) against draws * weight / (sum of the weights). The visible classes
// of every cross hold the sixteen cells, so that is draws * weight / 16. A class
// without hits is an ordinary class that happened to be missed.
RatioTest testRatio(std::span<const ClassTally> classes);
// The chart's run so far: the hits of its visible bars against the chosen cross's grid.
// A bar that Clear showed again for a class the cross lacks holds no cells.
RatioTest testRatio(const Chart &chart);

// Upper tail of the chi-squared distribution: P(X >= chiSquare) with the given degrees
// of freedom (>= 1). 1 at chiSquare <= 0, 0 at +inf.
double chiSquaredUpperTail(double chiSquare, int degreesOfFreedom);

// The test in plain Bulgarian, numbers in the given locale: that chance can explain the
// difference from the grid's ratio (not significant at the 5% level), or how rarely
// chance alone gives one so large and that this run, its draws being fair, is such a
// rare one; with chi-square, p and the degrees of freedom. Or why there is no test, and
// with too few draws how many it needs.
QString ratioTestSentence(const RatioTest &test, const QLocale &locale = QLocale());

// Chi-square as the sentence writes it: two decimals in the locale's notation, "∞" for a
// hit that the grid rules out.
QString formatChiSquare(double chiSquare, const QLocale &locale = QLocale());

// p as the sentence writes it, in the locale's notation: "p = 0,51" (two decimals from
// 0.1), "p = 0,003" (three below), "p < 0,001"; never rounded across 5%, so that the
// number agrees with the verdict (0.04996 is "p = 0,04996", not "p = 0,050").
QString formatPValue(double p, const QLocale &locale = QLocale());

} // namespace sim
