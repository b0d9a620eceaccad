#pragma once

#include "platform/x11/X11Connection.h"

namespace x11 {

// Whether the server is Xwayland, the X server of a Wayland desktop, which knows the pointer
// only while it is over an X window. Its RandR outputs are named XWAYLAND0, XWAYLAND1, ...;
// older Xwayland has no extension of its own to ask.
bool IsXwayland(const X11Connection& connection);

}  // namespace x11
