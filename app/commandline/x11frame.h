#pragma once

#include <QMargins>

// The frame that the X11 window manager puts around a window, asked of it before the
// window exists, so that --fit can leave room for exactly that frame.
namespace x11frame {

// In device pixels, for a normal window on the primary screen of the X display that the
// running QGuiApplication is connected to (Qt's -display option or DISPLAY, passed in
// argv as the application was given it): none when no window manager runs; what the
// window manager answers to _NET_REQUEST_FRAME_EXTENTS; commandline::TypicalFrame when it
// cannot be asked, or does not answer within a tenth of a second. None without X11.
QMargins windowManagerFrame(int argc, char **argv);

} // namespace x11frame
