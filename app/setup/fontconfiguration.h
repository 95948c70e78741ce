#pragma once

// Where Qt finds its fonts through fontconfig (Linux and the other Unix systems): the
// configuration, which Qt neither reports missing nor keeps between two applications.
// Other platforms have their own font lookup and nothing of this (fontconfiguration-none.cpp).

namespace fontconfiguration {

// Keeps the configuration loaded from now to the end of the process: without it, the
// measuring application of --fit would destroy it as it ends, and the real application
// would load it again.
void keepLoaded();

// False when fontconfig runs without its configuration file: it may then find no fonts.
bool found();

} // namespace fontconfiguration
