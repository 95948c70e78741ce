#pragma once

#include <QString>

// A short explanation of each cross of the lessons beyond the window's five variants
// (sim::genetics::Lessons): its classic example, the parents' genotypes and gametes as
// the cross engine gives them, and why its ratio is what it is, in the terms of Bulgarian
// textbooks.
namespace crosswords {

// The explanation of lesson `lesson` (an index into sim::genetics::Lessons); empty for
// the window's five variants, which the teaching text explains.
QString explanation(int lesson);

} // namespace crosswords
