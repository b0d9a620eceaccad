#pragma once

#include <memory>

#include "toolkit/Toolkit.h"

namespace toolkit {

// The backend the program was built for; each platform folder has the one definition. Raises
// ToolkitFailure when the platform cannot be reached (no display, say).
std::unique_ptr<Toolkit> CreatePlatformToolkit(const AppInfo& app);

}  // namespace toolkit
