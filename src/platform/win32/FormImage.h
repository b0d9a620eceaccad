#pragma once

#include "platform/win32/Windows.h"

namespace win32 {

// A form's persistent drawing: a bitmap of the client area, filled with the form's back colour,
// that lines are drawn into and every repaint starts from.
class FormImage {
 public:
  FormImage(int width, int height, COLORREF background);
  ~FormImage();
  FormImage(const FormImage&) = delete;
  FormImage& operator=(const FormImage&) = delete;

  // A new size; the drawing in the overlap is kept, new pixels get the background.
  void Resize(int width, int height);
  // Empties the drawing to the background.
  void Clear();
  // A one-pixel line from (x1, y1) up to but not including (x2, y2).
  void Line(int x1, int y1, int x2, int y2, COLORREF colour);
  // Copies the image to `target` at its origin.
  void CopyTo(HDC target) const;

 private:
  // A bitmap of the screen's format, `width` by `height`, filled with the background.
  HBITMAP BlankBitmap(int width, int height) const;

  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ originalBitmap_;
  int width_;
  int height_;
  COLORREF background_;
};

}  // namespace win32
