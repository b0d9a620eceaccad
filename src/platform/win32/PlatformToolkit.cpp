/*
 * Implements the toolkit's platform entry points for Windows, leaving construction to the Win32
 * toolkit.
 */
#include "toolkit/PlatformToolkit.h"

#include "platform/win32/Win32Toolkit.h"

const char* toolkit::PlatformUsage() {
  return "";
}

std::unique_ptr<toolkit::Toolkit> toolkit::CreatePlatformToolkit(const AppInfo& app) {
  return win32::NewWin32Toolkit(app);
}
