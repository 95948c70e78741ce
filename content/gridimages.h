#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace content {

// The six offspring-grid pictures: 0 is the sex-determination grid shown at start-up,
// 1..5 the grids of the five crosses, in the order of the option buttons.
inline constexpr int GridImageCount = 6;

// Size of picture `index` (0 <= index < GridImageCount) in logical pixels (96 dpi).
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
