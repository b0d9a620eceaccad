#pragma once

#include <X11/Xlib.h>

namespace bench {

// Whether the window's WM_CLASS names `wanted`, as its class or as its instance.
bool HasClass(Display* display, Window window, const char* wanted);

}  // namespace bench
