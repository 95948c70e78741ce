#pragma once

// The window and its controls as they stand when it is created. The window's
// constructor reads the table in one loop: moving a control is an edit of its row.
//
// The rows keep the layout's names, which become the widgets' object names (so that
// screen-reader tools, tests and anyone holding the layout find each control); the code
// names them by what they do:
//
//   Picture1(0)      the grid box (MainWindow::gridBox), showing the chosen cross's grid
//   Picture1(1..5)   the grid pictures of the five crosses: data, no widget (CrossTable)
//   Frame1           the frame of the cross buttons (crossFrame)
//   Option1(0..4)    the cross buttons (crossButton), one per row of CrossTable
//   Command1(0)      Compute, "Изчисли" (computeButton, onCompute)
//   Command1(1)      Clear, "Изчисти" (clearButton, onClear)
//   Text2(0)         the count box (countBox)
//   Label3           the count box's caption "Броя:" (countCaption)
//   Timer1           the run's timer (runTimer, onTick)
//   Text1(0)         the teaching text (teachingText)
//   Label2(0..4)     the bars, painted by the chart view (ChartView::bar), which takes
//                    their tab index as its stop
//   Label1(0)        the title, painted onto the window (title)

#include "layout/twips.h"
#include "simulation/chart.h"
#include "simulation/crosstable.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <string_view>

namespace layout {

// Client area in twips.
inline constexpr int FormWidth = 7110;
inline constexpr int FormHeight = 6705;
// The same in logical pixels: 474 x 447.
inline constexpr QSize ClientSize = pixelRect(0, 0, FormWidth, FormHeight).size();
inline constexpr QColor FormBackground(192, 192, 255);
inline constexpr int Timer1Interval = 100; // ms

enum class Kind {
    PictureBox,       // the grid box
    PictureStore,     // a grid picture that the grid box can show: data, no widget
    Frame,
    OptionButton,     // in Frame1
    TextBox,          // read-only, single line
    MultiLineTextBox, // read-only, vertical scroll bar: the explanatory text
    CommandButton,    // filled with its background colour
    Timer,
    Label,            // a child widget, caption at its top left
    WindowlessLabel,  // painted onto the window beneath every child, caption centred
};

struct Control {
    std::string_view name;
    int index;                    // element of a control array; -1 for a single control
    Kind kind;
    int left, top, width, height; // twips; the option buttons' relative to Frame1
    int tabIndex;
    bool shown;
    QColor background;            // invalid: the platform's
    QColor foreground;            // invalid: the platform's
    std::string_view caption;     // UTF-8
};

// The row's caption as the control shows it.
inline QString captionOf(const Control &row)
{
    return QString::fromUtf8(row.caption.data(), qsizetype(row.caption.size()));
}

inline constexpr bool Shown = true;
inline constexpr bool Hidden = false;
inline constexpr QColor Default;

constexpr QColor rgb(int red, int green, int blue)
{
    return QColor(red, green, blue);
}

using enum Kind;
using sim::CrossTable;

// From the top of the stacking order to the bottom. Windowed controls cover the
// windowless labels whatever their order.
inline constexpr Control Controls[] = {
    // control, index, kind, left, top, width, height, tab index, shown, background, foreground, caption
    {"Picture1",  5, PictureStore,     3000, 5880, 4845, 1890, 23, Hidden, Default,            Default,            ""},
    {"Picture1",  4, PictureStore,     2880, 5760, 4800, 1875, 22, Hidden, Default,            Default,            ""},
    {"Picture1",  3, PictureStore,     2640, 5640, 4830, 1875, 21, Hidden, Default,            Default,            ""},
    {"Picture1",  2, PictureStore,     2400, 5520, 4830, 1905, 19, Hidden, Default,            Default,            ""},
    {"Picture1",  1, PictureStore,     2280, 5400, 5160, 2085, 18, Hidden, Default,            Default,            ""},
    {"Picture1",  0, PictureBox,        240,  480, 4080, 1335, 17, Shown,  Default,            Default,            ""}, // start-up grid
    {"Frame1",   -1, Frame,            5520, 1920, 1455, 1815, 12, Shown,  FormBackground,     Default,            "Варианти"},
    {"Option1",   4, OptionButton,      120, 1500, 1215,  300, 20, Shown,  rgb(128, 128, 255), Default,            CrossTable[4].caption},
    {"Option1",   3, OptionButton,      120, 1200, 1215,  300, 16, Shown,  rgb(128, 128, 255), Default,            CrossTable[3].caption},
    {"Option1",   2, OptionButton,      120,  900, 1215,  300, 15, Shown,  rgb(128, 128, 255), Default,            CrossTable[2].caption},
    {"Option1",   1, OptionButton,      120,  600, 1215,  300, 14, Shown,  rgb(128, 128, 255), Default,            CrossTable[1].caption},
    {"Option1",   0, OptionButton,      120,  300, 1215,  300, 13, Shown,  rgb(128, 128, 255), Default,            CrossTable[0].caption},
    {"Text2",     0, TextBox,          6240,  480,  735,  405, 11, Shown,  Default,            Default,            ""},
    {"Command1",  1, CommandButton,    5520, 1440, 1335,  375,  9, Shown,  rgb(255, 0, 0),     Default,            "Изчисти"},
    {"Command1",  0, CommandButton,    5520,  960, 1335,  375,  8, Shown,  rgb(0, 255, 0),     Default,            "Изчисли"},
    {"Timer1",   -1, Timer,               0,    0,    0,    0, -1, Hidden, Default,            Default,            ""}, // off
    {"Text1",     0, MultiLineTextBox,  120, 3960, 6855, 2655,  0, Shown,  Default,            Default,            ""},
    {"Label3",   -1, Label,            5520,  480,  735,  405, 10, Shown,  rgb(128, 128, 255), Default,            "Броя:"},
    {"Label2",    4, WindowlessLabel,  4440, 3720,  975,   15,  7, Shown,  rgb(255, 255, 255), Default,            ""},
    {"Label2",    3, WindowlessLabel,  3360, 3720,  975,   15,  6, Shown,  rgb(255, 192, 128), Default,            ""},
    {"Label2",    2, WindowlessLabel,  2280, 3720,  975,   15,  5, Shown,  rgb(192, 64, 0),    Default,            ""},
    {"Label2",    1, WindowlessLabel,  1200, 3720,  975,   15,  4, Shown,  rgb(128, 64, 64),   Default,            ""},
    {"Label2",    0, WindowlessLabel,   120, 3720,  975,   15,  3, Shown,  rgb(0, 0, 0),       rgb(255, 255, 255), ""},
    {"Label1",    0, WindowlessLabel,  1440,    0, 4575,  375,  2, Shown,  rgb(255, 192, 128), Default,            "Биология - генетика, решетка на Пънет"},
};

// Elements of the control array `name`; 1 for a single control.
constexpr int count(std::string_view name)
{
    return int(std::ranges::count(Controls, name, &Control::name));
}

// The row of element `index` of `name` (-1 for a single control). Asking for a control
// the table lacks does not compile where a constant is needed.
constexpr const Control &control(std::string_view name, int index = -1)
{
    for (const Control &row : Controls) {
        if (row.name == name && row.index == index)
            return row;
    }
    throw "no such control";
}

// Each array holds its elements 0..count-1, each once.
constexpr bool isWhole(std::string_view name)
{
    for (int i = 0; i < count(name); ++i) {
        if (std::ranges::count_if(Controls, [&](const Control &row) { return row.name == name && row.index == i; }) != 1)
            return false;
    }
    return true;
}

inline constexpr int Picture1Count = count("Picture1");
inline constexpr int Option1Count = count("Option1");
inline constexpr int Command1Count = count("Command1");
inline constexpr int Label2Count = count("Label2");

static_assert(isWhole("Picture1") && isWhole("Option1") && isWhole("Command1") && isWhole("Label2"),
              "a control array lacks an element or has one twice");
static_assert(Option1Count == int(CrossTable.size()), "one option button per cross");
static_assert(Picture1Count == int(CrossTable.size()) + 1, "the display box and one store per cross");
static_assert(std::ranges::all_of(CrossTable, [](const sim::Cross &c) {
                  return c.picture > 0 && c.picture < Picture1Count && control("Picture1", c.picture).kind == PictureStore;
              }),
              "every cross shows the picture of one of the stores");
static_assert(Label2Count == sim::ClassCount, "one bar per class");
static_assert(std::ranges::all_of(Controls, [](const Control &row) {
                  return row.name != "Label2" || (row.top == control("Label2", 0).top && row.height == control("Label2", 0).height);
              }),
              "the bars stand on one line");

// The bars: where they stand, where a reset puts their tops, how many hits take one to
// the top, and the longest run.
inline constexpr float BarTop = float(control("Label2", 0).top);
inline constexpr float BaseTop = BarTop - sim::FlatHeight;
inline constexpr int HitsToStop = sim::hitsToStop(BarTop);
inline constexpr int MaxDraws = sim::maxDraws(BarTop);
static_assert(control("Label1", 0).top + control("Label1", 0).height <= sim::StopThreshold,
              "a bar stops before it reaches the title");

// The mark under the bar that has the keyboard focus: no control of the layout, a line
// across the bar a little below the lowest bottom a bar can have, so that it never moves.
inline constexpr int FocusMarkTop = 3780;
inline constexpr int FocusMarkHeight = 45;
inline constexpr int FocusMarkInset = 60; // from each side of the bar
static_assert(FocusMarkTop > BarTop + sim::FlatHeight, "the mark lies below every bar");

} // namespace layout
