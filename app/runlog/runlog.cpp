/*
 * Builds runs from the chart, sums finished runs into one pool per cross, tests hits against a
 * cross's weights and checks whether hits can occur. RunLog holds the runs in one list: record()
 * replaces or appends by index, appendNew() drops runs equal in every field to a kept one, and
 * pool() and pools() recompute sums on each call.
 */
#include "runlog/runlog.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace runlog {

int Run::draws() const
{
    return std::accumulate(hits.begin(), hits.end(), 0);
}

long long Pool::draws() const
{
    // The 0LL start makes accumulate add in long long; a plain 0 would sum the totals as int.
    return std::accumulate(hits.begin(), hits.end(), 0LL);
}

size_t qHash(const Run &run, size_t seed)
{
    // Hashes every field that operator== compares, so equal runs hash alike, as the QSet in
    // appendNew needs.
    return qHashMulti(seed, run.ended, run.cross, int(run.pace), run.finished,
                      qHashRange(run.hits.begin(), run.hits.end()));
}

Run runOf(const sim::Chart &chart, sim::Pace pace, QDateTime ended)
{
    if (!ended.isValid())
        ended = QDateTime::currentDateTime();
    ended = ended.toLocalTime();
    // Seconds only: the file keeps no more, and a run read back must equal the one kept.
    const QTime time(ended.time().hour(), ended.time().minute(), ended.time().second());
    // The local wall-clock time is relabelled as UTC, not converted: 14:05:33.870 local becomes
    // 14:05:33 UTC.
    Run run{QDateTime(ended.date(), time, Qt::UTC), chart.cross(), pace, {}, chart.finished()};
    for (int bar = 0; bar < sim::ClassCount; ++bar)
        run.hits[std::size_t(bar)] = chart.hits(bar);
    return run;
}

sim::RatioTest testOf(int cross, const Hits &hits)
{
    Totals totals{};
    std::copy(hits.begin(), hits.end(), totals.begin());
    return testOf(cross, totals);
}

sim::RatioTest testOf(int cross, const Totals &hits)
{
    const sim::Cross &row = sim::crossAt(cross);
    std::vector<sim::ClassTally> tallies;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        const long long h = hits[std::size_t(bar)];
        // A shown class is tallied with its weight even at zero hits; a hidden class enters only
        // with hits, at weight 0.
        if (!row.barHidden[std::size_t(bar)])
            tallies.push_back({h, row.weights[std::size_t(bar)]});
        else if (h > 0)
            tallies.push_back({h, 0});
    }
    return sim::testRatio(tallies);
}

int RunLog::record(const Run &run, int index)
{
    // Any index outside the list, the default -1 included, appends.
    if (index >= 0 && index < m_runs.size()) {
        m_runs[index] = run;
        return index;
    }
    m_runs.append(run);
    return int(m_runs.size() - 1);
}

qsizetype RunLog::appendNew(const QList<Run> &runs)
{
    // Seeded with the kept runs and grown as runs are added, so for runs {A, A, B} with A already
    // kept, only B is appended and 1 returned.
    QSet<Run> kept(m_runs.begin(), m_runs.end());
    const qsizetype before = m_runs.size();
    for (const Run &run : runs) {
        if (!kept.contains(run)) {
            kept.insert(run);
            m_runs.append(run);
        }
    }
    return m_runs.size() - before;
}

std::optional<Pool> RunLog::pool(int cross) const
{
    Pool pool{cross, 0, {}};
    for (const Run &run : m_runs) {
        // Cut-short runs never enter a pool.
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
    for (int cross = 0; cross < sim::CrossCount; ++cross) {
        if (const auto p = pool(cross))
            out.append(*p);
    }
    return out;
}

bool possible(const Run &run, int hitsToStop)
{
    const sim::Cross &row = sim::crossAt(run.cross);
    int atStop = 0;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        const int h = run.hits[std::size_t(bar)];
        if (h < 0 || h > hitsToStop || (h > 0 && row.barHidden[std::size_t(bar)]))
            return false;
        atStop += h == hitsToStop;
    }
    // With hitsToStop 10, hits {10, 3, 0, …} pass when finished (atStop 1) and fail when cut
    // short.
    return run.draws() > 0 && atStop == (run.finished ? 1 : 0);
}

} // namespace runlog
