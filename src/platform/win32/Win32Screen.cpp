/*
 * Gathers the primary monitor's size and effective DPI afresh on each call, keeping no state.
 */
#include "platform/win32/Win32Screen.h"

// clang-format off
#include "platform/win32/Windows.h"
#include <shellscalingapi.h>
// clang-format on

namespace win32 {
namespace {

constexpr UINT DefaultDpi = 96;

}  // namespace

toolkit::ScreenMetrics MeasureScreen() {
  // The primary monitor holds the desktop's origin.
  HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT dpiX = DefaultDpi;
  UINT dpiY = DefaultDpi;
  if (FAILED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0 ||
      dpiY == 0) {
    // Both axes are reset together, so a single zero, say 120 by 0, gives 96 by 96 rather than a
    // mix.
    dpiX = dpiY = DefaultDpi;
  }
  toolkit::ScreenMetrics metrics;
  metrics.widthPixels = GetSystemMetrics(SM_CXSCREEN);
  metrics.heightPixels = GetSystemMetrics(SM_CYSCREEN);
  metrics.dotsPerInchX = dpiX;
  metrics.dotsPerInchY = dpiY;
  return metrics;
}

}  // namespace win32
