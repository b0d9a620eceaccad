#include "toolkit/PlatformToolkit.h"

#include "platform/win32/Win32Toolkit.h"
#include "platform/win32/Windows.h"

namespace toolkit {

const char* PlatformUsage() {
  return "";
}

std::unique_ptr<Toolkit> CreatePlatformToolkit(const AppInfo& app) {
  // Real pixels and the system's own DPI, not a 96-DPI picture scaled up behind our back.
  SetProcessDPIAware();
  return std::make_unique<win32::Win32Toolkit>(app);
}

}  // namespace toolkit
