#pragma once

class MainWindow;

// Screen-reader support for what Qt cannot describe on its own: the labels painted onto
// the window (the title and the five bars) become accessible children of the window,
// with a status child that announces the end of a run and the window's other news. Their texts are those of
// chartdescription.h, read from the window's chart.
namespace accessibility {

// Registers the interfaces of the window, its chart's tab stop and its picture boxes.
// Once, before the window is made (setUpQt).
void install();

// Tells a screen reader, once, what the window now announces (MainWindow::announcement()):
// how a run ended, a new pace, a chart brought back, a copy.
void announce(MainWindow &window);

// Tells a screen reader that bar `bar` of the chart has the keyboard focus.
void announceBarFocus(MainWindow &window, int bar);

// Tells a screen reader that the chart was reset: the bars' names, descriptions and
// visibility may have changed, and the end of the last run is no longer shown.
void announceChartReset(MainWindow &window);

} // namespace accessibility
