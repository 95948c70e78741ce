#pragma once

#include <QString>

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
    std::string_view caption;             // UTF-8, as on the option button or in the menu
    Weights weights;                      // the used classes add up to CellCount
    std::array<bool, ClassCount> barHidden;
    int picture;                          // its grid picture (content::paintGridImage): the cross's row + 1
    // Cells of its Punnett square; a class of weight w holds w * squareCells / CellCount
    // of them. Every square's size divides CellCount, so each cell is drawn equally often.
    int squareCells = CellCount;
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

// Cells of class `bar` in the cross's square.
constexpr int cellsOfClass(const Cross &cross, int bar)
{
    return cross.weights[std::size_t(bar)] * cross.squareCells / CellCount;
}

// Every cross a run can take: the five of CrossTable, then the crosses of the other
// lessons (genetics::Lessons, in its order), whose rows the cross engine builds.
inline constexpr int CrossCount = 14;

// Row `cross` of all the crosses, 0 <= cross < CrossCount; the first rows are CrossTable's.
// The engine builds the other rows at the first call.
const Cross &crossAt(int cross);

// The caption of row `cross` without building any row: for menus made at start-up.
std::string_view crossCaption(int cross);
// The same as the window, the menus and the files write it.
QString crossName(int cross);

// The cross named `name`; -1 for none.
int crossNamed(const QString &name);

} // namespace sim
