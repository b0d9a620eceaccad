#include "toolkit/PlatformToolkit.h"

#include "platform/win32/Win32Toolkit.h"

const char* toolkit::PlatformUsage() {
  return "";
}

std::unique_ptr<toolkit::Toolkit> toolkit::CreatePlatformToolkit(const AppInfo& app) {
  return std::make_unique<win32::Win32Toolkit>(app);
}
