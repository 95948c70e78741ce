#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sim {

// Phenotype classes of the chart, one bar each.
inline constexpr int ClassCount = 5;
// Cells of the 4x4 offspring grid: the weights of a cross's classes add up to this.
inline constexpr int CellCount = 16;

using Weights = std::array<std::int16_t, ClassCount>;

// One way of grouping the sixteen cells of the offspring grid into phenotype classes.
// The names and colours of its classes are those of its grid picture.
struct Cross {
    std::string_view caption;             // UTF-8, as on the option button
    Weights weights;                      // the used classes add up to CellCount
    std::array<bool, ClassCount> barHidden;
    int picture;                          // its grid picture, 1..5 (content::paintGridImage)
};

// Indexed like the option buttons. Unused classes carry 110 and 220: as lower
// bounds of the classification they are at least 16, which no draw reaches.
inline constexpr std::array<Cross, 5> CrossTable{{
    {"1:4:6:4:1", {1, 4, 6, 4, 1}, {false, false, false, false, false}, 1},
    {"9:3:3:1", {9, 3, 3, 1, 110}, {false, false, false, false, true}, 2},
    {"9:(3+3):1", {9, 6, 1, 220, 110}, {false, false, false, true, true}, 3},
    {"9:3:(3+1)", {9, 3, 4, 220, 110}, {false, false, false, true, true}, 4},
    {"(9+3):3:1", {12, 3, 1, 220, 110}, {false, false, false, true, true}, 5},
}};

} // namespace sim
