#include "toolkit/PlatformToolkit.h"

#include "platform/win32/Win32Toolkit.h"

namespace toolkit {

const char* PlatformUsage() {
  return "";
}

std::unique_ptr<Toolkit> CreatePlatformToolkit(const AppInfo& app) {
  return std::make_unique<win32::Win32Toolkit>(app);
}

}  // namespace toolkit
