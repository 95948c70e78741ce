/*
 * Gives a widget's accessible interface extra children for the parts it paints, each registered
 * with Qt and kept by id in m_parts in the order added. Child indices run over Qt's child widgets
 * first, then the parts, so that childCount, child and indexOfChild agree on one numbering.
 */
#include "reader/paintedparts.h"

WidgetWithParts::~WidgetWithParts()
{
    // Registered parts stay in Qt's registry until deleted by id, so the widget's interface
    // releases each one here.
    for (QAccessible::Id id : m_parts)
        QAccessible::deleteAccessibleInterface(id);
}

int WidgetWithParts::childCount() const
{
    return QAccessibleWidget::childCount() + int(m_parts.size());
}

QAccessibleInterface *WidgetWithParts::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    // With 2 child widgets, index 3 maps to part 1.
    return index < widgets ? QAccessibleWidget::child(index) : part(std::size_t(index - widgets));
}

int WidgetWithParts::indexOfChild(const QAccessibleInterface *child) const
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

QAccessibleInterface *WidgetWithParts::childAt(int x, int y) const
{
    if (QAccessibleInterface *widget = QAccessibleWidget::childAt(x, y))
        return widget;
    for (QAccessible::Id id : m_parts) {
        QAccessibleInterface *part = QAccessible::accessibleInterface(id);
        // Invisible parts are skipped even when the point falls inside their rectangle.
        if (!part->state().invisible && part->rect().contains(x, y))
            return part;
    }
    return nullptr;
}

QAccessible::Id WidgetWithParts::add(QAccessibleInterface *part)
{
    m_parts.push_back(QAccessible::registerAccessibleInterface(part));
    return m_parts.back();
}

QAccessibleInterface *WidgetWithParts::part(std::size_t index) const
{
    return index < m_parts.size() ? QAccessible::accessibleInterface(m_parts[index]) : nullptr;
}
