#pragma once

// Morvadel's one window. It builds its controls from the rows of layout.h in one loop,
// owns the run's timer and its session (session/runsession.h), which holds the rules of
// a run, and forwards what happens to them:
//
//   - Compute, Clear, the cross buttons, the paces, undo and the lesson view are run
//     actions (actions/runactions.h), shared with the lesson view's menu and keys. A
//     cross resets the session, loads the cross and shows its grid in the grid box;
//     Compute hides the box and starts the timer (or draws the whole run at once).
//   - Each tick draws as many cells as the pace asks (RunSession::tick); the chart view
//     (widgets/chartview.h) repaints the bars' caption strips, the count box counts, and
//     when a bar has reached the top the timer stops and screen readers hear how the run
//     ended (reader/announcer.h, in the words of words/chartdescription.h).
//   - Ctrl+C outside the text boxes, and the chart's context menu, put the run's numbers
//     (results/results.h) and a picture of the chart's area on the clipboard; Ctrl+S and
//     the menu save the lesson's runs and add runs from files (window/resultfiles.h).
//   - F11 opens the lesson view (lesson/lessonview.h), a second window that shows the
//     session for a projector; the window tells it when to look again.
//
// Screen readers meet the window with its painted title, the chart's bars and the status
// of its news as parts of its interface (window/windowaccessible.cpp).

#include "layout/layout.h"
#include "reader/announcer.h"
#include "session/runsession.h"
#include "widgets/paintedlabel.h"

#include <QTimer>
#include <QWidget>

#include <array>

class ChartView;
class GridBox;
class LessonView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ResultFiles;
class RunActions;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Yields grid cells 0..15. Left empty, the window draws fairly, seeded from the clock.
    using CellSource = session::RunSession::CellSource;

    explicit MainWindow(CellSource drawCell = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The window's accessible interface; once, before the first window is made (setUpQt).
    static void installAccessibility();

    // The controls; layout.h maps them to the layout's names.
    GridBox *gridBox() const { return m_gridBox; }
    QGroupBox *crossFrame() const { return m_crossFrame; }
    QRadioButton *crossButton(int cross) const { return m_crossButtons[std::size_t(cross)]; }
    QPushButton *computeButton() const { return m_computeButton; }
    QPushButton *clearButton() const { return m_clearButton; }
    QLineEdit *countBox() const { return m_countBox; }
    QLabel *countCaption() const { return m_countCaption; }
    QPlainTextEdit *teachingText() const { return m_teachingText; }
    // The bars, painted, and the chart's stop in the tab order.
    ChartView *chartView() const { return m_chartView; }
    const PaintedLabel &title() const { return m_title; }
    // The timer of a run: its ticks draw. Tests hold its ticks back and tick by hand.
    QTimer &runTimer() { return m_runTimer; }
    const QTimer &runTimer() const { return m_runTimer; }

    // The run, its pace, undo and the lesson's runs that the window shows.
    const session::RunSession &session() const { return m_session; }
    // What the window last told screen readers (the run's end, a pace, a chart brought
    // back, a copy); empty once the chart is reset.
    Announcer &announcer() { return m_announcer; }
    const QString &announcement() const { return m_announcer.text(); }
    // What can be done to a run, shared with the lesson view.
    RunActions &runActions() const { return *m_actions; }
    // Saving the runs and adding runs from files.
    ResultFiles &resultFiles() const { return *m_files; }
    // The lesson view, once it was opened; it stays while the window lives.
    LessonView *lessonView() const { return m_lessonView; }
    // Where the title lies, in logical pixels on the device-pixel grid of `ratio`.
    QRectF titleRect(qreal ratio = 1.0) const;
    // The part of the window that the chart takes, in logical pixels: below the title,
    // above the teaching text, left of the buttons and the frame. The grid box lies inside.
    QRect chartArea() const;

public slots:
    // Chooses row `cross` of the crosses (sim::crossAt), as its button or menu item does.
    void onCrossChosen(int cross);
    void onCompute();
    void onClear();
    // One tick of the run's timer.
    void onTick();
    // Puts the current run on the clipboard: its numbers as text and HTML, and the
    // chart area as a picture; says so for two seconds over the chart and to screen
    // readers.
    void copyResults();
    // Sets the pace of this run and the next ones. A run going on takes it at its next
    // tick; "at once" draws the rest of it now. Told to screen readers unless `quietly`.
    void setPace(sim::Pace pace, bool quietly = false);
    // Brings back the last chart that a reset replaced, exactly as it was, stopped; the
    // chart it replaces is kept in its turn if it has draws. Nothing when there is none.
    void undo();
    // Opens the lesson view full screen, or closes it.
    void showLessonView(bool shown);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QWidget *createControl(const layout::Control &row);
    void connectActions();
    // Shows the flat bars that a reset of the session left.
    void showReset();
    void enableCompute(bool enabled);
    void showCrossButtons(int cross);
    void showWindowTitle();
    // Compute's tool tip and accessible description: what it does, or why it cannot,
    // and the pace.
    void updateComputeHint();
    // Shows the chart after the session's draws; ends the run when they `finished` it.
    void showDraws(bool finished);
    void endRun();
    // Screen readers learn of a reset chart: its bars, and no news.
    void announceReset();
    // The lesson view, if open, shows what the session now holds.
    void followRun();

    session::RunSession m_session;
    Announcer m_announcer{this};
    RunActions *m_actions;
    ResultFiles *m_files;

    GridBox *m_gridBox = nullptr;
    QGroupBox *m_crossFrame = nullptr;
    std::array<QRadioButton *, layout::Option1Count> m_crossButtons{};
    QPushButton *m_computeButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QLineEdit *m_countBox = nullptr;
    QLabel *m_countCaption = nullptr;
    QPlainTextEdit *m_teachingText = nullptr;
    PaintedLabel m_title;
    ChartView *m_chartView = nullptr;
    QTimer m_runTimer;
    LessonView *m_lessonView = nullptr;
};
