#pragma once

// Morvadel's one window. Its controls are the rows of layout.h, made in one loop; the
// chart and the state of its run are a sim::Chart (chart.h) that the handlers drive.
//
// A click on a cross button resets the chart, loads the cross's class weights and shows
// its grid in the grid box. Compute hides the box and starts the run timer. Each tick,
// onTick() gives the chart one drawn cell, which classifies it, grows that class's bar by
// 5 twips and says whether a bar has reached the top; refreshCaptions() writes each
// bar's caption from the chart's share and the draws into the count box, and asks for
// the caption strips to be repainted; paintEvent() paints the bars and the title onto
// the window, beneath the child widgets, from the chart's float twips. When the run has
// finished the timer stops and the screen reader is told (accessibility.h, in the words
// of chartdescription.h, which also gives the bars' tool tips). Clear flattens the chart
// again.
//
// Ctrl+C outside the text boxes, and the context menu of the chart area, put the run's
// numbers (results.h) and a picture of the chart area on the clipboard. The menu and its
// shortcuts also set the run's pace (sim::Pace: draws per tick, or the whole run at
// once) and bring back the last chart that Clear or another cross replaced (Ctrl+Z).
//
// Every run with draws is kept in the lesson's run log (runlog.h) when it ends or is cut
// short; the menu and Ctrl+S save the log to a file, and runs saved earlier are added
// back from files (resultfile.h).
//
// F11 opens the lesson view (lessonview.h), a second window that shows this window's
// chart for a projector; changed() tells it when to look again.

#include "layout/layout.h"
#include "session/runsession.h"
#include "widgets/paintedlabel.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class ChartFocus;
class LessonView;
class QAction;
class GridBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Yields grid cells 0..15. Left empty, the window draws fairly, seeded from the clock.
    using CellSource = session::RunSession::CellSource;

    explicit MainWindow(CellSource drawCell = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The controls; layout.h maps them to the layout's names.
    GridBox *gridBox() const { return m_gridBox; }
    QGroupBox *crossFrame() const { return m_crossFrame; }
    QRadioButton *crossButton(int cross) const { return m_crossButtons[std::size_t(cross)]; }
    QPushButton *computeButton() const { return m_computeButton; }
    QPushButton *clearButton() const { return m_clearButton; }
    QLineEdit *countBox() const { return m_countBox; }
    QLabel *countCaption() const { return m_countCaption; }
    QPlainTextEdit *teachingText() const { return m_teachingText; }
    const PaintedLabel &bar(int index) const { return m_bars[std::size_t(index)]; }
    const PaintedLabel &title() const { return m_title; }
    const QTimer &runTimer() const { return m_runTimer; }
    // The chart's stop in the tab order, through which the keyboard reads the bars.
    ChartFocus *chartFocus() const { return m_chartFocus; }

    // The chart that the bars show, and the state of its run.
    const session::RunSession &session() const { return m_session; }
    const sim::Chart &chart() const { return m_session.chart(); }
    sim::Pace pace() const { return m_session.pace(); }
    // Whether Ctrl+Z has a chart to bring back.
    bool canUndo() const { return m_session.canUndo(); }
    // What the window last told screen readers (the run's end, a pace, a chart brought
    // back, a copy); empty once the chart is reset.
    const QString &announcement() const { return m_announcement; }
    // The actions of the chart's context menu, which are also the window's shortcuts.
    QAction *paceAction(sim::Pace pace) const { return m_paceActions[std::size_t(pace)]; }
    QAction *undoAction() const { return m_undoAction; }
    QAction *saveAction() const { return m_saveAction; }
    QAction *addFilesAction() const { return m_addFilesAction; }
    // Opens and closes the lesson view (F11).
    QAction *lessonAction() const { return m_lessonAction; }
    // The lesson view, once it was opened; it stays while the window lives.
    LessonView *lessonView() const { return m_lessonView; }
    // The lesson's runs so far, and their pools.
    const runlog::RunLog &runLog() const { return m_session.runLog(); }
    // The pool of the chart's cross, which the copied results carry; none without one.
    std::optional<runlog::Pool> pool() const { return m_session.pool(); }
    // What the last save or read of a file said went wrong; empty when nothing did.
    const QString &fileProblem() const { return m_fileProblem; }
    // Where the painted labels lie, in logical pixels on the device-pixel grid of `ratio`.
    QRectF titleRect(qreal ratio = 1.0) const;
    QRectF barRect(int index, qreal ratio = 1.0) const;
    // The part of the window that the chart takes, in logical pixels: below the title,
    // above the teaching text, left of the buttons and the frame. The grid box lies inside.
    QRect chartArea() const;

public slots:
    // Chooses row `cross` of CrossTable, as its button does.
    void onCrossChosen(int cross);
    void onCompute();
    void onClear();
    // One draw of the run.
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
    // Saves the lesson's runs to `path`; false, with a message, when that failed and the
    // old file is left as it was.
    bool saveResults(const QString &path);
    // Adds the runs of each file that is whole and ours, but none that is kept already; a
    // file that is not whole and ours adds nothing, and is named in a message with the
    // line and the reason. True when all were read.
    bool addResults(const QStringList &paths);
    // The file dialogs in front of saveResults() and addResults().
    void chooseSaveFile();
    void chooseResultFiles();
    // Opens the lesson view full screen, or closes it.
    void showLessonView(bool shown);

signals:
    // The chart, its cross, the pace or the pool has changed: the lesson view follows.
    void changed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QWidget *createControl(const layout::Control &row);
    // Shows the flat bars that a reset of the session left.
    void showReset();
    // The bars' captions, from the chart's shares.
    void setCaptions();
    void refreshCaptions();
    // Compute's tool tip and accessible description: what it does, or why it cannot,
    // and the pace.
    void updateComputeHint();
    // Draws until the run finishes, at most `draws` times; then shows the chart. Ends the
    // run when a bar has reached the top.
    void drawAndShow(int draws);
    void endRun();
    // The problems of a save or of the files added, and what was done all the same.
    void showFileProblem(const QStringList &problems, const QString &also = {});
    // Whether the user will have `path`, which exists, replaced.
    bool confirmOverwrite(const QString &path);
    void announce(const QString &text);
    void createActions();
    void updateChart();
    void updateCaptions();
    int barAt(QPoint position) const;

    GridBox *m_gridBox = nullptr;
    QGroupBox *m_crossFrame = nullptr;
    std::array<QRadioButton *, layout::Option1Count> m_crossButtons{};
    QPushButton *m_computeButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QLineEdit *m_countBox = nullptr;
    QLabel *m_countCaption = nullptr;
    QPlainTextEdit *m_teachingText = nullptr;
    std::array<PaintedLabel, layout::Label2Count> m_bars;
    PaintedLabel m_title;
    ChartFocus *m_chartFocus = nullptr;
    QTimer m_runTimer;

    session::RunSession m_session;
    QString m_announcement;

    std::array<QAction *, sim::Paces.size()> m_paceActions{};
    QAction *m_undoAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_addFilesAction = nullptr;
    QAction *m_lessonAction = nullptr;
    LessonView *m_lessonView = nullptr;

    QString m_fileProblem;
};
