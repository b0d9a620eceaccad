#pragma once

#include <string_view>

namespace choice {

enum class Backend { X11, Wayland, WaylandIfOffered };

// Which backend the program starts on, from PEEKSTRIP_BACKEND ("x11" or "wayland": that one,
// whatever else is there) and WAYLAND_DISPLAY (a compositor is named: Wayland if it offers the
// layer shell, else X11 through its X server). Null stands for a variable that is not set.
// Raises ToolkitFailure for any other PEEKSTRIP_BACKEND.
Backend ChooseBackend(const char* forced, const char* waylandDisplay);

}  // namespace choice
