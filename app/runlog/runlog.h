#pragma once

#include "chart.h"
#include "crosstable.h"
#include "pace.h"
#include "statistics.h"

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

struct Run {
    QDateTime ended;            // local time, to the second: when it ended or was cut short
    int cross = 0;              // row of CrossTable
    sim::Pace pace = sim::Pace::Normal; // the pace in force when it ended
    Hits hits{};                // per bar; 0 for the classes the cross lacks
    bool finished = false;      // a bar reached the top; otherwise cut short

    int draws() const;
    bool operator==(const Run &) const = default;
};

// The run that `chart` shows; its cross must be chosen. Local time now, unless given.
Run runOf(const sim::Chart &chart, sim::Pace pace, QDateTime ended = {});

// The ratio test of hits of `cross` against its grid, as the window tests a run.
sim::RatioTest testOf(int cross, const Hits &hits);

// The finished runs of one cross, summed.
struct Pool {
    int cross = 0;
    int runs = 0;
    Hits hits{};
    int draws() const;
    sim::RatioTest test() const { return testOf(cross, hits); }
};

class RunLog {
public:
    // Keeps `run`: in place of the run at `index` when it is one (a run that undo
    // brought back and that has since gone on), else as a new one. Returns its index.
    int record(const Run &run, int index = -1);
    void append(const QList<Run> &runs) { m_runs += runs; }
    const QList<Run> &runs() const { return m_runs; }
    // The finished runs of `cross`; none while it has none.
    std::optional<Pool> pool(int cross) const;
    // The pools of every cross with a finished run, in the crosses' order.
    QList<Pool> pools() const;

private:
    QList<Run> m_runs;
};

} // namespace runlog
