#pragma once

class Morvadel;

// Screen-reader support for what Qt cannot describe on its own: the labels painted
// onto the window (title, count caption, the five bars) become accessible children of
// the window, with a status child that announces the end of a run.
namespace accessibility {

// Registers the interfaces of the window and its picture boxes; call once, before the
// window is created.
void install();

// Tells a screen reader, once, that the run has finished: `window.runSummary()`.
void announceRunEnd(Morvadel &window);

// Tells a screen reader that the chart was reset: the bars' names, descriptions and
// visibility may have changed, and the end of the last run is no longer shown.
void announceChartReset(Morvadel &window);

} // namespace accessibility
