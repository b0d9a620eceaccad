/*
 * Assembles the toolkit from its Windows parts.
 */
#include "platform/win32/Win32Toolkit.h"

#include <utility>

#include "platform/win32/SystemClock.h"
#include "platform/win32/UserLocale.h"
#include "platform/win32/Win32Driver.h"

namespace win32 {

std::unique_ptr<toolkit::DriverToolkit> NewWin32Toolkit(const toolkit::AppInfo& app,
                                                        ScreenMeasure measure) {
  // The driver factory holds measure by reference and moves from it, so it must run once at most,
  // before this function returns.
  return std::make_unique<toolkit::DriverToolkit>(
      app,
      [&measure](const toolkit::AppInfo&) {
        return std::make_unique<Win32Driver>(std::move(measure));
      },
      std::make_unique<SystemClock>(), LoadUserLocale());
}

}  // namespace win32
