#include "runlog.h"

#include <numeric>
#include <vector>

namespace runlog {

namespace {

int sum(const Hits &hits)
{
    return std::accumulate(hits.begin(), hits.end(), 0);
}

} // namespace

int Run::draws() const
{
    return sum(hits);
}

int Pool::draws() const
{
    return sum(hits);
}

Run runOf(const sim::Chart &chart, sim::Pace pace, QDateTime ended)
{
    if (!ended.isValid())
        ended = QDateTime::currentDateTime();
    // Seconds only: the file keeps no more, and a run read back must equal the one kept.
    ended.setTime(QTime(ended.time().hour(), ended.time().minute(), ended.time().second()));
    Run run{ended, chart.cross(), pace, {}, chart.finished()};
    for (int bar = 0; bar < sim::ClassCount; ++bar)
        run.hits[std::size_t(bar)] = chart.hits(bar);
    return run;
}

sim::RatioTest testOf(int cross, const Hits &hits)
{
    const sim::Cross &row = sim::CrossTable[std::size_t(cross)];
    std::vector<sim::ClassTally> tallies;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        const int h = hits[std::size_t(bar)];
        if (!row.barHidden[std::size_t(bar)])
            tallies.push_back({h, row.weights[std::size_t(bar)]});
        else if (h > 0)
            tallies.push_back({h, 0});
    }
    return sim::testRatio(tallies);
}

int RunLog::record(const Run &run, int index)
{
    if (index >= 0 && index < m_runs.size()) {
        m_runs[index] = run;
        return index;
    }
    m_runs.append(run);
    return int(m_runs.size() - 1);
}

std::optional<Pool> RunLog::pool(int cross) const
{
    Pool pool{cross, 0, {}};
    for (const Run &run : m_runs) {
        if (run.cross != cross || !run.finished)
            continue;
        ++pool.runs;
        for (int bar = 0; bar < sim::ClassCount; ++bar)
            pool.hits[std::size_t(bar)] += run.hits[std::size_t(bar)];
    }
    if (pool.runs == 0)
        return std::nullopt;
    return pool;
}

QList<Pool> RunLog::pools() const
{
    QList<Pool> out;
    for (int cross = 0; cross < int(sim::CrossTable.size()); ++cross) {
        if (const auto p = pool(cross))
            out.append(*p);
    }
    return out;
}

} // namespace runlog
