/*
 * Joins the platform-neutral toolkit to Windows by handing it a callback that builds the driver.
 */
#include "platform/win32/Win32Toolkit.h"

#include <utility>

#include "platform/win32/SystemClock.h"
#include "platform/win32/UserLocale.h"
#include "platform/win32/Win32Driver.h"

namespace win32 {

std::unique_ptr<toolkit::DriverToolkit> NewWin32Toolkit(const toolkit::AppInfo& app,
                                                        ScreenMeasure measure, UiaLoader loadUia) {
  return std::make_unique<toolkit::DriverToolkit>(
      app,
      [&measure, &loadUia](const toolkit::AppInfo&) {
        // Moves from parameters captured by reference, so the callback must run once at most, and
        // before this function returns.
        return std::make_unique<Win32Driver>(std::move(measure), std::move(loadUia));
      },
      std::make_unique<SystemClock>(), LoadLocaleInfo());
}

}  // namespace win32
