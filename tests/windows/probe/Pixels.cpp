/*
 * Copies a window's rectangle off the screen into memory and searches such an image for a smaller
 * one. GDI draws into a bitmap whose memory is read directly, then converted to COLORREFs so that
 * pixels compare by plain equality.
 */
#include "Pixels.h"

#include <algorithm>

namespace probe {
namespace {

// Checks no bounds: the caller keeps the pattern inside the image.
bool MatchesAt(const Pixels& image, const Pixels& pattern, int left, int top) {
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < pattern.width; ++x) {
      if (image.At(left + x, top + y) != pattern.At(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

HBITMAP CreateCanvas(HDC compatible, int width, int height, void** bits) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(compatible, &format, DIB_RGB_COLORS, bits, nullptr, 0);
}

Pixels ReadCanvas(const void* bits, int width, int height) {
  // GDI may batch drawing calls, so the memory could otherwise lack the latest ones.
  GdiFlush();
  Pixels read{width, height, {}};
  const auto* pixels = static_cast<const DWORD*>(bits);
  // Rows of 32-bit pixels have no padding, so one index runs through them all.
  for (int i = 0; i < width * height; ++i) {
    // A canvas pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    const DWORD p = pixels[i];
    // For example, 0x00FF8000 becomes 0x000080FF.
    read.colours.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  }
  return read;
}

Pixels CaptureWindow(::HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCanvas(screen, width, height, &bits);
  HGDIOBJ original = SelectObject(copy, bitmap);
  // Copying from the screen, not the window, includes whatever covers it.
  BitBlt(copy, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
  Pixels captured = ReadCanvas(bits, width, height);
  // A bitmap still selected into a device context cannot be deleted.
  SelectObject(copy, original);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  return captured;
}

bool FindInside(const Pixels& image, const Pixels& pattern, const RECT& area, POINT* at) {
  if (pattern.width == 0 || pattern.height == 0) return false;
  const int left = std::max(0, static_cast<int>(area.left));
  const int top = std::max(0, static_cast<int>(area.top));
  const int right = std::min(image.width, static_cast<int>(area.right));
  const int bottom = std::min(image.height, static_cast<int>(area.bottom));
  // Right and bottom are exclusive: a pattern 10 wide in an area from 0 to 30 is tried at x 0 to
  // 20. The topmost match wins, then the leftmost.
  for (int y = top; y + pattern.height <= bottom; ++y) {
    for (int x = left; x + pattern.width <= right; ++x) {
      if (MatchesAt(image, pattern, x, y)) {
        *at = {x, y};
        return true;
      }
    }
  }
  return false;
}

}  // namespace probe
