#pragma once

#include <memory>

#include "toolkit/Toolkit.h"

namespace wayland {

// The toolkit on the compositor WAYLAND_DISPLAY names, or null when there is none or it offers
// no layer shell. Raises ToolkitFailure when the compositor is there but gives the strip no
// output or no font is there. Needs the user's locale set first.
std::unique_ptr<toolkit::Toolkit> CreateWaylandToolkit(const toolkit::AppInfo& app);

}  // namespace wayland
