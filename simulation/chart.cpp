/*
 * Keeps the run state as bar extents plus a hidden mask. chooseCross() loads a crossAt row, and
 * take() classifies a cell and grows one bar. Every query then derives counts, shares and the
 * finish from those extents.
 */
#include "simulation/chart.h"

#include "simulation/percentages.h"
#include "simulation/sampling.h"

#include <cmath>

namespace sim {

Chart::Chart(float barTop) : m_baseTop(barTop - FlatHeight)
{
    m_extents.fill({barTop, FlatHeight});
}

void Chart::reset()
{
    // With barTop 2000, reset tops sit at 1995 with height 5, so the bottoms rest on 2000.
    m_extents.fill({m_baseTop, FlatHeight});
    m_hidden = {};
    m_draws = 0;
    m_lastCell = -1;
}

void Chart::chooseCross(int cross)
{
    const Cross &row = crossAt(cross);
    m_cross = cross;
    m_weights = row.weights;
    // This only adds hidden flags; reset() alone clears them.
    for (int i = 0; i < ClassCount; ++i) {
        if (row.barHidden[std::size_t(i)])
            m_hidden[std::size_t(i)] = true;
    }
}

bool Chart::take(int cell)
{
    m_hitClass = std::int16_t(classify(m_weights, cell, m_hitClass));
    m_extents[std::size_t(m_hitClass)].grow();
    m_lastCell = std::int16_t(cell);
    ++m_draws;
    return finished();
}

bool Chart::hasClass(int bar) const
{
    return m_cross >= 0 && !crossAt(m_cross).barHidden[std::size_t(bar)];
}

int Chart::hits(int bar) const
{
    // A height of 30 gives lround((30 - 5) / 5) = 5 hits.
    return int(std::lround((extent(bar).height - FlatHeight) / GrowthStep));
}

std::array<float, ClassCount> Chart::captionShares() const
{
    std::array<float, ClassCount> heights{};
    for (int i = 0; i < ClassCount; ++i)
        heights[std::size_t(i)] = extent(i).height;
    return shares(heights);
}

float Chart::captionShare(int bar) const
{
    return captionShares()[std::size_t(bar)];
}

double Chart::observedFrequency(int bar) const
{
    return m_draws == 0 ? 0.0 : double(hits(bar)) / m_draws;
}

double Chart::expectedShare(int bar) const
{
    // A weight of 9 gives 9 / 16 = 0.5625.
    return hasClass(bar) ? double(m_weights[std::size_t(bar)]) / CellCount : 0.0;
}

int Chart::finishedClass() const
{
    // Scans from bar 0, so the lowest-indexed bar past the top wins.
    for (int i = 0; i < ClassCount; ++i) {
        if (extent(i).reachedTop())
            return i;
    }
    return -1;
}

} // namespace sim
