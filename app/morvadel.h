#pragma once

// Morvadel's one window. Its controls are the rows of layout.h, made in one loop; the
// chart and the state of its run are a sim::Chart (chart.h) that the handlers drive.
//
// A click on a cross (Option1) resets the chart, loads the cross's class weights and
// shows its grid in the display box Picture1(0). Compute (Command1(0)) hides the box and
// starts Timer1. Each tick, OnTimerTick() gives the chart one drawn cell, which
// classifies it, grows that class's bar by 5 twips and says whether a bar has reached
// the top; RefreshPercentages() writes each bar's caption from the chart's share, the
// count into Text2(0), and asks for the caption strips to be repainted; paintEvent()
// paints the bars (Label2) and the title onto the window, beneath the child widgets,
// from the chart's float twips. When the run has finished the timer stops and the
// screen reader is told (accessibility.h, in the words of chartdescription.h, which
// also gives the bars' tool tips). Clear (Command1(1)) flattens the chart again.
//
// Ctrl+C outside the text boxes, and the context menu of the chart area, put the run's
// numbers (results.h) and a picture of the chart area on the clipboard.

#include "chart.h"
#include "layout.h"
#include "windowlesslabel.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class ChartFocus;
class PictureBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class Morvadel : public QWidget {
    Q_OBJECT
public:
    // Yields grid cells 0..15. Left empty, start-up seeds a fair draw from the clock.
    using CellSource = std::function<int()>;

    explicit Morvadel(CellSource drawCell = {}, QWidget *parent = nullptr);
    ~Morvadel() override;

    // Controls, by the names and indexes of the layout.
    PictureBox *Picture1(int index) const { return m_picture1[index]; }
    QRadioButton *Option1(int index) const { return m_option1[index]; }
    QPushButton *Command1(int index) const { return m_command1[index]; }
    QGroupBox *Frame1() const { return m_frame1; }
    QLineEdit *Text2() const { return m_text2; }
    QPlainTextEdit *Text1() const { return m_text1; }
    const WindowlessLabel &Label2(int index) const { return m_label2[index]; }
    const WindowlessLabel &Label1() const { return m_label1; }
    QLabel *Label3() const { return m_label3; }
    const QTimer &Timer1() const { return m_timer1; }
    // The chart's stop in the tab order, through which the keyboard reads the bars.
    ChartFocus *chartFocus() const { return m_chartFocus; }

    // The chart that the bars show, and the state of its run: ClassWeights, DrawCount,
    // BaseTop and HitClass live there.
    const sim::Chart &chart() const { return m_chart; }
    // Where the painted labels lie, in logical pixels on the device-pixel grid of `ratio`.
    QRectF titleRect(qreal ratio = 1.0) const;
    QRectF barRect(int index, qreal ratio = 1.0) const;
    // The part of the window that the chart takes, in logical pixels: below the title,
    // above Text1, left of the buttons and the frame. The display box lies inside.
    QRect chartArea() const;

public slots:
    void OnCommandClick(int index);
    void OnCrossClick(int index);
    void OnTimerTick();
    // Puts the current run on the clipboard: its numbers as text and HTML, and the
    // chart area as a picture.
    void copyResults();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QWidget *createControl(const layout::Control &row);
    void OnFormLoad();
    void ResetBars();
    void RefreshPercentages();
    // Compute's tool tip and accessible description: what it does, or why it cannot.
    void updateComputeHint();
    void updateChart();
    void updateCaptions();
    int barAt(QPoint position) const;

    std::array<PictureBox *, layout::Picture1Count> m_picture1{};
    std::array<QRadioButton *, layout::Option1Count> m_option1{};
    std::array<QPushButton *, layout::Command1Count> m_command1{};
    QGroupBox *m_frame1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QPlainTextEdit *m_text1 = nullptr;
    std::array<WindowlessLabel, layout::Label2Count> m_label2;
    WindowlessLabel m_label1;
    QLabel *m_label3 = nullptr;
    ChartFocus *m_chartFocus = nullptr;
    QTimer m_timer1;

    CellSource m_drawCell;
    sim::Chart m_chart;
};
