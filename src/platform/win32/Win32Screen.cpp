#include "platform/win32/Win32Screen.h"

#include "platform/win32/Windows.h"

namespace win32 {
namespace {

constexpr float TwipsPerInch = 1440;

}  // namespace

toolkit::ScreenMetrics MeasureScreen() {
  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  toolkit::ScreenMetrics metrics;
  metrics.widthPixels = GetSystemMetrics(SM_CXSCREEN);
  metrics.heightPixels = GetSystemMetrics(SM_CYSCREEN);
  metrics.twipsPerPixelX = TwipsPerInch / static_cast<float>(dpiX);
  metrics.twipsPerPixelY = TwipsPerInch / static_cast<float>(dpiY);
  return metrics;
}

}  // namespace win32
