#pragma once

// First: it includes GoogleTest before Xlib.
#include "DesktopSession.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Queries of the windows on an X server, for any server the tests talk to.

// Top-level windows, bottom first.
std::vector<Window> TopLevels(Display* display);
// A viewable override-redirect top-level window of that WM_CLASS name.
std::optional<Window> FindOverrideWindow(Display* display, const std::string& className);
// The window's place on the root window and its size.
Box WindowBox(Display* display, Window window);

// Where the server says the pointer is on the root window, and the top-level window under it
// (None for none).
struct PointerReport {
  int x;
  int y;
  Window child;
};
PointerReport QueryPointer(Display* display);

}  // namespace desktop
