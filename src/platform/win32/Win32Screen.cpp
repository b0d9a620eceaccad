#include "platform/win32/Win32Screen.h"

#include "platform/win32/Windows.h"

namespace win32 {
namespace {

constexpr float TwipsPerInch = 1440;

int ScreenDeviceCaps(int index) {
  HDC screen = GetDC(nullptr);
  const int value = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return value;
}

}  // namespace

int ScreenDpiX() {
  return ScreenDeviceCaps(LOGPIXELSX);
}
int ScreenDpiY() {
  return ScreenDeviceCaps(LOGPIXELSY);
}

float Win32Screen::Width() const {
  return static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * TwipsPerPixelX();
}

float Win32Screen::TwipsPerPixelX() const {
  return TwipsPerInch / static_cast<float>(ScreenDpiX());
}

float Win32Screen::TwipsPerPixelY() const {
  return TwipsPerInch / static_cast<float>(ScreenDpiY());
}

}  // namespace win32
