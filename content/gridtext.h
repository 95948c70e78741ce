#pragma once

#include <QString>

namespace content {

// Text alternatives of the grid pictures (0 <= index < PictureCount), in Bulgarian:
// a short name, and a description of the grid as the pictures draw it: whose gametes
// head the columns and the rows, that the cells hold the offspring's genotypes, what
// the letters and the colours stand for, how many cells each class has and of which
// colour, and which cells are emphasised.
QString gridImageName(int index);
QString gridImageDescription(int index);

// The name of class `index` (0 <= index) of picture `picture` ("A_B_", "с 4 доминантни
// алела"), which is also the name of the chart's class `index` for the cross whose grid
// the picture is; empty where the picture has no such class.
QString gridClassName(int picture, int index);

} // namespace content
