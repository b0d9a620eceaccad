#pragma once

#include "toolkit/Screen.h"

namespace win32 {

// The primary monitor, read afresh from the system on every call. The process is DPI-aware,
// so these are real pixels and the system's own dots per inch.
class Win32Screen : public toolkit::Screen {
 public:
  float Width() const override;
  float TwipsPerPixelX() const override;
  float TwipsPerPixelY() const override;
};

// The screen's dots per inch, horizontally and vertically.
int ScreenDpiX();
int ScreenDpiY();

}  // namespace win32
