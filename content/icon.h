#pragma once

#include <QIcon>

namespace content {

// The window icon: a 32 x 32 hamburger with transparent corners and edges.
QIcon windowIcon();

} // namespace content
