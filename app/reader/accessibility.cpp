#include "accessibility.h"

#include "chartdescription.h"
#include "chartfocus.h"
#include "gridtext.h"
#include "lessonaccessible.h"
#include "lessonview.h"
#include "morvadel.h"
#include "picturebox.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>

#include <array>
#include <vector>

namespace {

// One of the labels painted onto the window, or the run status.
class LabelAccessible : public QAccessibleInterface, public QAccessibleValueInterface {
public:
    enum Kind { Title, Bar, Status };

    LabelAccessible(Morvadel *window, Kind kind, int index = 0) : m_window(window), m_kind(kind), m_index(index) {}

    bool isValid() const override { return !m_window.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_window->windowHandle(); }

    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        switch (m_kind) {
        case Title:
            return t == QAccessible::Name ? m_window->title().caption : QString();
        case Bar:
            if (t == QAccessible::Name)
                return chartdescription::barName(m_window->chart(), m_index);
            if (t == QAccessible::Description)
                return chartdescription::barDetails(m_window->chart(), m_index, m_window->locale());
            if (t == QAccessible::Value)
                return chartdescription::shownCaption(m_window->chart(), m_index, m_window->locale());
            return {};
        case Status:
            return t == QAccessible::Name ? m_window->announcement() : QString();
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (m_kind == Status || !shown())
            return {};
        const QRect local = (m_kind == Title ? m_window->titleRect() : m_window->barRect(m_index)).toAlignedRect();
        return QRect(m_window->mapToGlobal(local.topLeft()), local.size());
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
        s.invisible = !shown() || !m_window->isVisible();
        if (m_kind == Bar) {
            const ChartFocus *chart = m_window->chartFocus();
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
        return double(chartdescription::shownShare(m_window->chart(), m_index).value_or(0.0f));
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
            return m_window->chart().visible(m_index);
        case Status:
            return !m_window->announcement().isEmpty();
        }
        return false;
    }

    QPointer<Morvadel> m_window;
    Kind m_kind;
    int m_index;
};

// The window: its child widgets as Qt describes them, then the painted labels.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(Morvadel *window) : QAccessibleWidget(window, QAccessible::Window)
    {
        add(new LabelAccessible(window, LabelAccessible::Title));
        for (int i = 0; i < sim::ClassCount; ++i)
            m_bars[i] = add(new LabelAccessible(window, LabelAccessible::Bar, i));
        m_status = add(new LabelAccessible(window, LabelAccessible::Status));
    }
    ~WindowAccessible() override
    {
        for (QAccessible::Id id : m_labels)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(m_labels.size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        index -= widgets;
        return index < int(m_labels.size()) ? QAccessible::accessibleInterface(m_labels[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int widget = QAccessibleWidget::indexOfChild(child);
        if (widget >= 0)
            return widget;
        for (std::size_t i = 0; i < m_labels.size(); ++i) {
            if (QAccessible::accessibleInterface(m_labels[i]) == child)
                return QAccessibleWidget::childCount() + int(i);
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Child widgets cover the painted labels.
        if (QAccessibleInterface *widget = QAccessibleWidget::childAt(x, y))
            return widget;
        for (QAccessible::Id id : m_labels) {
            QAccessibleInterface *label = QAccessible::accessibleInterface(id);
            if (!label->state().invisible && label->rect().contains(x, y))
                return label;
        }
        return nullptr;
    }

    QAccessibleInterface *status() const { return QAccessible::accessibleInterface(m_status); }
    QAccessibleInterface *bar(int index) const { return QAccessible::accessibleInterface(m_bars[index]); }

private:
    QAccessible::Id add(QAccessibleInterface *label)
    {
        m_labels.push_back(QAccessible::registerAccessibleInterface(label));
        return m_labels.back();
    }

    std::vector<QAccessible::Id> m_labels;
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
    explicit GridBoxAccessible(PictureBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        const int picture = static_cast<PictureBox *>(widget())->picture();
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
    if (className == QLatin1String("Morvadel"))
        return new WindowAccessible(static_cast<Morvadel *>(object));
    if (className == QLatin1String("ChartFocus"))
        return new ChartAccessible(static_cast<ChartFocus *>(object));
    if (className == QLatin1String("LessonView"))
        return lessonaccessible::create(static_cast<LessonView *>(object));
    if (className == QLatin1String("PictureBox"))
        return new GridBoxAccessible(static_cast<PictureBox *>(object));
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
WindowAccessible *listenedTo(Morvadel &window)
{
    return dynamic_cast<WindowAccessible *>(QAccessible::queryAccessibleInterface(&window));
}

void notify(QAccessibleInterface *iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void announce(Morvadel &window)
{
    if (WindowAccessible *iface = listenedTo(window)) {
        notify(iface->status(), QAccessible::NameChanged);
        notify(iface->status(), QAccessible::ObjectShow);
    }
}

void announceBarFocus(Morvadel &window, int bar)
{
    if (WindowAccessible *iface = listenedTo(window))
        notify(iface->bar(bar), QAccessible::Focus);
}

void announceChartReset(Morvadel &window)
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
