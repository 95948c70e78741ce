#pragma once

#include <QWidget>

class MainWindow;
class QLabel;

// The chart's one stop in the tab order, so that the painted bars can be read without a
// mouse: the arrow keys move from bar to bar, Home and End go to the first and the last,
// and hidden bars are skipped. The focused bar is marked beneath it and its tool tip
// shown (a tip of its own: Qt's tool tips vanish at the next key); a screen reader is told that the bar has the focus (accessibility.h).
//
// It lies over the chart, beneath every other control, and lets the mouse through to the
// window, which gives the bars their tool tips under the pointer.
class ChartFocus : public QWidget {
    Q_OBJECT
public:
    explicit ChartFocus(MainWindow *window);

    // The bar that has, or will get, the focus: a visible one.
    int currentBar() const { return m_bar; }
    // The chart was reset or given another cross: keeps the current bar if it is still
    // visible, or takes the first visible one.
    void chartChanged();
    // A draw has changed the numbers: the focused bar's tip follows them.
    void chartTicked();
    // The focused bar's tip, shown while the chart has the focus from the keyboard: Tab
    // or the arrow keys. Compute hands it the focus too, and a pupil with the mouse wants
    // no tip over the teaching text for that.
    const QLabel *tip() const { return m_tip; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void moveTo(int bar);
    void present();
    void showTip();
    QRect markRect(int bar) const;

    MainWindow *m_window;
    QLabel *m_tip = nullptr;
    int m_bar = 0;
    bool m_tipWanted = false;
};
