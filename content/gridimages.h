#pragma once

#include <QSize>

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

} // namespace content
