#pragma once

#include <memory>

#include "toolkit/Toolkit.h"

namespace toolkit {

// The backend the program was built for; each platform folder has the one definition. Raises
// ToolkitFailure when the platform cannot be reached (no display, say).
std::unique_ptr<Toolkit> CreatePlatformToolkit(const AppInfo& app);

// What --help says of how the platform is chosen at start, as whole lines; empty where the
// build has no choice to make.
const char* PlatformUsage();

}  // namespace toolkit
