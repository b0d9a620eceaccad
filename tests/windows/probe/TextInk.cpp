#include "TextInk.h"

#include <algorithm>

#include "platform/win32/GuiFont.h"

namespace probe {
namespace {

constexpr int Margin = 4;  // room for glyphs that reach past their advance

}  // namespace

Pixels TextInk(const std::wstring& text, int fontHeight, COLORREF background, COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HFONT font = win32::CreateGuiFont(fontHeight);
  HGDIOBJ originalFont = SelectObject(dc, font);
  SIZE extent;
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  const int width = extent.cx + 2 * Margin;
  const int height = extent.cy + 2 * Margin;

  void* bits = nullptr;
  HBITMAP bitmap = CreateCanvas(screen, width, height, &bits);
  HGDIOBJ originalBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(dc, &all, fill);
  DeleteObject(fill);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT place{Margin, Margin, width, height};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  const Pixels drawn = ReadCanvas(bits, width, height);
  SelectObject(dc, originalBitmap);
  DeleteObject(bitmap);
  SelectObject(dc, originalFont);
  DeleteObject(font);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);

  // The rows from the top of the text's line down to its lowest ink, so that marks high in the
  // line (the dots of "ä") are part of the picture even where the text has none.
  const int top = Margin;
  int left = width, right = 0, bottom = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (drawn.At(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  Pixels ink{std::max(0, right - left), std::max(0, bottom - top), {}};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ink.colours.push_back(drawn.At(x, y));
  }
  return ink;
}

}  // namespace probe
