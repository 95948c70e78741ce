#pragma once

#include "simulation/crosstable.h"

#include <array>
#include <cstdint>

namespace sim {

// Twips are the chart's unit: 1440 to the inch, 15 to a pixel at 96 dpi. Tops and
// heights are 32-bit floats: a 5-twip step is a third of a pixel and must accumulate,
// never snap.
inline constexpr float FlatHeight = 5.0f;      // a bar's height with no hits
inline constexpr float GrowthStep = 5.0f;      // what a bar grows by a hit
inline constexpr float StopThreshold = 500.0f; // a bar whose top is less than this, higher
                                               // up the window, ends the run

// The hits that take a reset bar, its top FlatHeight above `barTop`, past StopThreshold,
// step by step in floats as the chart grows it.
constexpr int hitsToStop(float barTop)
{
    float top = barTop - FlatHeight;
    int hits = 0;
    for (; !(top < StopThreshold); ++hits)
        top -= GrowthStep;
    return hits;
}
// The longest run: every bar one hit short of the top, then one more draw.
constexpr int maxDraws(float barTop)
{
    return ClassCount * (hitsToStop(barTop) - 1) + 1;
}

// A bar's vertical extent in twips.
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

// The bar chart of the window and the state of its sampling run: one bar per phenotype
// class, the chosen cross and its class weights, the draws so far. A plain value; the
// window owns one, and every fact about the bars that it shows or tells is read here.
//
// Bars are indexed 0 <= bar < ClassCount; the queries take no other index.
class Chart {
public:
    // The chart as start-up leaves it: baseTop() is `barTop` - FlatHeight, and every bar
    // is visible and flat with its top still at `barTop` (so its bottom lies FlatHeight
    // lower than after any reset). No cross, all weights 0, hitClass() 0.
    explicit Chart(float barTop);

    // Every bar visible and flat, top at baseTop(); draws() 0. Keeps the cross, its
    // weights and hitClass().
    void reset();
    // Takes row `cross` of the crosses (0 <= cross < CrossCount, crossAt): its weights
    // become weights() and the bars it has no class for are hidden. The bars keep
    // their extents: reset() first for a fresh chart.
    void chooseCross(int cross);
    // One draw of grid cell `cell` (0 <= cell < CellCount): classifies it by the weights
    // (hitClass() keeps its class when no class takes it), grows that class's bar by
    // GrowthStep and counts the draw. Returns whether the run has finished: whether a
    // bar, hidden ones included, now has its top above StopThreshold.
    bool take(int cell);

    // The run's state.
    const Weights &weights() const { return m_weights; } // the cross's classes; all 0 before a cross
    int draws() const { return m_draws; }                // since the last reset; at most maxDraws()
    float baseTop() const { return m_baseTop; }          // twips: a reset bar's top
    int hitClass() const { return m_hitClass; }          // the last draw's class; never reset
    int lastCell() const { return m_lastCell; }          // the last draw's grid cell; -1 after a reset
    int cross() const { return m_cross; }                // a row of crossAt; -1 before any

    // Each bar.
    const BarExtent &extent(int bar) const { return m_extents[std::size_t(bar)]; }
    bool visible(int bar) const { return !m_hidden[std::size_t(bar)]; }
    // Whether the chosen cross has this class; false before any cross. Hidden bars and
    // the classes of a cross are the same, until Clear shows every bar.
    bool hasClass(int bar) const;
    // Hits since the last reset, as the bar's height counts them.
    int hits(int bar) const;
    // The bar's share of the five bars' summed heights, hidden bars included, in per cent,
    // as its caption writes it: each bar counts one hit more than it has, (1 + h) / (5 + n).
    float captionShare(int bar) const;
    std::array<float, ClassCount> captionShares() const;
    // hits / draws(), 0..1; 0 before the run's first draw.
    double observedFrequency(int bar) const;
    // The class's share of the grid, weight / CellCount, 0..1; 0 when the chosen cross
    // has no such class, or before any cross.
    double expectedShare(int bar) const;
    // The class whose bar has reached the top and so ended the run; -1 while none has.
    int finishedClass() const;
    bool finished() const { return finishedClass() >= 0; }

private:
    std::array<BarExtent, ClassCount> m_extents{};
    std::array<bool, ClassCount> m_hidden{};
    Weights m_weights{};
    int m_draws = 0;
    float m_baseTop = 0;
    std::int16_t m_hitClass = 0;
    std::int16_t m_lastCell = -1;
    int m_cross = -1;
};

} // namespace sim
