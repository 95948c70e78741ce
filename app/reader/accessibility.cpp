#include "reader/accessibility.h"

#include "words/chartdescription.h"
#include "window/chartfocus.h"
#include "content/gridtext.h"
#include "lesson/lessonaccessible.h"
#include "lesson/lessonview.h"
#include "window/mainwindow.h"
#include "reader/paintedparts.h"
#include "widgets/gridbox.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include <array>

namespace {

// One of the labels painted onto the window, or the run status.
class LabelAccessible : public PaintedPart<MainWindow>, public QAccessibleValueInterface {
public:
    enum Kind { Title, Bar, Status };

    LabelAccessible(MainWindow *window, Kind kind, int index = 0) : PaintedPart(window), m_kind(kind), m_index(index) {}

    QString text(QAccessible::Text t) const override
    {
        switch (m_kind) {
        case Title:
            return t == QAccessible::Name ? owner()->title().caption : QString();
        case Bar:
            if (t == QAccessible::Name)
                return chartdescription::barName(owner()->chart(), m_index);
            if (t == QAccessible::Description)
                return chartdescription::barDetails(owner()->chart(), m_index, owner()->locale());
            if (t == QAccessible::Value)
                return chartdescription::shownCaption(owner()->chart(), m_index, owner()->locale());
            return {};
        case Status:
            return t == QAccessible::Name ? owner()->announcement() : QString();
        }
        return {};
    }
    QRect rect() const override
    {
        if (m_kind == Status || !shown())
            return {};
        return onScreen(m_kind == Title ? owner()->titleRect() : owner()->barRect(m_index));
    }

    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Title:
            return QAccessible::Heading;
        case Bar:
            return QAccessible::ProgressBar;
        case Status:
            // Orca 43 speaks a notification as it shows; an alert only if it takes the focus.
            return QAccessible::Notification;
        }
        return QAccessible::NoRole;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !shown() || !owner()->isVisible();
        if (m_kind == Bar) {
            const ChartFocus *chart = owner()->chartFocus();
            s.focusable = true;
            s.focused = chart->hasFocus() && chart->currentBar() == m_index;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && m_kind == Bar)
            return static_cast<QAccessibleValueInterface *>(this);
        return nullptr;
    }

    // The bar's share of the chart, in per cent, as its caption shows it.
    QVariant currentValue() const override
    {
        return double(chartdescription::shownShare(owner()->chart(), m_index).value_or(0.0f));
    }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    bool shown() const
    {
        switch (m_kind) {
        case Title:
            return true;
        case Bar:
            return owner()->chart().visible(m_index);
        case Status:
            return !owner()->announcement().isEmpty();
        }
        return false;
    }

    Kind m_kind;
    int m_index;
};

// The window: its child widgets as Qt describes them, then the painted labels.
class WindowAccessible : public WidgetWithParts {
public:
    explicit WindowAccessible(MainWindow *window) : WidgetWithParts(window, QAccessible::Window)
    {
        add(new LabelAccessible(window, LabelAccessible::Title));
        for (int i = 0; i < sim::ClassCount; ++i)
            m_bars[i] = add(new LabelAccessible(window, LabelAccessible::Bar, i));
        m_status = add(new LabelAccessible(window, LabelAccessible::Status));
    }

    QAccessibleInterface *status() const { return QAccessible::accessibleInterface(m_status); }
    QAccessibleInterface *bar(int index) const { return QAccessible::accessibleInterface(m_bars[index]); }

private:
    std::array<QAccessible::Id, sim::ClassCount> m_bars{};
    QAccessible::Id m_status = 0;
};

// The chart's tab stop: its focus is the focused bar, one of the window's painted labels.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(ChartFocus *chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

    QAccessibleInterface *focusChild() const override
    {
        auto *chart = static_cast<ChartFocus *>(widget());
        if (!chart->hasFocus())
            return nullptr;
        auto *window = dynamic_cast<WindowAccessible *>(parent());
        return window ? window->bar(chart->currentBar()) : nullptr;
    }
};

// A grid picture: its name and description worded when asked, not each time the box
// changes its picture, which is mostly when nobody listens.
class GridBoxAccessible : public QAccessibleWidget {
public:
    explicit GridBoxAccessible(GridBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        const int picture = static_cast<GridBox *>(widget())->picture();
        switch (t) {
        case QAccessible::Name:
            return content::gridImageName(picture);
        case QAccessible::Description:
            return content::gridImageDescription(picture);
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("MainWindow"))
        return new WindowAccessible(static_cast<MainWindow *>(object));
    if (className == QLatin1String("ChartFocus"))
        return new ChartAccessible(static_cast<ChartFocus *>(object));
    if (className == QLatin1String("LessonView"))
        return lessonaccessible::create(static_cast<LessonView *>(object));
    if (className == QLatin1String("GridBox"))
        return new GridBoxAccessible(static_cast<GridBox *>(object));
    return nullptr;
}

} // namespace

namespace accessibility {

void install()
{
    QAccessible::installFactory(factory);
}

namespace {

// The window's interface. Announcements come with a pupil's actions and a run's end,
// never with a tick, so building it when nobody listens costs nothing that counts; Qt
// drops the events then.
WindowAccessible *listenedTo(MainWindow &window)
{
    return dynamic_cast<WindowAccessible *>(QAccessible::queryAccessibleInterface(&window));
}

void notify(QAccessibleInterface *iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void announce(MainWindow &window)
{
    if (WindowAccessible *iface = listenedTo(window)) {
        notify(iface->status(), QAccessible::NameChanged);
        notify(iface->status(), QAccessible::ObjectShow);
    }
}

void announceBarFocus(MainWindow &window, int bar)
{
    if (WindowAccessible *iface = listenedTo(window))
        notify(iface->bar(bar), QAccessible::Focus);
}

void announceChartReset(MainWindow &window)
{
    WindowAccessible *iface = listenedTo(window);
    if (!iface)
        return;
    for (int i = 0; i < sim::ClassCount; ++i) {
        QAccessibleInterface *bar = iface->bar(i);
        notify(bar, QAccessible::NameChanged);
        notify(bar, QAccessible::DescriptionChanged);
        notify(bar, bar->state().invisible ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    }
    notify(iface->status(), QAccessible::ObjectHide);
}

} // namespace accessibility
