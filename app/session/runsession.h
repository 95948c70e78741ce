#pragma once

#include "runlog/runlog.h"
#include "simulation/chart.h"
#include "simulation/pace.h"

#include <QList>

#include <functional>
#include <optional>

namespace session {

// The rules of a lesson's runs, without widgets: the chart and its run, the pace, the
// runs kept so far and the chart that undo brings back. The window owns one, drives it
// from its buttons and its timer, and shows what it holds; the lesson view reads it.
//
// Every run with draws is kept in the run log when it ends, and when a reset, undo or
// the end of the lesson cuts it short; a run that undo brings back keeps its one record.
class RunSession {
public:
    // Yields grid cells 0..15.
    using CellSource = std::function<int()>;

    // A chart as start-up leaves it, its bars' tops at `barTop` (twips), no cross, the
    // normal pace. Draws with `drawCell`; left empty, fairly, seeded from the clock.
    explicit RunSession(float barTop, CellSource drawCell = {});

    const sim::Chart &chart() const { return m_chart; }
    sim::Pace pace() const { return m_pace; }
    const runlog::RunLog &runLog() const { return m_runLog; }
    // The pool of the chart's cross; none before a cross, or while it has no finished run.
    std::optional<runlog::Pool> pool() const;
    // Whether undo() has a chart to bring back.
    bool canUndo() const { return m_saved.has_value(); }
    // The draws of the longest run: what "at once" draws at most.
    int maxDraws() const { return m_maxDraws; }

    // Flat bars for a new run of the same cross (Clear). The run they replace is kept if
    // cut short, and the chart is kept for undo if it has draws.
    void reset();
    // A reset, then row `cross` of sim::crossAt.
    void chooseCross(int cross);
    // Draws until the run finishes, at most `draws` times. Returns whether it has
    // finished; a finished run is kept.
    bool advance(int draws);
    // One tick of the run's timer at the pace in force.
    bool tick() { return advance(sim::drawsPerTick(m_pace)); }
    // The rest of the run, as "at once" draws it.
    bool runToEnd() { return advance(m_maxDraws); }
    void setPace(sim::Pace pace) { m_pace = pace; }
    // Brings back the last chart that a reset replaced, exactly as it was; the chart it
    // replaces is kept for undo in its turn if it has draws. False when there is none.
    bool undo();
    // Keeps the chart's run if it has draws and has not finished: the lesson ends.
    void keepCutShortRun();
    // Keeps those of `runs` that are not kept yet (runs read from files); returns how many.
    qsizetype addRuns(const QList<runlog::Run> &runs) { return m_runLog.appendNew(runs); }

private:
    void keepRun();
    void keepForUndo();

    CellSource m_drawCell;
    sim::Chart m_chart;
    int m_maxDraws;
    sim::Pace m_pace = sim::Pace::Normal;
    runlog::RunLog m_runLog;
    int m_record = -1; // the chart's run in the log, once it is there

    // A chart that a reset replaced, with its run's record.
    struct Saved {
        sim::Chart chart;
        int record = -1;
    };
    std::optional<Saved> m_saved;
};

} // namespace session
