#pragma once

#include <array>

namespace sim {

// How fast a run goes. The window's timer ticks every 100 ms at every pace, so the
// screen is repainted about ten times a second however many draws a tick makes.
enum class Pace {
    Normal, // one draw a tick: ten a second
    Fast,   // ten draws a tick: a hundred a second
    AtOnce, // the whole run in one go, shown finished
};

// Every pace, from the slowest: the order of the menus and of the keys Ctrl+1 to Ctrl+3.
inline constexpr std::array<Pace, 3> Paces{Pace::Normal, Pace::Fast, Pace::AtOnce};

// Draws that one tick of the timer makes at `pace`; AtOnce uses no timer.
constexpr int drawsPerTick(Pace pace)
{
    return pace == Pace::Fast ? 10 : 1;
}

} // namespace sim
