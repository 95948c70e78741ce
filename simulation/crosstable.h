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
struct Cross {
    std::string_view caption;             // UTF-8, as on the option button
    Weights weights;                      // the used classes add up to 16
    std::array<bool, ClassCount> barHidden;
    int pictureStore;                     // index of the picture box that holds the grid
    std::array<std::string_view, ClassCount> classNames; // UTF-8; empty for unused classes
};

// Indexed like the option buttons. Unused classes carry 110 and 220: as lower
// bounds of the classification they are at least 16, which no draw reaches.
inline constexpr std::array<Cross, 5> CrossTable{{
    {"1:4:6:4:1", {1, 4, 6, 4, 1}, {false, false, false, false, false}, 1,
     {"с 4 доминантни алела", "с 3 доминантни алела", "с 2 доминантни алела", "с 1 доминантен алел",
      "без доминантни алели"}},
    {"9:3:3:1", {9, 3, 3, 1, 110}, {false, false, false, false, true}, 2, {"A_B_", "A_bb", "aaB_", "aabb", ""}},
    {"9:(3+3):1", {9, 6, 1, 220, 110}, {false, false, false, true, true}, 3, {"A_B_", "A_bb и aaB_", "aabb", "", ""}},
    {"9:3:(3+1)", {9, 3, 4, 220, 110}, {false, false, false, true, true}, 4, {"A_B_", "A_bb", "aaB_ и aabb", "", ""}},
    {"(9+3):3:1", {12, 3, 1, 220, 110}, {false, false, false, true, true}, 5, {"A_B_ и A_bb", "aaB_", "aabb", "", ""}},
}};

} // namespace sim
