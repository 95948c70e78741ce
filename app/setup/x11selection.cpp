/*
 * Adds a native event filter on the application's xcb connection. The filter passes every event to
 * Qt except a SelectionRequest for the MULTIPLE target whose list fails wholePairs(); it answers
 * that request itself with a refusal and swallows it. The MULTIPLE atom is interned once, when the
 * filter is built. guardAgainstMalformedRequests() finds a guard already installed by its object
 * name among the application's direct children, so a second call installs nothing.
 */
#include "setup/x11selection.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace x11selection {

namespace {

// Both the constructor and guardAgainstMalformedRequests() use this name, which is how an
// installed guard is recognised.
const char GuardName[] = "x11selection::MultipleRequestGuard";

// A child of the application, so that it ends with it and leaves the event loop then.
class MultipleRequestGuard final : public QObject, public QAbstractNativeEventFilter {
public:
    // Interning MULTIPLE waits for the server once, here; if it fails, m_multiple stays
    // XCB_ATOM_NONE and the filter lets every event through.
    MultipleRequestGuard(xcb_connection_t *connection, QObject *application)
        : QObject(application), m_connection(connection), m_multiple(atom("MULTIPLE"))
    {
        setObjectName(QLatin1String(GuardName));
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // Returning false hands the event on to Qt unchanged.
        if (m_multiple == XCB_ATOM_NONE || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit of response_type marks an event another client sent with SendEvent; masking
        // it treats those like the server's own.
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
            return false;
        const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
        // Returning true after refuse() keeps Qt from ever handling the rejected request.
        if (request->target != m_multiple || wholePairs(*request))
            return false;
        refuse(*request);
        return true;
    }

private:
    xcb_atom_t atom(const char *name) const
    {
        // only_if_exists is false, so the server creates the atom if no client has yet.
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, false, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        // A failed request gives a null reply, which becomes XCB_ATOM_NONE.
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    // Whether the requestor's list is what Qt can take: 32-bit atoms, a whole number of
    // pairs, read in one piece. Anything else Qt refuses or overflows on; refusing it
    // here loses nothing.
    bool wholePairs(const xcb_selection_request_event_t &request) const
    {
        // With no property named there is no list to check, so the request is refused.
        if (request.property == XCB_ATOM_NONE)
            return false;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, false, request.requestor, request.property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             std::numeric_limits<uint32_t>::max() / 4);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        // Six 32-bit atoms pass; five atoms, or any 8- or 16-bit format, are refused.
        const bool whole = reply && reply->format == 32 && reply->bytes_after == 0 && reply->value_len % 2 == 0;
        std::free(reply);
        return whole;
    }

    void refuse(const xcb_selection_request_event_t &request) const
    {
        // Zero-initialised, so unused fields and padding go out as zeros.
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        // A property of None tells the requestor that the whole conversion was refused.
        notify.property = XCB_ATOM_NONE;
        // xcb_send_event() sends 32 bytes, more than the event's own struct.
        char event[32] = {};
        static_assert(sizeof(notify) <= sizeof(event));
        std::memcpy(event, &notify, sizeof(notify));
        // With an empty event mask the X server delivers the event to the client that created the
        // requestor window.
        xcb_send_event(m_connection, false, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
        xcb_flush(m_connection);
    }

    xcb_connection_t *m_connection;
    xcb_atom_t m_multiple;
};

} // namespace

void guardAgainstMalformedRequests()
{
    // qGuiApp is null before the application exists, and the X11 interface is null off xcb; either
    // way nothing is installed.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    if (qGuiApp->findChild<QObject *>(QLatin1String(GuardName), Qt::FindDirectChildrenOnly))
        return;
    // The application owns the guard as its QObject child.
    qGuiApp->installNativeEventFilter(new MultipleRequestGuard(x11->connection(), qGuiApp));
}

} // namespace x11selection
