#pragma once

#include "simulation/chart.h"
#include "simulation/crosstable.h"
#include "simulation/pace.h"
#include "simulation/statistics.h"

#include <QDateTime>
#include <QList>

#include <array>
#include <optional>

// The lesson's runs: every run that ended or was cut short, kept for as long as the
// program runs, and their pools, one per cross, which show the law of large numbers
// that a single run hardly can. Plain values on Qt Core; the window records, the result
// file (resultfile.h) saves and reads them.
namespace runlog {

using Hits = std::array<int, sim::ClassCount>;
// Sums over runs: any number of files may be added, so an int could overflow.
using Totals = std::array<long long, sim::ClassCount>;

struct Run {
    // When it ended or was cut short: the wall-clock time where it was made, to the
    // second, held as UTC so that the time zone and summer time of whoever reads it back
    // neither move nor refuse it (the file keeps no zone, as a wall clock shows none).
    QDateTime ended;
    int cross = 0;              // a row of sim::crossAt
    sim::Pace pace = sim::Pace::Normal; // the pace in force when it ended
    Hits hits{};                // per bar; 0 for the classes the cross lacks
    bool finished = false;      // a bar reached the top; otherwise cut short

    int draws() const;
    bool operator==(const Run &) const = default;
};

size_t qHash(const Run &run, size_t seed = 0);

// The run that `chart` shows; its cross must be chosen. Its local time `ended` (now,
// unless given), as a wall clock shows it.
Run runOf(const sim::Chart &chart, sim::Pace pace, QDateTime ended = {});

// The ratio test of hits of `cross` against its grid, as the window tests a run.
sim::RatioTest testOf(int cross, const Totals &hits);
sim::RatioTest testOf(int cross, const Hits &hits);

// The finished runs of one cross, summed.
struct Pool {
    int cross = 0;
    long long runs = 0;
    Totals hits{};
    long long draws() const;
    sim::RatioTest test() const { return testOf(cross, hits); }
};

class RunLog {
public:
    // Keeps `run`: in place of the run at `index` when it is one (a run that undo
    // brought back and that has since gone on), else as a new one. Returns its index.
    int record(const Run &run, int index = -1);
    // Keeps those of `runs` that are not kept yet, in their order, and returns how many:
    // a file added twice, or the lesson's own saved file, adds no run a second time.
    // Two runs are one when they are equal in every field, to the second.
    qsizetype appendNew(const QList<Run> &runs);
    const QList<Run> &runs() const { return m_runs; }
    // The finished runs of `cross`; none while it has none.
    std::optional<Pool> pool(int cross) const;
    // The pools of every cross with a finished run, in the crosses' order.
    QList<Pool> pools() const;

private:
    QList<Run> m_runs;
};

// Whether the hits of a run of `cross` are those that a run can have when the bars stop at
// `hitsToStop` hits: none in a class the cross lacks, none above the stop, and exactly
// one class at the stop when it finished, none when it was cut short; at least one draw.
bool possible(const Run &run, int hitsToStop);

} // namespace runlog
