#include "widgets/chartview.h"

#include "layout/layout.h"
#include "layout/twips.h"
#include "reader/accessibility.h"
#include "reader/paintedparts.h"
#include "simulation/percentages.h"
#include "widgets/countbox.h"
#include "words/chartdescription.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

// A bar for screen readers: a progress bar whose value is its caption's share, one of
// the window's parts beside the chart's tab stop.
class BarPart : public PaintedPart<QWidget>, public QAccessibleValueInterface {
public:
    BarPart(const ChartView *view, int index) : PaintedPart(view->parentWidget()), m_view(view), m_index(index) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return chartdescription::barName(chart(), m_index);
        if (t == QAccessible::Description)
            return chartdescription::barDetails(chart(), m_index, owner()->locale());
        if (t == QAccessible::Value)
            return chartdescription::shownCaption(chart(), m_index, owner()->locale());
        return {};
    }
    QRect rect() const override { return chart().visible(m_index) ? onScreen(m_view->barRect(m_index)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !chart().visible(m_index) || !owner()->isVisible();
        s.focusable = true;
        s.focused = m_view->hasFocus() && m_view->currentBar() == m_index;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
    }

    // The bar's share of the chart, in per cent, as its caption shows it.
    QVariant currentValue() const override
    {
        return double(chartdescription::shownShare(chart(), m_index).value_or(0.0f));
    }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    // The view lives as long as the window whose interface holds the part.
    const sim::Chart &chart() const { return m_view->chart(); }

    const ChartView *m_view;
    int m_index;
};

// The chart's tab stop: its focus is the focused bar.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(ChartView *view) : QAccessibleWidget(view, QAccessible::Chart) {}

    QAccessibleInterface *focusChild() const override
    {
        auto *view = static_cast<ChartView *>(widget());
        return view->hasFocus() ? view->barPart(view->currentBar()) : nullptr;
    }
};

} // namespace

ChartView::ChartView(const session::RunSession &session, const QRect &area, QWidget *window)
    : QWidget(window), m_session(session)
{
    setObjectName(QStringLiteral("Chart"));
    setFocusPolicy(Qt::TabFocus);
    setGeometry(area);
    setAccessibleName(QStringLiteral("Стълбове на опита"));
    setAccessibleDescription(QStringLiteral("Със стрелките се преминава от стълб на стълб."));
    for (int i = 0; i < sim::ClassCount; ++i)
        m_bars[std::size_t(i)] = PaintedLabel::of(layout::control("Label2", i));
}

void ChartView::installAccessibility()
{
    accessibility::registerInterface<ChartView, ChartAccessible>();
}

QRectF ChartView::barRect(int index, qreal ratio) const
{
    return m_bars[std::size_t(index)].pixelRect(m_session.chart().extent(index), ratio);
}

int ChartView::barAt(QPoint position) const
{
    const sim::Chart &chart = m_session.chart();
    for (int i = 0; i < sim::ClassCount; ++i) {
        if (!chart.visible(i))
            continue;
        // A flat bar is a sliver: give the pointer a few pixels above it too.
        QRectF area = barRect(i);
        area.setTop(std::min(area.top(), area.bottom() - 6));
        if (area.contains(position))
            return i;
    }
    return -1;
}

void ChartView::showCaptions()
{
    const auto percent = m_session.chart().captionShares();
    for (int i = 0; i < sim::ClassCount; ++i)
        m_bars[std::size_t(i)].caption = sim::shareCaption(percent[std::size_t(i)], parentWidget()->locale());
}

void ChartView::showDraws()
{
    showCaptions();
    if (hasFocus())
        showTip();
    // A tick changes every caption and one bar's top by a pixel at most: repaint the
    // strip under each caption, from the bar's top down, and no more.
    const qreal ratio = devicePixelRatioF();
    const int line = fontMetrics().height() + 1;
    QRegion strips;
    for (int i = 0; i < sim::ClassCount; ++i) {
        if (!m_session.chart().visible(i))
            continue;
        QRectF strip = barRect(i, ratio);
        strip.setHeight(std::min<qreal>(strip.height(), line));
        strips += local(strip.toAlignedRect());
    }
    update(strips);
}

void ChartView::showReset()
{
    // A reset moves the bars anywhere between the top of a finished run and where they
    // lie at start-up.
    const float highest = sim::StopThreshold - sim::GrowthStep;
    const float lowest = layout::BarTop + sim::FlatHeight;
    QRegion bars;
    for (const PaintedLabel &bar : m_bars)
        bars += local(bar.pixelRect({highest, lowest - highest}, devicePixelRatioF()).toAlignedRect());
    update(bars);
}

void ChartView::chartChanged()
{
    if (!m_session.chart().visible(m_bar))
        m_bar = 0;
    if (hasFocus())
        present();
}

void ChartView::announceReset()
{
    for (int i = 0; i < sim::ClassCount; ++i) {
        QAccessibleInterface *bar = barPart(i);
        if (!bar)
            continue;
        accessibility::notify(bar, QAccessible::NameChanged);
        accessibility::notify(bar, QAccessible::DescriptionChanged);
        accessibility::notify(bar, bar->state().invisible ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    }
}

QAccessibleInterface *ChartView::createBarPart(int index) const
{
    return new BarPart(this, index);
}

QAccessibleInterface *ChartView::barPart(int index) const
{
    // Made now if nobody has asked yet: the window's interface holds the bars' parts.
    if (!QAccessible::queryAccessibleInterface(parentWidget()))
        return nullptr;
    const QAccessible::Id id = m_barParts[std::size_t(index)];
    return id ? QAccessible::accessibleInterface(id) : nullptr;
}

bool ChartView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const sim::Chart &chart = m_session.chart();
        const QLocale locale = parentWidget()->locale();
        const int bar = barAt(help->pos() + pos());
        if (bar >= 0) {
            QToolTip::showText(help->globalPos(), chartdescription::barDetails(chart, bar, locale), parentWidget(),
                               barRect(bar).toAlignedRect());
        } else if (chart.finished()) {
            // As rich text, so that the long summary wraps.
            const QString summary = chartdescription::runSummary(chart, locale).toHtmlEscaped();
            QToolTip::showText(help->globalPos(), QStringLiteral("<p>%1</p>").arg(summary), parentWidget());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ChartView::keyPressEvent(QKeyEvent *event)
{
    const sim::Chart &chart = m_session.chart();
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
    if (bar >= 0) {
        m_tipWanted = true;
        moveTo(bar);
        showTip();
    }
}

void ChartView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_tipWanted = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update(markRect(m_bar));
    // Qt tells screen readers of the chart's focus after this handler: the bar's focus
    // has to follow it, or the chart's would be the last word.
    QMetaObject::invokeMethod(this, &ChartView::chartChanged, Qt::QueuedConnection);
}

void ChartView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_tipWanted = false;
    if (m_tip)
        m_tip->hide();
    update(markRect(m_bar));
}

void ChartView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // The bars in the window's pixels, on its device-pixel grid.
    painter.translate(-pos());
    const QRect dirty = event->rect().translated(pos());
    const sim::Chart &chart = m_session.chart();
    for (int i = 0; i < sim::ClassCount; ++i) {
        // A tick repaints a few caption strips: leave the other bars' text alone.
        const PaintedLabel &bar = m_bars[std::size_t(i)];
        if (chart.visible(i) && bar.pixelRect(chart.extent(i), ratio).intersects(dirty))
            bar.paint(painter, chart.extent(i), ratio);
    }
    painter.resetTransform();
    if (hasFocus())
        painter.fillRect(markRect(m_bar), Qt::black);
}

void ChartView::moveTo(int bar)
{
    if (bar == m_bar)
        return;
    update(markRect(m_bar));
    m_bar = bar;
    update(markRect(m_bar));
    present();
}

// The focused bar's tip for sighted keyboard users, and its focus for screen readers.
void ChartView::present()
{
    showTip();
    accessibility::notify(barPart(m_bar), QAccessible::Focus);
}

void ChartView::showTip()
{
    if (!m_tipWanted)
        return;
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
    m_tip->setText(chartdescription::barDetails(m_session.chart(), m_bar, parentWidget()->locale()));
    m_tip->adjustSize();
    m_tip->move(mapToGlobal(markRect(m_bar).bottomLeft() + QPoint(0, 4)));
    m_tip->show();
}

QRect ChartView::markRect(int bar) const
{
    const layout::Control &row = layout::control("Label2", bar);
    return local(pixelRect(row.left + layout::FocusMarkInset, layout::FocusMarkTop,
                           row.width - 2 * layout::FocusMarkInset, layout::FocusMarkHeight));
}
