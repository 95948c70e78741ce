#pragma once

#include <QString>

// Text from outside (an argument, a file's name or cell) as a message may quote it:
// control and format characters escaped (\e, \n, \x9b, \u{202e}), so that neither a
// terminal nor a dialog obeys or hides them, and cut short, so that a cell of megabytes
// is no message of megabytes. Plain text: a dialog that shows it must show it as such.
namespace quoting {

// Characters of a quoted text shown at most; a longer one ends in an ellipsis.
inline constexpr int MaxQuoted = 60;

// `text` with every code point shown, cut to at most `limit` characters and "…". Reads
// no further into `text` than it shows.
QString printable(const QString &text, int limit);

// printable(text, MaxQuoted) in Bulgarian quotation marks.
QString quoted(const QString &text);

} // namespace quoting
