/*
 * Makes a bitmap that GDI can draw into and the program can reach through a plain pointer.
 */
#include "platform/win32/ImageBitmap.h"

#include "toolkit/kit/Error.h"

namespace win32 {

HBITMAP CreateImageBitmap(int width, int height, std::uint32_t** bits) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory; a positive one would store the rows
  // bottom-up.
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* made = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &made, nullptr, 0);
  if (bitmap == nullptr) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, "no bitmap for the image");
  }
  *bits = static_cast<std::uint32_t*>(made);
  // The caller owns the bitmap, and `bits` is valid only until it is deleted.
  return bitmap;
}

}  // namespace win32
