#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>

// What a window tells screen readers of its news: how a run ended, a new pace, a chart
// brought back, a copy, a file saved. The news stands as the name of a status part of the
// window's accessible interface, a notification that screen readers speak as it shows.
class Announcer {
public:
    explicit Announcer(QWidget *window) : m_window(window) {}
    Announcer(const Announcer &) = delete;
    Announcer &operator=(const Announcer &) = delete;

    // The news last said; empty once cleared.
    const QString &text() const { return m_text; }
    // Says `text`, once, and keeps it as the status's name.
    void say(const QString &text);
    // No news any more (the chart was reset), silently: hidden() tells screen readers.
    void clear() { m_text.clear(); }
    // Tells screen readers that the status no longer shows.
    void hidden();

    // The status part, for the window's interface to list among its parts and to give
    // back the id it was registered under (setStatusPart).
    QAccessibleInterface *createStatusPart() const;
    void setStatusPart(QAccessible::Id id) { m_status = id; }

private:
    // The status part, once the window's interface exists: made now if it does not.
    QAccessibleInterface *status() const;

    QPointer<QWidget> m_window;
    QString m_text;
    QAccessible::Id m_status = 0;
};
