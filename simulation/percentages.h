#pragma once

#include "crosstable.h"

#include <QLocale>
#include <QString>

#include <array>

namespace sim {

// Each bar's share of the summed heights, in per cent. Computed in 32-bit floats:
// the total summed from 0 in bar order, then (height * 100) rounded to float before
// dividing by it. The total must not be zero.
std::array<float, ClassCount> shares(const std::array<float, ClassCount> &heights);

// A share as a bar shows it: two decimals in the given locale's notation, then "%".
// Every per cent the window writes, a caption's or another, is written by this.
QString shareCaption(double percent, const QLocale &locale = QLocale());

} // namespace sim
