#pragma once

#include <optional>

#include "toolkit/Screen.h"

namespace win32 {

// The primary monitor, read from the system at start and again when the forms are told of a
// display change, so that they, the cursor and the screen change over together. The process is
// DPI-aware, so these are real pixels and the system's own dots per inch.
class Win32Screen : public toolkit::Screen {
 public:
  Win32Screen();

  float Width() const override;
  float TwipsPerPixelX() const override;
  float TwipsPerPixelY() const override;

  // Reads the system's figures again and puts them in force; the scale before, when they
  // differ from those that were.
  std::optional<toolkit::ScreenScale> ApplyChanges();

 private:
  int widthPixels_;
  int dpiX_;
  int dpiY_;
};

// The screen's dots per inch, horizontally and vertically.
int ScreenDpiX();
int ScreenDpiY();

}  // namespace win32
