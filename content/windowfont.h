#pragma once

#include <QFont>

namespace content {

// The font of the window, its controls and the grid pictures: Times New Roman 12 pt,
// that is 240 twips or 16 logical pixels. Held in pixels, so that text keeps to the
// twip layout whatever dpi the display reports. Any serif face stands in where it is
// missing.
QFont windowFont();

} // namespace content
