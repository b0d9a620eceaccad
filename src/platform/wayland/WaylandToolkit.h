#pragma once

#include <memory>

#include "toolkit/Toolkit.h"

namespace wayland {

// What the compositor WAYLAND_DISPLAY names gave the strip.
struct WaylandStart {
  // Null when there is no compositor or it offers no layer shell.
  std::unique_ptr<toolkit::Toolkit> toolkit;
  // A compositor answered but offers no layer shell.
  bool noLayerShell = false;
};

// The toolkit on the compositor WAYLAND_DISPLAY names, where it offers the layer shell. Raises
// ToolkitFailure when the compositor is there but gives the strip no output or no font is
// there. Needs the user's locale set first.
WaylandStart NewWaylandToolkit(const toolkit::AppInfo& app);

}  // namespace wayland
