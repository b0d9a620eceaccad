#pragma once

#include <memory>

#include "toolkit/Toolkit.h"

namespace x11 {

// The toolkit on the X server DISPLAY names; raises ToolkitFailure when there is none. Needs
// the user's locale set first.
std::unique_ptr<toolkit::Toolkit> CreateX11Toolkit(const toolkit::AppInfo& app);

}  // namespace x11
