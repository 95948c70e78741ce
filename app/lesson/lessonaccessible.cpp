#include "lessonaccessible.h"

#include "chartdescription.h"
#include "lessonview.h"
#include "lessonwords.h"
#include "morvadel.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace {

constexpr int TextCount = 4; // the three headings and the footer
constexpr int RowCount = sim::ClassCount;

// A text of the view, a cell of its square or a row of its chart.
class PartAccessible : public QAccessibleInterface, public QAccessibleValueInterface {
public:
    enum Kind { Text, Cell, Row };

    PartAccessible(LessonView *view, Kind kind, int index) : m_view(view), m_kind(kind), m_index(index) {}

    bool isValid() const override { return !m_view.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view->windowHandle(); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        const sim::Chart &chart = m_view->mainWindow()->chart();
        const lesson::Layout &layout = m_view->sceneLayout();
        switch (m_kind) {
        case Text:
            return t == QAccessible::Name ? shownText() : QString();
        case Cell: {
            if (layout.cross < 0)
                return {};
            const int columns = layout.squareColumns - 1;
            const int row = 1 + m_index / columns;
            const int column = 1 + m_index % columns;
            if (t == QAccessible::Name)
                return lessonwords::cellName(layout.cross, row, column);
            if (t == QAccessible::Description) {
                const bool lit = chart.lastCell() >= 0
                              && lesson::squareCellOfDraw(layout.cross, chart.lastCell()) == m_index;
                return lessonwords::cellDescription(layout.cross, row, column, lit);
            }
            return {};
        }
        case Row: {
            const int bar = this->bar();
            if (bar < 0)
                return {};
            if (t == QAccessible::Name)
                return chartdescription::barName(chart, bar);
            if (t == QAccessible::Description)
                return chartdescription::barDetails(chart, bar, m_view->mainWindow()->locale());
            return {};
        }
        }
        return {};
    }

    QRect rect() const override
    {
        QRectF local;
        const lesson::Layout &layout = m_view->sceneLayout();
        if (m_kind == Text)
            local = m_index < 3 ? layout.heading[m_index] : layout.footer;
        else if (shown())
            local = lesson::itemRect(layout, item());
        if (local.isEmpty())
            return {};
        const QRect r = local.toAlignedRect();
        return QRect(m_view->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Text:
            return QAccessible::StaticText;
        case Cell:
            return QAccessible::Cell;
        case Row:
            return QAccessible::ProgressBar;
        }
        return QAccessible::NoRole;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !shown() || !m_view->isVisible();
        if (m_kind != Text) {
            s.focusable = true;
            s.focused = m_view->isActiveWindow() && m_view->focusItem() == item();
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && m_kind == Row)
            return static_cast<QAccessibleValueInterface *>(this);
        return nullptr;
    }

    // The row's bar as drawn: the observed frequency in per cent.
    QVariant currentValue() const override
    {
        const int bar = this->bar();
        return bar < 0 ? 0.0 : m_view->mainWindow()->chart().observedFrequency(bar) * 100;
    }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

    int item() const { return m_kind == Cell ? m_index : sim::CellCount + m_index; }

private:
    int bar() const
    {
        const auto &rows = m_view->sceneLayout().rows;
        return m_index < rows.size() ? rows[m_index].bar : -1;
    }
    bool shown() const
    {
        switch (m_kind) {
        case Text:
            return !shownText().isEmpty();
        case Cell:
            return m_view->sceneLayout().cross >= 0;
        case Row:
            return bar() >= 0;
        }
        return false;
    }
    QString shownText() const
    {
        const QList<lesson::Text> texts = m_view->texts();
        if (m_index < 3)
            return m_index < texts.size() ? texts[m_index].text : QString();
        return m_view->sceneLayout().footerText;
    }

    QPointer<LessonView> m_view;
    Kind m_kind;
    int m_index;
};

class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(LessonView *view) : QAccessibleWidget(view, QAccessible::Window)
    {
        for (int i = 0; i < TextCount; ++i)
            add(new PartAccessible(view, PartAccessible::Text, i));
        for (int i = 0; i < sim::CellCount; ++i)
            add(new PartAccessible(view, PartAccessible::Cell, i));
        for (int i = 0; i < RowCount; ++i)
            add(new PartAccessible(view, PartAccessible::Row, i));
    }
    ~ViewAccessible() override
    {
        for (QAccessible::Id id : m_parts)
            QAccessible::deleteAccessibleInterface(id);
    }

    // The view's own widgets (a menu) come first, then its painted parts.
    int childCount() const override { return QAccessibleWidget::childCount() + int(m_parts.size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        index -= widgets;
        return index < int(m_parts.size()) ? QAccessible::accessibleInterface(m_parts[std::size_t(index)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int widget = QAccessibleWidget::indexOfChild(child);
        if (widget >= 0)
            return widget;
        for (std::size_t i = 0; i < m_parts.size(); ++i) {
            if (QAccessible::accessibleInterface(m_parts[i]) == child)
                return QAccessibleWidget::childCount() + int(i);
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QAccessible::Id id : m_parts) {
            QAccessibleInterface *part = QAccessible::accessibleInterface(id);
            if (!part->state().invisible && part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        auto *view = static_cast<LessonView *>(widget());
        return view->isActiveWindow() && view->itemCount() > 0 ? item(view->focusItem()) : nullptr;
    }

    QAccessibleInterface *item(int item) const
    {
        const std::size_t index = std::size_t(TextCount + item);
        return index < m_parts.size() ? QAccessible::accessibleInterface(m_parts[index]) : nullptr;
    }

private:
    void add(QAccessibleInterface *part) { m_parts.push_back(QAccessible::registerAccessibleInterface(part)); }

    std::vector<QAccessible::Id> m_parts;
};

} // namespace

namespace lessonaccessible {

QAccessibleInterface *create(LessonView *view)
{
    return new ViewAccessible(view);
}

void announceFocus(LessonView &view)
{
    auto *iface = dynamic_cast<ViewAccessible *>(QAccessible::queryAccessibleInterface(&view));
    if (!iface)
        return;
    if (QAccessibleInterface *item = iface->item(view.focusItem())) {
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace lessonaccessible
