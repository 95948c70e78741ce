/*
 * Gives the painted chart a keyboard focus of its own: a widget over the chart area keeps the
 * current bar in m_bar, paints a black mark under it while focused, and moves to another visible
 * bar on the arrow keys, Home and End. Each move repaints the old and new marks, then present()
 * updates the tip and tells screen readers which bar has the focus. The tip shows only while
 * m_tipWanted holds, which focus from Tab or an arrow key sets and losing the focus clears.
 * chartChanged and chartTicked keep the bar and its tip in step with the chart.
 */
#include "window/chartfocus.h"

#include "reader/accessibility.h"
#include "words/chartdescription.h"
#include "widgets/countbox.h"
#include "layout/layout.h"
#include "window/mainwindow.h"
#include "layout/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

ChartFocus::ChartFocus(MainWindow *window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("Chart"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->chartArea());
    setAccessibleName(QStringLiteral("Стълбове на опита"));
    setAccessibleDescription(QStringLiteral("Със стрелките се преминава от стълб на стълб."));
}

void ChartFocus::chartChanged()
{
    // A bar the changed chart hides falls back to bar 0.
    if (!m_window->chart().visible(m_bar))
        m_bar = 0;
    if (hasFocus())
        present();
}

void ChartFocus::chartTicked()
{
    if (hasFocus())
        showTip();
}

void ChartFocus::keyPressEvent(QKeyEvent *event)
{
    const sim::Chart &chart = m_window->chart();
    // Walks from `bar` in the direction of `step` to the first visible bar, or gives -1 past
    // either end; e.g. from bar 3 with step -1 it tries 2, 1, then 0.
    const auto visibleFrom = [&chart](int bar, int step) {
        for (; bar >= 0 && bar < sim::ClassCount; bar += step) {
            if (chart.visible(bar))
                return bar;
        }
        return -1;
    };
    int bar = -1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        bar = visibleFrom(m_bar - 1, -1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        bar = visibleFrom(m_bar + 1, +1);
        break;
    case Qt::Key_Home:
        bar = visibleFrom(0, +1);
        break;
    case Qt::Key_End:
        bar = visibleFrom(sim::ClassCount - 1, -1);
        break;
    default:
        QWidget::keyPressEvent(event); // Ctrl+C and the rest go on to the window
        return;
    }
    // With no visible bar that way (-1), nothing changes. A found bar always shows the tip: moveTo
    // skips the same bar, so Home on the first bar still shows it here.
    if (bar >= 0) {
        m_tipWanted = true;
        moveTo(bar);
        showTip();
    }
}

void ChartFocus::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Focus given by a click or by setFocus with another reason shows no tip until an arrow key is
    // pressed.
    m_tipWanted = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update(markRect(m_bar));
    // Qt tells screen readers of the chart's focus after this handler: the bar's focus
    // has to follow it, or the chart's would be the last word.
    QMetaObject::invokeMethod(this, &ChartFocus::chartChanged, Qt::QueuedConnection);
}

void ChartFocus::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_tipWanted = false;
    if (m_tip)
        m_tip->hide();
    update(markRect(m_bar));
}

void ChartFocus::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.fillRect(markRect(m_bar), Qt::black);
}

void ChartFocus::moveTo(int bar)
{
    if (bar == m_bar)
        return;
    // Both marks are repainted, so the old one's area clears, since paintEvent draws only the
    // current mark.
    update(markRect(m_bar));
    m_bar = bar;
    update(markRect(m_bar));
    present();
}

// The focused bar's tip for sighted keyboard users, and its focus for screen readers.
void ChartFocus::present()
{
    showTip();
    accessibility::announceBarFocus(*m_window, m_bar);
}

void ChartFocus::showTip()
{
    if (!m_tipWanted)
        return;
    // Made at the first call and kept as a child; later calls only change its text and its place.
    if (!m_tip) {
        m_tip = new QLabel(this, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        m_tip->setObjectName(QStringLiteral("ChartTip"));
        // The focused bar tells screen readers the same; the tip is for the eyes.
        m_tip->setProperty(CountBox::FollowsTheTicks, true);
        m_tip->setPalette(QToolTip::palette());
        m_tip->setFont(QToolTip::font());
        m_tip->setAutoFillBackground(true);
        m_tip->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_tip->setMargin(2);
    }
    m_tip->setText(chartdescription::barDetails(m_window->chart(), m_bar, m_window->locale()));
    m_tip->adjustSize();
    // Four pixels below the mark, in global coordinates, because the tip is a top-level tool-tip
    // window.
    m_tip->move(mapToGlobal(markRect(m_bar).bottomLeft() + QPoint(0, 4)));
    m_tip->show();
}

QRect ChartFocus::markRect(int bar) const
{
    const layout::Control &row = layout::control("Label2", bar);
    // The bar's column less an inset at each side, at the fixed mark height, converted from twips
    // to pixels and shifted by -pos() from window to widget coordinates.
    return pixelRect(row.left + layout::FocusMarkInset, layout::FocusMarkTop, row.width - 2 * layout::FocusMarkInset,
                     layout::FocusMarkHeight)
        .translated(-pos());
}
