#pragma once

// A chart driven as the window drives it, for tests of what is said and copied about it.

#include "layout/layout.h"
#include "simulation/chart.h"
#include "simulation/sampling.h"

#include <QList>

namespace testing {

enum class ClearAfterCross { No, Yes };

// A chart after start-up, a reset, cross `cross` (-1: none), Clear if asked, and the
// draws of `cells`, the whole list `repeat` times or until the run finishes.
inline sim::Chart chartAfter(int cross, const QList<int> &cells, int repeat = 1,
                             ClearAfterCross clear = ClearAfterCross::No)
{
    sim::Chart chart(layout::BarTop);
    chart.reset();
    if (cross >= 0)
        chart.chooseCross(cross);
    if (clear == ClearAfterCross::Yes)
        chart.reset();
    for (int r = 0; r < repeat && !chart.finished(); ++r) {
        for (int cell : cells) {
            if (chart.take(cell))
                break;
        }
    }
    return chart;
}

// A fair run of `cross` from `seed`, after a reset: finished, or cut short after `draws`
// draws.
inline sim::Chart fairRun(int cross, std::uint64_t seed, int draws = layout::MaxDraws)
{
    sim::Chart chart(layout::BarTop);
    chart.reset();
    chart.chooseCross(cross);
    sim::CellDraw draw(seed);
    for (int i = 0; i < draws && !chart.finished(); ++i)
        chart.take(draw());
    return chart;
}

} // namespace testing
