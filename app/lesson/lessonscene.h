#pragma once

#include "runlog/runlog.h"
#include "simulation/chart.h"
#include "simulation/pace.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// The lesson view as geometry: where the Punnett square, the bars and every text lie at a
// given size, and how they are painted, read from the chart alone. Everything is a
// fraction of the view's size, so that it reads the same from a laptop to a projector;
// texts are fitted to their boxes once per size and cross, for the widest numbers a run
// can reach, so that no tick can push one out of its box.
namespace lesson {

// What the view shows besides the chart's own numbers.
struct Shown {
    const sim::Chart *chart = nullptr;
    sim::Pace pace = sim::Pace::Normal;
    std::optional<runlog::Pool> pool;
    QLocale locale;
    int focusItem = -1; // the item marked for the keyboard; -1 for none
};

// One row of the chart: a class of the cross.
struct Row {
    int bar = 0;    // the chart's bar, a class of the cross
    QRectF marker;  // the class's mark, which also stands in the square's cells
    QRectF name;    // the class name, then its share of the grid ("9/16")
    QRectF lane;    // 0 to 100 per cent of the draws
    QRectF share;   // observed frequency, large
    QRectF hits;    // hits, as large
};

struct Layout {
    QSizeF size;
    int cross = -1;
    bool landscape = true;

    QRectF heading[3]; // the cross, the draws, the pace
    QRectF drawsCount; // the part of the draws' heading that a tick changes
    QFont headingFonts[3];

    QRectF square;      // the grid's table: header row and column, then its cells (4 x 4, 2 x 2, 4 x 1 ...)
    int squareRows = 0; // with the header row
    int squareColumns = 0;
    QFont cellFont;

    QList<Row> rows;
    QRectF columnHeads[3]; // over the names, the lanes and the numbers
    QFont headFont;
    QFont nameFont, numberFont;
    QRectF axis;          // under the lanes: 0%, 50%, 100%
    QRectF axisLabels[3];
    QFont axisFont;

    QRectF footer; // the run's end and the pool, wrapped
    QFont footerFont;
    QString footerText; // the text that footerFont fits

    // The rectangle of cell (row, column) of the square, headers included.
    QRectF cell(int row, int column) const;
    // The square's cells without the headers.
    int innerCells() const { return (squareRows - 1) * (squareColumns - 1); }
};

// A text as painted: in `box`, aligned by `flags`, wrapped if they say so.
struct Text {
    QRectF box;
    QString text;
    QFont font;
    int flags = 0;
    QColor ink;
    bool subscriptDigits = false; // gene numbers, as in "A1a1A2a2"
};

// Colours that the view's texts stand on, and the ink that reads on each: black or
// white, whichever contrasts more (WCAG's ratio of relative luminances).
double contrastRatio(QColor a, QColor b);
QColor inkOn(QColor background);

// The layout at `size` for the chart's cross (none before a cross).
Layout layOut(QSizeF size, const sim::Chart &chart);
// Fits the footer's font to `text`; the layout keeps the last one fitted.
void fitFooter(Layout &layout, const QString &text);
// The footer's text for what is shown: the end of the run, then the pool; until then,
// the explanation of a cross beyond the window's variants.
QString footerText(const Shown &shown);

// Every text the view paints now, in its box.
QList<Text> texts(const Layout &layout, const Shown &shown);
// The part of a text's box that its glyphs take.
QRectF inkRect(const Text &text);

// The cell of the cross's square that a draw of grid cell `cell` (0..15) lights: the
// square's cells of a class, row by row, taken by the draws of that class in order (round
// again in a square smaller than sixteen), so that every cell is lit by as many draws as
// any other and is of the class the draw hits.
// Returns the index of an inner cell, row by row from 0.
int squareCellOfDraw(int cross, int cell);

// Items that the keyboard and screen readers go through: the square's inner cells, then
// the rows of the chart.
int itemCount(const Layout &layout);
// The rectangle of an item, 0 <= item < itemCount().
QRectF itemRect(const Layout &layout, int item);
// What the frame of a lit cell covers: beyond the cell, across its edge.
QRectF litRect(const Layout &layout, const QRectF &cell);
// Only the frame itself, which a draw repaints.
QRegion litFrame(const Layout &layout, const QRectF &cell);

// The bar of a row, on whole pixels, as long as its observed frequency.
QRectF barRect(const Row &row, const sim::Chart &chart);

// Paints the view. `region` limits the work to what needs repainting.
void paint(QPainter &painter, const Layout &layout, const Shown &shown, const QRegion &region);

} // namespace lesson
