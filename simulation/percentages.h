#pragma once

#include "simulation/crosstable.h"

#include <QLocale>
#include <QString>

#include <array>

namespace sim {

// Each bar's share of the summed heights, in per cent. Computed in 32-bit floats:
// the total summed from 0 in bar order, then (height * 100) rounded to float before
// dividing by it. The total must not be zero.
std::array<float, ClassCount> shares(const std::array<float, ClassCount> &heights);

// A number as the window writes it: `decimals` decimals after the locale's decimal mark,
// but always the digits 0-9 and never a group separator, whatever the locale's own digits
// (a caption in Arabic-Indic digits would not match the count box, nor paste as a number).
QString formatDecimal(double value, int decimals, const QLocale &locale = QLocale());
// A whole number the same way: Latin digits, no group separator.
QString formatCount(long long value);

// A share as a bar shows it: two decimals in the given locale's notation, then "%".
// Every per cent the window writes, a caption's or another, is written by this.
QString shareCaption(double percent, const QLocale &locale = QLocale());

} // namespace sim
