#pragma once

#include "session/runsession.h"
#include "widgets/paintedlabel.h"

#include <QAccessible>
#include <QWidget>

#include <array>

class QLabel;

// The chart of a run: the bars of the session's chart, painted from its float twips with
// their captions, their tool tips under the pointer, and the chart's one stop in the tab
// order, so that the bars can be read without a mouse. The arrow keys move from bar to
// bar, Home and End go to the first and the last, and hidden bars are skipped; the
// focused bar is marked beneath it, its tip shown (a tip of its own: Qt's tool tips
// vanish at the next key), and a screen reader told that the bar has the focus.
//
// It covers the chart's area of the window, beneath every other control, so that the
// grid box lies over it. Its rectangles are in the window's logical pixels, as the layout
// puts them. Screen readers meet the bars as parts of the window's interface, beside
// the chart (createBarPart()).
class ChartView : public QWidget {
    Q_OBJECT
public:
    // Over `area` of `window`, showing the chart of `session`, which outlives it.
    ChartView(const session::RunSession &session, const QRect &area, QWidget *window);

    // The chart's accessible interface; once, before the first view is made (setUpQt).
    static void installAccessibility();

    const sim::Chart &chart() const { return m_session.chart(); }
    const PaintedLabel &bar(int index) const { return m_bars[std::size_t(index)]; }
    // Where bar `index` lies, in the window's logical pixels on the device-pixel grid of
    // `ratio`.
    QRectF barRect(int index, qreal ratio = 1.0) const;
    // The visible bar under `position` (the window's), or -1.
    int barAt(QPoint position) const;

    // The bar that has, or will get, the focus: a visible one.
    int currentBar() const { return m_bar; }
    // The focused bar's tip, shown while the chart has the focus from the keyboard: Tab
    // or the arrow keys. Compute hands it the focus too, and a pupil with the mouse wants
    // no tip over the teaching text for that.
    const QLabel *tip() const { return m_tip; }

    // A draw has changed the numbers: the captions follow the chart's shares, the strips
    // under them are repainted, and the focused bar's tip follows.
    void showDraws();
    // The captions of a chart that undo brought back, as its last draw left them.
    void showCaptions();
    // The chart was reset: every bar is repainted anywhere between the top of a finished
    // run and where they lie at start-up.
    void showReset();
    // The chart was reset, given another cross or brought back: keeps the current bar if it
    // is still visible, or takes the first visible one.
    void chartChanged();
    // Tells screen readers that the bars' names, descriptions and visibility may have
    // changed.
    void announceReset();

    // Bar `index` for screen readers, for the window's interface to list among its parts
    // and to give back the id it was registered under (setBarPart).
    QAccessibleInterface *createBarPart(int index) const;
    void setBarPart(int index, QAccessible::Id id) { m_barParts[std::size_t(index)] = id; }
    // The bar's part, made with the window's interface if nobody asked for it yet; null
    // where the window has no such interface.
    QAccessibleInterface *barPart(int index) const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void moveTo(int bar);
    void present();
    void showTip();
    QRect markRect(int bar) const;
    // The window's logical pixels as this widget's.
    QRect local(const QRect &rect) const { return rect.translated(-pos()); }

    const session::RunSession &m_session;
    std::array<PaintedLabel, sim::ClassCount> m_bars;
    std::array<QAccessible::Id, sim::ClassCount> m_barParts{};
    QLabel *m_tip = nullptr;
    int m_bar = 0;
    bool m_tipWanted = false;
};
