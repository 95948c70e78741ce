#include "commandline/x11frame.h"

// Qt without its X11 platform: no X11 window manager to ask.
QMargins x11frame::windowManagerFrame(int, char **)
{
    return {};
}
