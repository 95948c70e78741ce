/*
 * Runs Pearson's chi-square test of a run's hits per class against the grid's cell counts. The
 * chart form gathers the visible bars into tallies and hands them to the span form. That form sums
 * the draws, counts the classes that hold cells, and returns NoDraws or NoRatio before any
 * arithmetic. The upper tail of the statistic comes from Boost's chi-squared distribution.
 */
#include "simulation/statistics.h"

#include "simulation/chart.h"
#include "simulation/percentages.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sim {

RatioTest testRatio(std::span<const ClassTally> classes)
{
    RatioTest test;
    int totalWeight = 0;
    int expectedClasses = 0;
    int rarest = std::numeric_limits<int>::max(); // the fewest cells of a class that has any
    for (const ClassTally &c : classes) {
        test.draws += c.hits;
        totalWeight += c.weight;
        expectedClasses += c.weight > 0;
        if (c.weight > 0)
            rarest = std::min(rarest, c.weight);
    }
    // This is checked before NoRatio, so an empty run with no cross reports NoDraws.
    if (test.draws == 0) {
        test.outcome = RatioTest::Outcome::NoDraws;
        return test;
    }
    if (expectedClasses < 2) {
        test.outcome = RatioTest::Outcome::NoRatio;
        return test;
    }

    test.outcome = RatioTest::Outcome::Tested;
    test.degreesOfFreedom = expectedClasses - 1;
    // draws * rarest / total >= MinExpected, in whole numbers.
    test.drawsNeeded = (static_cast<long long>(MinExpected) * totalWeight + rarest - 1) / rarest;
    bool impossibleHit = false;
    for (const ClassTally &c : classes) {
        if (c.weight == 0) {
            // The grid gives this class no cell: any hit at all rules the ratio out.
            if (c.hits > 0) {
                test.chiSquare = std::numeric_limits<double>::infinity();
                impossibleHit = true;
            }
            continue;
        }
        const double expected = double(test.draws) * c.weight / totalWeight;
        const double difference = c.hits - expected;
        test.chiSquare += difference * difference / expected;
    }
    // The p-value is set in every tested case, TooFewDraws included.
    test.pValue = chiSquaredUpperTail(test.chiSquare, test.degreesOfFreedom);
    // A hit that the grid rules out needs no distribution to be judged.
    if (test.draws < test.drawsNeeded && !impossibleHit)
        test.outcome = RatioTest::Outcome::TooFewDraws;
    return test;
}

RatioTest testRatio(const Chart &chart)
{
    std::vector<ClassTally> classes;
    for (int bar = 0; bar < ClassCount; ++bar) {
        if (chart.visible(bar))
            classes.push_back({chart.hits(bar), chart.hasClass(bar) ? int(chart.weights()[std::size_t(bar)]) : 0});
    }
    return testRatio(classes);
}

double chiSquaredUpperTail(double chiSquare, int degreesOfFreedom)
{
    // The negated test also sends NaN here, since NaN > 0 is false.
    if (!(chiSquare > 0))
        return 1.0;
    if (std::isinf(chiSquare))
        return 0.0;
    const boost::math::chi_squared_distribution<double> distribution(degreesOfFreedom);
    return boost::math::cdf(boost::math::complement(distribution, chiSquare));
}

} // namespace sim
