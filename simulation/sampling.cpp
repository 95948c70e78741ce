/*
 * Maps a drawn cell to its phenotype class and seeds the cell draws from two clocks.
 */
#include "simulation/sampling.h"

#include <chrono>

namespace sim {

int classify(const Weights &w, int r, int previous)
{
    int hit = previous;
    int bound = 0;
    // With weights 9, 3, 3, 1, 0, r = 9 passes both class 0's test and class 1's, so it lands in
    // class 1.
    if (bound <= r && r <= bound + w[0])
        hit = 0;
    bound += w[0];
    for (int k = 1; k <= 3; ++k) {
        if (bound <= r && r < bound + w[k])
            hit = k;
        bound += w[k];
    }
    if (bound <= r && r <= bound + w[4])
        hit = 4;
    return hit;
}

std::uint64_t clockSeed()
{
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count())
         ^ std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace sim
