#include "reader/announcer.h"

#include "reader/accessibility.h"
#include "reader/paintedparts.h"

namespace {

// The status: no place on the screen, only its news as its name.
class StatusPart : public PaintedPart<QWidget> {
public:
    StatusPart(QWidget *window, const Announcer *announcer) : PaintedPart(window), m_announcer(announcer) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_announcer->text() : QString();
    }
    QRect rect() const override { return {}; }
    // Orca 43 speaks a notification as it shows; an alert only if it takes the focus.
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = m_announcer->text().isEmpty() || !owner()->isVisible();
        return s;
    }

private:
    const Announcer *m_announcer;
};

} // namespace

QAccessibleInterface *Announcer::status() const
{
    // News comes with a pupil's actions and a run's end, never with a tick, so making the
    // window's interface when nobody listens costs nothing that counts; Qt drops the
    // events then.
    if (!m_window || !QAccessible::queryAccessibleInterface(m_window))
        return nullptr;
    return m_status ? QAccessible::accessibleInterface(m_status) : nullptr;
}

void Announcer::say(const QString &text)
{
    m_text = text;
    QAccessibleInterface *iface = status();
    accessibility::notify(iface, QAccessible::NameChanged);
    accessibility::notify(iface, QAccessible::ObjectShow);
}

void Announcer::hidden()
{
    accessibility::notify(status(), QAccessible::ObjectHide);
}

QAccessibleInterface *Announcer::createStatusPart() const
{
    return new StatusPart(m_window, this);
}
