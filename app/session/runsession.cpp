/*
 * Drives one chart through draws and keeps its runs: a run is recorded when it finishes, and when
 * a reset or undo replaces it cut short. m_record ties the chart to its log entry, so a run
 * brought back by undo overwrites its record.
 */
#include "session/runsession.h"

#include "simulation/sampling.h"

namespace session {

RunSession::RunSession(float barTop, CellSource drawCell)
    : m_drawCell(std::move(drawCell)), m_chart(barTop), m_maxDraws(sim::maxDraws(barTop))
{
    if (!m_drawCell)
        m_drawCell = sim::CellDraw(sim::clockSeed());
}

std::optional<runlog::Pool> RunSession::pool() const
{
    return m_chart.cross() < 0 ? std::nullopt : m_runLog.pool(m_chart.cross());
}

void RunSession::reset()
{
    // Kept before saving, so the saved chart carries its run's record; -1 makes the next run a new
    // one.
    keepCutShortRun();
    keepForUndo();
    m_record = -1;
    m_chart.reset();
}

void RunSession::chooseCross(int cross)
{
    reset();
    m_chart.chooseCross(cross);
}

bool RunSession::advance(int draws)
{
    bool finished = m_chart.finished();
    for (int i = 0; i < draws && !finished; ++i)
        finished = m_chart.take(m_drawCell());
    if (finished)
        keepRun();
    return finished;
}

bool RunSession::undo()
{
    if (!m_saved)
        return false;
    // Copied first: keepForUndo may overwrite m_saved.
    const Saved saved = *m_saved;
    m_saved.reset();
    keepCutShortRun();
    keepForUndo();
    m_chart = saved.chart;
    m_record = saved.record;
    return true;
}

void RunSession::keepRun()
{
    // A run before any cross has no ratio to pool against.
    if (m_chart.cross() < 0 || m_chart.draws() == 0)
        return;
    m_record = m_runLog.record(runlog::runOf(m_chart, m_pace), m_record);
}

void RunSession::keepCutShortRun()
{
    if (!m_chart.finished())
        keepRun();
}

void RunSession::keepForUndo()
{
    // A chart without draws leaves no undo; any earlier saved chart stays.
    if (m_chart.draws() > 0)
        m_saved = Saved{m_chart, m_record};
}

} // namespace session
