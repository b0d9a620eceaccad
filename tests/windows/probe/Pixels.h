#pragma once

#include <vector>

#include "platform/win32/Windows.h"

namespace probe {

// An RGB image, row by row from the top, one COLORREF a pixel.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> colours;

  COLORREF At(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
};

// A 32-bit bitmap that GDI draws into and the probe reads directly, top row first.
HBITMAP CreateCanvas(HDC compatible, int width, int height, void** bits);
// The canvas's pixels, once GDI has finished drawing.
Pixels ReadCanvas(const void* bits, int width, int height);

// What the screen shows of a window's client area (the strip has no frame).
Pixels CaptureWindow(::HWND window);

// Whether `pattern` appears pixel for pixel in `image` wholly inside `area`; writes where its
// top-left corner lies. An empty pattern is found nowhere.
bool FindInside(const Pixels& image, const Pixels& pattern, const RECT& area, POINT* at);

}  // namespace probe
