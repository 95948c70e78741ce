/*
 * Builds every cross row once. CrossTable's rows are copied, and each later row is derived from
 * its lesson's Punnett square. The caption and name lookups read genetics::Lessons directly and
 * never trigger that build.
 */
#include "simulation/crosstable.h"

#include "simulation/genetics.h"

#include <algorithm>

namespace sim {

namespace {

// crossCaption indexes Lessons for every row, the first five included.
static_assert(std::size(genetics::Lessons) == CrossCount, "one lesson per cross");

// Unused classes weigh as CrossTable's do, so that no draw reaches them.
constexpr Weights Unused{220, 220, 220, 220, 110};

std::array<Cross, CrossCount> buildCrosses()
{
    std::array<Cross, CrossCount> crosses{};
    std::copy(CrossTable.begin(), CrossTable.end(), crosses.begin());
    for (int i = int(CrossTable.size()); i < CrossCount; ++i) {
        const genetics::Lesson &lesson = genetics::Lessons[i];
        const genetics::Square square = genetics::squareOf(lesson);
        const int cells = int(square.cells.size());
        Cross &row = crosses[std::size_t(i)];
        row.caption = lesson.name;
        row.weights = Unused;
        row.barHidden.fill(true);
        row.picture = i + 1;
        row.squareCells = cells;
        for (int c = 0; c < int(square.classes.size()); ++c) {
            // A 4-cell square's class of 3 cells weighs 3 * (16 / 4) = 12, so the weights still
            // sum to CellCount.
            row.weights[std::size_t(c)] = std::int16_t(square.cellsOf(c) * (CellCount / cells));
            row.barHidden[std::size_t(c)] = false;
        }
    }
    return crosses;
}

} // namespace

const Cross &crossAt(int cross)
{
    // Built once, on the first call, by the static's initialisation.
    static const std::array<Cross, CrossCount> crosses = buildCrosses();
    return crosses[std::size_t(cross)];
}

std::string_view crossCaption(int cross)
{
    return genetics::Lessons[cross].name;
}

QString crossName(int cross)
{
    const std::string_view caption = crossCaption(cross);
    return QString::fromUtf8(caption.data(), qsizetype(caption.size()));
}

int crossNamed(const QString &name)
{
    // The first row with that name wins.
    for (int i = 0; i < CrossCount; ++i) {
        if (crossName(i) == name)
            return i;
    }
    return -1;
}

} // namespace sim
