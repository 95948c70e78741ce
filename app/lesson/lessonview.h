#pragma once

#include "lesson/lessonscene.h"
#include "session/runsession.h"

#include <QWidget>

class RunActions;

// The lesson view: a second top-level window for the projector, showing the run of the
// main window (its session, read, never copied) at any size. The cross's Punnett
// square with each draw's cell lit, the classes' bars in the square's colours against the
// grid's shares, the draws, the pace, and the run's end and the pool in words.
//
// The keyboard goes through the square's cells and the chart's rows with the arrow keys,
// Home and End, and a screen reader hears each (lessonaccessible.h); Escape and F11
// close the view. The run's actions (runactions.h) work here as in the main window: the
// pace and undo keys, and the context menu starts and clears a run and chooses the cross,
// so that a teacher at the projector needs no other window. The main window tells it
// when to look again (follow()).
class LessonView : public QWidget {
    Q_OBJECT
public:
    // A window of its own, which `window` owns and keeps, showing `session` in the
    // window's locale; both outlive it.
    LessonView(const session::RunSession &session, RunActions &actions, QWidget *window);

    // Its accessible interface; once, before the first view is made (setUpQt).
    static void installAccessibility();

    const session::RunSession &session() const { return m_session; }
    // The locale of the window, whose numbers the view shows.
    QLocale runLocale() const;
    const lesson::Layout &sceneLayout() const { return m_layout; }
    lesson::Shown shown() const;
    // Every text shown now, in its box, as painted.
    QList<lesson::Text> texts() const { return lesson::texts(m_layout, shown()); }

    // The item that has, or will get, the keyboard's focus: 0..15 the square's cells,
    // then the chart's rows. The view has it while it is the active window.
    int focusItem() const { return m_focus; }
    int itemCount() const { return lesson::itemCount(m_layout); }

    // Full screen on the main window's screen.
    void open();

public slots:
    // Shows what the main window's run now is, repainting only what changed.
    void follow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void relayout();
    // Where the bars end and their hits now, so that the next tick repaints only what it
    // changes.
    void rememberBars();
    void moveFocus(int item);
    // What the keyboard's mark covers: the focused item and a little around it.
    QRect focusMarkRect() const;

    QWidget *m_window;
    const session::RunSession &m_session;
    RunActions &m_actions;
    lesson::Layout m_layout;
    int m_focus = 0;
    bool m_focusShown = false;
    // What the last repaint showed, so that a tick repaints only its changes.
    int m_draws = -1;
    int m_lastCell = -1;
    int m_pace = -1;
    QList<qreal> m_barEnds;
    QList<int> m_hits;
};
