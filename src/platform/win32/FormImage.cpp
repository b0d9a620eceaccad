/*
 * Keeps a drawing in a bitmap that stays selected in a memory DC between calls, so lines go
 * straight into it and a repaint is one copy out. Construction and resizing take their bitmaps
 * from the same filling helper.
 */
#include "platform/win32/FormImage.h"

#include "platform/win32/GdiLine.h"

#include <algorithm>

namespace win32 {

FormImage::FormImage(int width, int height, COLORREF background)
    : dc_(CreateCompatibleDC(nullptr)), width_(width), height_(height), background_(background) {
  bitmap_ = BlankBitmap(width, height);
  // The DC's first bitmap is kept for the destructor, which must select it back before it can
  // delete the image's own.
  originalBitmap_ = SelectObject(dc_, bitmap_);
}

FormImage::~FormImage() {
  SelectObject(dc_, originalBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

HBITMAP FormImage::BlankBitmap(int width, int height) const {
  // Compatible with the screen, not with the memory DC, which would make it monochrome.
  HDC screen = GetDC(nullptr);
  // A side of zero would give a monochrome bitmap, so each is at least 1; `width_` and `height_`
  // still hold the size asked for.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max(width, 1), std::max(height, 1));
  HDC fill = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ original = SelectObject(fill, bitmap);
  HBRUSH brush = CreateSolidBrush(background_);
  const RECT all{0, 0, std::max(width, 1), std::max(height, 1)};
  FillRect(fill, &all, brush);
  DeleteObject(brush);
  // A bitmap can be in only one DC at a time, and the callers select this one into another next.
  SelectObject(fill, original);
  DeleteDC(fill);
  return bitmap;
}

void FormImage::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  HBITMAP resized = BlankBitmap(width, height);
  HDC copy = CreateCompatibleDC(dc_);
  HGDIOBJ original = SelectObject(copy, resized);
  // From 300 by 40 to 200 by 60 this copies 200 by 40; the 20 rows below keep the fill.
  BitBlt(copy, 0, 0, std::min(width, width_), std::min(height, height_), dc_, 0, 0, SRCCOPY);
  SelectObject(copy, original);
  DeleteDC(copy);
  SelectObject(dc_, resized);
  DeleteObject(bitmap_);
  bitmap_ = resized;
  width_ = width;
  height_ = height;
}

void FormImage::Line(int x1, int y1, int x2, int y2, COLORREF colour) {
  DrawLine(dc_, x1, y1, x2, y2, colour);
}

void FormImage::CopyTo(HDC target) const {
  BitBlt(target, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
}

}  // namespace win32
