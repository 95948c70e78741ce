#pragma once

#include <QString>

namespace content {

// Text alternatives of the grid pictures (0 <= index < GridImageCount), in Bulgarian:
// a short name, and a description of the gametes, the classes, their colours and
// their cell counts.
QString gridImageName(int index);
QString gridImageDescription(int index);

} // namespace content
