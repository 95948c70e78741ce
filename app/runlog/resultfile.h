#pragma once

#include "runlog/runlog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The lesson's runs as a file a spreadsheet opens: UTF-8 with a byte-order mark, CR LF
// line ends, cells separated by commas, a header row, one row per run, then one row per
// pool. Numbers carry a dot as decimal mark and no group separator. Why: Gnumeric and
// LibreOffice Calc both split a .csv file at commas unless told otherwise (Gnumeric takes
// no tabs there); a dot cannot be taken for a group mark, so Gnumeric reads every number
// as that number in any locale and Calc does under English, while Calc under Bulgarian
// keeps a decimal as the text it reads, never another number. A decimal comma would turn
// "0,086" into 86 in an English spreadsheet. No cell holds a comma, so none is quoted.
//
// The reader takes back only what the writer writes, strictly: the header, every cell
// of every row, the counts adding up, χ² and p as they follow from the counts, and the
// pools as they follow from the runs. Saving what it read gives the same bytes. The
// previous version's files still read: their first column's head was "Ред", they named no
// classes, and they wrote χ², the degrees of freedom and p even for runs too short to test,
// which a file now leaves empty; saved again, they take the current form.
namespace resultfile {

// What a file must agree with that the runs do not tell: the window's.
struct Rules {
    int hitsToStop = 0; // the hits at which a bar ends a run, which every run read must obey
    // The name of class `bar` of row `cross` of sim::crossAt, as its grid names it: the last
    // column names the classes in the order of the hits' columns.
    std::function<QString(int cross, int bar)> className;
    // What the column of draws a second holds for `pace`.
    std::function<QString(sim::Pace pace)> paceName;
};

// Larger is no file of ours: a lesson's runs take a few kilobytes.
inline constexpr qint64 MaxBytes = 4 * 1024 * 1024;

QByteArray write(const runlog::RunLog &log, const Rules &rules);

struct Read {
    QList<runlog::Run> runs;
    int errorLine = 0; // 1-based; 0 with an error of the whole file (not ours, too large)
    QString error;     // empty when the file was read; else why not, in Bulgarian
    bool ok() const { return error.isEmpty(); }
};
Read read(const QByteArray &bytes, const Rules &rules);

// Writes the log to `path` atomically: the old file stays whole unless the new one was
// written completely (a full disk included). Returns what went wrong, in Bulgarian with
// the path and the system's reason; empty on success.
QString save(const runlog::RunLog &log, const QString &path, const Rules &rules);

// Reads `path`: its runs, or the error as a message that names the file and the line.
// Anything but a regular file (a FIFO, a device, a socket) is refused unopened for
// reading, so that nothing waits on it. Quoted cells and names are plain text, escaped
// and cut short (quoting.h).
Read load(const QString &path, const Rules &rules);

} // namespace resultfile
