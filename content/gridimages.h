#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace content {

// The six offspring-grid pictures drawn from tables: 0 is the sex-determination grid
// shown at start-up, 1..5 the grids of the five crosses, in the order of the option
// buttons.
inline constexpr int GridImageCount = 6;
// Every picture: those six, then the squares that the cross engine builds for the other
// crosses. The picture of cross `c` (sim::crossAt) is c + 1.
inline constexpr int PictureCount = 15;

// A phenotype class of a grid: its name, which is also the chart's class of the same
// index, the colours of its cells and the words for their colour ("1 е лилава", "3 са
// зелени").
struct GridClass {
    QString name;
    QColor fill;
    QColor ink;
    QString colourOne;
    QString colourMany;
};

// A grid picture as facts, however it is made: its texts row by row with the header row
// and column, and the class of each inner cell.
struct Grid {
    int rows = 0;    // with the header row
    int columns = 0; // with the header column
    QStringList texts;      // rows * columns, emphasis marks removed; the corner is empty
    QList<int> cellClasses; // the inner cells, row by row
    QList<GridClass> classes;
    // What a drawn square says above its cells: the cross and its parents. Empty for the
    // pictures drawn from tables, whose cross its option button names.
    QString heading;
    // The parents, where the picture knows them: "майката (XAXa)"; empty otherwise.
    QString topParent;
    QString leftParent;

    QString text(int row, int column) const { return texts[row * columns + column]; }
    // Of the inner cell at (row, column), both counted from 1.
    int classOf(int row, int column) const { return cellClasses[(row - 1) * (columns - 1) + column - 1]; }
    int innerCells() const { return int(cellClasses.size()); }
    int cellsOf(int cls) const { return int(cellClasses.count(cls)); }
};

// The facts of picture `index`, 0 <= index < PictureCount; built once, at the first call.
const Grid &gridOf(int index);

// Size of picture `index` (0 <= index < PictureCount) in logical pixels (96 dpi).
QSize gridImageSize(int index);

// Paints picture `index` with its top-left corner at the painter's origin, in logical
// pixels, so that it is drawn sharp at whatever device pixel ratio the painter has.
void paintGridImage(QPainter &painter, int index);

// One cell of a grid picture as it is painted.
struct GridCell {
    int row = 0;             // 0 is the header row
    int column = 0;          // 0 is the header column
    QRect rect;              // logical pixels from the picture's top-left corner, edge included
    QColor fill;             // inside the one-pixel edge
    QColor ink;              // text colour
    QString text;            // a digit is a gene number and is drawn as a subscript
    bool emphasised = false; // bold, italic and underlined
};

// The cells of picture `index`, row by row from the header row, each row from the
// header column; the top-left corner cell has an empty text.
QList<GridCell> gridImageCells(int index);

} // namespace content
