#pragma once

#include <QString>

namespace content {

// Text alternatives of the grid pictures (0 <= index < GridImageCount), in Bulgarian:
// a short name, and a description of the gametes, the classes, their colours and
// their cell counts.
QString gridImageName(int index);
QString gridImageDescription(int index);

// The name of class `index` (0 <= index) of picture `picture` ("A_B_", "с 4 доминантни
// алела"), which is also the name of the chart's class `index` for the cross whose grid
// the picture is; empty where the picture has no such class.
QString gridClassName(int picture, int index);

} // namespace content
