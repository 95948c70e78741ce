#pragma once

// Qt 6.4's X11 clipboard copies the list of a MULTIPLE selection request into a buffer
// sized for whole pairs of atoms: a list of an odd number of atoms, which any other X
// client may send while this program owns the clipboard, overflows the heap. The guard
// answers such a request with a refusal, as ICCCM allows, before Qt's handler sees it.
//
// The only place that knows whether the build has X11: the guard is built only where Qt
// has the xcb platform (app/CMakeLists.txt), and does nothing on other platforms.

namespace x11selection {

#ifdef MORVADEL_X11_SELECTION_GUARD
// Installs the guard on the running QGuiApplication if it is on the xcb platform.
void guardAgainstMalformedRequests();
#else
inline void guardAgainstMalformedRequests() {}
#endif

} // namespace x11selection
