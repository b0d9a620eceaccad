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

Win32Screen::Win32Screen()
    : widthPixels_(GetSystemMetrics(SM_CXSCREEN)), dpiX_(ScreenDpiX()), dpiY_(ScreenDpiY()) {}

float Win32Screen::Width() const {
  return static_cast<float>(widthPixels_) * TwipsPerPixelX();
}

float Win32Screen::TwipsPerPixelX() const {
  return TwipsPerInch / static_cast<float>(dpiX_);
}

float Win32Screen::TwipsPerPixelY() const {
  return TwipsPerInch / static_cast<float>(dpiY_);
}

std::optional<toolkit::ScreenScale> Win32Screen::ApplyChanges() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int dpiX = ScreenDpiX();
  const int dpiY = ScreenDpiY();
  if (width == widthPixels_ && dpiX == dpiX_ && dpiY == dpiY_) return std::nullopt;
  const toolkit::ScreenScale before{TwipsPerPixelX(), TwipsPerPixelY()};
  widthPixels_ = width;
  dpiX_ = dpiX;
  dpiY_ = dpiY;
  return before;
}

}  // namespace win32
