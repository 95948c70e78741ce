#pragma once

#include "simulation/crosstable.h"
#include "simulation/pace.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QWidget;

// What a pupil or a teacher can do to a run, as actions: Compute, Clear, one per cross
// (the window's five variants, then the crosses of the other lessons),
// the paces (Ctrl+1 to Ctrl+3), undo (Ctrl+Z) and the lesson view (F11). One set, with
// their texts, keys and states, which the window's buttons and menu and the lesson view's
// menu and keys share; the window connects what they do and keeps their states.
class RunActions : public QObject {
    Q_OBJECT
public:
    explicit RunActions(QObject *parent = nullptr);

    QAction *compute() const { return m_compute; }
    QAction *clear() const { return m_clear; }
    // Row `cross` of the crosses (sim::crossAt); checked where a menu shows the chart's cross.
    QAction *cross(int cross) const { return m_crosses[std::size_t(cross)]; }
    // Adds a submenu of crosses to `menu`: the window's five variants, or the crosses of
    // the other lessons; the chart's cross `chosen` checked.
    enum class Crosses { Variants, OtherLessons };
    void addCrossesTo(QMenu *menu, Crosses which, int chosen) const;
    // Checked for the pace in force, one at a time.
    QAction *pace(sim::Pace pace) const { return m_paces[std::size_t(pace)]; }
    QAction *undo() const { return m_undo; }
    // Checked while the lesson view is open.
    QAction *lessonView() const { return m_lessonView; }

    // The actions with keys of their own (the paces, undo, the lesson view), for a window
    // that takes those keys.
    void addKeysTo(QWidget *window) const;

private:
    QAction *m_compute;
    QAction *m_clear;
    std::array<QAction *, sim::CrossCount> m_crosses{};
    std::array<QAction *, sim::Paces.size()> m_paces{};
    QAction *m_undo;
    QAction *m_lessonView;
};
