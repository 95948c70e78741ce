#pragma once

#include <QLocale>

#include <span>

namespace sim {

class Chart;

// One class of a run as the test sees it: how often the draws hit it, and how many of
// the sixteen grid cells it holds.
struct ClassTally {
    long long hits = 0; // >= 0; a pool of many runs holds more than an int
    int weight = 0; // >= 0
};

// Pearson's test holds only where every class expects at least this many hits.
inline constexpr int MinExpected = 5;
// The level at which a difference from the grid's ratio counts as significant.
inline constexpr double SignificanceLevel = 0.05;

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

    // Whether chance explains the difference at the given level (SignificanceLevel unless told):
    // false when there was nothing to test.
    bool withinChance(double level = SignificanceLevel) const { return outcome == Outcome::Tested && pValue >= level; }
};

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

} // namespace sim
