// A second X client that asks the owner of the clipboard for a MULTIPLE conversion, as
// ICCCM describes it: a list of (target, property) atom pairs on its own window, here of
// a given number of atoms, pairs of UTF8_STRING and a property of its own.
//
// Usage: multiplerequest ATOMS
// Prints "refused" when the owner answers with no property, or "answered: TEXT" with the
// text that the first pair's conversion left; exits 1 when no answer comes in 10 s.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::string propertyText(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string text;
    if (reply)
        text.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                    size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: multiplerequest ATOMS\n", stderr);
        return 2;
    }
    const int atoms = std::atoi(argv[1]);
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("multiplerequest: no X server\n", stderr);
        return 2;
    }
    const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
    const xcb_atom_t multiple = atom(connection, "MULTIPLE");
    const xcb_atom_t atomPair = atom(connection, "ATOM_PAIR");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_atom_t pairs = atom(connection, "MORVADEL_TEST_PAIRS");
    const xcb_atom_t target = atom(connection, "MORVADEL_TEST_TEXT");

    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);

    std::vector<xcb_atom_t> list;
    for (int i = 0; i < atoms; ++i)
        list.push_back(i % 2 == 0 ? utf8 : target);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, pairs, atomPair, 32, uint32_t(list.size()),
                        list.data());
    xcb_convert_selection(connection, window, clipboard, multiple, pairs, XCB_CURRENT_TIME);
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 1;
    while (std::chrono::steady_clock::now() < deadline && status == 1) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
            const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
            if (notify->property == XCB_ATOM_NONE)
                std::printf("refused\n");
            else
                std::printf("answered: %s\n", propertyText(connection, window, target).c_str());
            status = 0;
        }
        std::free(event);
    }
    if (status != 0)
        std::fputs("multiplerequest: no answer\n", stderr);
    xcb_disconnect(connection);
    return status;
}
