#pragma once

#include "crosstable.h"

#include <cstdint>
#include <random>

namespace sim {

inline constexpr int CellCount = 16;          // cells of the 4x4 offspring grid
inline constexpr float GrowthStep = 5.0f;     // twips a bar grows per hit
inline constexpr float StopThreshold = 500.0f; // twips: a bar whose top is above this ends the run
inline constexpr int HitsToStop = 644;        // hits that take a reset bar (top 3715) past the threshold
inline constexpr int MaxDraws = 5 * (HitsToStop - 1) + 1;

// Phenotype class of cell r (0 <= r < 16) under the weights w. The five tests run in
// order against a running lower bound; classes 0 and 4 include their upper end, and
// the last test that succeeds wins. Returns `previous` when none succeeds.
int classify(const Weights &w, int r, int previous);

// A chart bar's vertical extent in twips. Kept as floats: a 5-twip step is a third of
// a pixel at 96 dpi and must accumulate, never snap.
struct BarExtent {
    float top = 0;
    float height = 0;

    float bottom() const { return top + height; }
    // Grows upwards by one step, keeping the bottom edge.
    void grow()
    {
        top -= GrowthStep;
        height += GrowthStep;
    }
    bool reachedTop() const { return top < StopThreshold; }
};

// Draws grid cells, each of the sixteen with probability exactly 1/16.
class CellDraw {
public:
    explicit CellDraw(std::uint64_t seed)
    {
        std::seed_seq sequence{std::uint32_t(seed), std::uint32_t(seed >> 32)};
        m_engine.seed(sequence);
    }
    // floor(16 u) for u = x / 2^32 uniform in [0, 1): the top four bits of x.
    int operator()() { return int(m_engine() >> 28); }

private:
    std::mt19937 m_engine;
};

// A seed from the system clock, different at every program start.
std::uint64_t clockSeed();

} // namespace sim
