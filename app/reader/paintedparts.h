#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

// What screen readers need of the parts that a widget paints itself (the window's title
// and bars, the lesson view's cells and rows): an interface for each, with no object and
// no children of its own, under its widget's interface, which lists them after its child
// widgets.
template <class Owner>
class PaintedPart : public QAccessibleInterface {
public:
    explicit PaintedPart(Owner *owner) : m_owner(owner) {}

    bool isValid() const override { return !m_owner.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner->windowHandle(); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    Owner *owner() const { return m_owner.data(); }
    // A rectangle of the owner's, in logical pixels, on the screen; empty stays empty.
    QRect onScreen(const QRectF &local) const
    {
        if (local.isEmpty())
            return {};
        const QRect r = local.toAlignedRect();
        return QRect(m_owner->mapToGlobal(r.topLeft()), r.size());
    }

private:
    QPointer<Owner> m_owner;
};

// A widget's interface whose children are its child widgets, as Qt describes them, then
// its painted parts, which it registers and releases.
class WidgetWithParts : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    ~WidgetWithParts() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    // Child widgets cover the painted parts.
    QAccessibleInterface *childAt(int x, int y) const override;

protected:
    // Registers `part` as the next child; returns its id.
    QAccessible::Id add(QAccessibleInterface *part);
    // The part added `index`-th, from 0; null past the last.
    QAccessibleInterface *part(std::size_t index) const;

private:
    std::vector<QAccessible::Id> m_parts;
};
