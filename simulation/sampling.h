#pragma once

#include "simulation/crosstable.h"

#include <cstdint>
#include <random>

namespace sim {

// Phenotype class of cell r (0 <= r < CellCount) under the weights w. The five tests run
// in order against a running lower bound; classes 0 and 4 include their upper end, and
// the last test that succeeds wins. Returns `previous` when none succeeds.
int classify(const Weights &w, int r, int previous);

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
