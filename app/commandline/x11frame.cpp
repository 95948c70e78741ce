/*
 * Asks the running X11 window manager, over Qt's own xcb connection, what frame it would put
 * around a normal window. windowManagerFrame finds the root window of the screen that the display
 * name gives. It then looks for a window manager, and checks that the manager lists
 * _NET_REQUEST_FRAME_EXTENTS. Only then does it create an unmapped window, send the request for
 * it, and poll the window's _NET_FRAME_EXTENTS. The helpers wrap every xcb reply in a Reply, so
 * each is freed on every return path.
 */
#include "commandline/x11frame.h"

#include "commandline/commandline.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace x11frame {

namespace {

// xcb hands back replies allocated with malloc that the caller must free, so unique_ptr frees them
// with std::free rather than delete.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so the server creates the atom if it has none; a failed request gives a
    // null reply and XCB_ATOM_NONE.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property, none when it is not set.
Reply<xcb_get_property_reply_t> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type)
{
    // Reads up to 1024 32-bit units from offset 0 without deleting. A missing property comes back
    // with format 0, so it is dropped like any non-32 format, and callers can read the values as
    // 32-bit items.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (reply && reply->format != 32)
        reply.reset();
    return reply;
}

// The screen number that the display name gives, as Qt reads it: -display, else DISPLAY.
int screenNumber(int argc, char **argv)
{
    const char *name = nullptr;
    // Stops one short of argc so that argv[i + 1] exists; the last -display wins. With none, name
    // stays null and xcb_parse_display reads DISPLAY.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "-display") || !std::strcmp(argv[i], "--display"))
            name = argv[i + 1];
    }
    int screen = 0;
    char *host = nullptr;
    int display = 0;
    // On success xcb allocates the host string, which is not needed; on failure screen stays 0.
    if (xcb_parse_display(name, &host, &display, &screen))
        std::free(host);
    return screen;
}

xcb_window_t rootOf(xcb_connection_t *connection, int screen)
{
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Never steps past the last screen: asking for screen 3 on a display of two screens gives the
    // root of screen 1. A display with no screens gives none.
    for (int i = 0; i < screen && roots.rem > 1; ++i)
        xcb_screen_next(&roots);
    return roots.rem ? roots.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

QMargins windowManagerFrame(int argc, char **argv)
{
    // Without a QGuiApplication, or on another platform, there is no connection and the function
    // returns empty margins.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    const int screen = screenNumber(argc, argv);
    const xcb_window_t root = connection ? rootOf(connection, screen) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE)
        return {};

    // A window manager of this century says so on the root window; an older one at least
    // owns the ICCCM selection of its screen.
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    // Screen 0 gives "WM_S0".
    const QByteArray selection = "WM_S" + QByteArray::number(screen);
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom(connection, selection.constData())), nullptr));
    if (!property(connection, root, check, XCB_ATOM_WINDOW) && !(owner && owner->owner != XCB_WINDOW_NONE))
        return {};

    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    bool answers = false;
    // answers becomes true only if _NET_SUPPORTED lists the request atom.
    if (const auto supported = property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM)) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
        for (uint32_t i = 0; i < supported->value_len && !answers; ++i)
            answers = atoms[i] == request;
    }
    if (!answers || extents == XCB_ATOM_NONE)
        return commandline::TypicalFrame;

    // A window never mapped: the window manager works out the frame it would give it, and
    // writes it on the window.
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // Zero-initialised, so the data words are all 0. It goes to the root with the substructure
    // masks that a window manager listens on.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // Flushed so that the server has the request before the first poll.
    xcb_flush(connection);
    QMargins frame = commandline::TypicalFrame;
    using namespace std::chrono_literals;
    // 50 polls 2 ms apart bound the wait at about a tenth of a second plus round trips; on timeout
    // frame stays TypicalFrame.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const auto answer = property(connection, window, extents, XCB_ATOM_CARDINAL);
        if (answer && answer->value_len == 4) {
            // Left, right, top, bottom.
            const auto *sides = static_cast<const uint32_t *>(xcb_get_property_value(answer.get()));
            // QMargins takes left, top, right, bottom, so the property's 4, 4, 24, 4 becomes
            // QMargins(4, 24, 4, 4).
            frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    // Reached on both the answered and the timed-out path, and flushed so the window does not
    // linger.
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    return frame;
}

} // namespace x11frame
