#pragma once

#include <string>
#include <string_view>

namespace choice {

enum class Backend { X11, Wayland, WaylandIfOffered };

// Which backend the program starts on, from PEEKSTRIP_BACKEND ("x11" or "wayland": that one,
// whatever else is there) and WAYLAND_DISPLAY (a compositor is named: Wayland if it offers the
// layer shell, else X11 through its X server). Null stands for a variable that is not set.
// Raises ToolkitFailure for any other PEEKSTRIP_BACKEND.
Backend ChooseBackend(const char* forced, const char* waylandDisplay);

// Why the strip cannot start where the compositor at `waylandDisplay` offers no layer shell and
// its X server through Xwayland cannot be reached either: `xDisplay` is what DISPLAY names
// (empty when it is not set), `xError` what opening it said.
std::string NoLayerShellNorX(std::string_view waylandDisplay, std::string_view xDisplay,
                             std::string_view xError);

}  // namespace choice
