#include "TextInk.h"

#include <algorithm>

namespace probe {
namespace {

constexpr int Margin = 8;  // room for glyphs that reach past their advance or their line

toolkit::Rgb RgbOf(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

Pixels TextInk(toolkit::TextDriver& text, std::string_view utf8, double pixelSize,
               COLORREF background, COLORREF colour) {
  const toolkit::TextMetrics metrics = text.MeasureText(utf8, pixelSize);
  const int width = metrics.advance + 2 * Margin;
  const int height = metrics.ascent + metrics.descent + 2 * Margin;
  toolkit::FormImage drawn(width, height, RgbOf(background));
  text.PaintText(drawn, drawn.Bounds(), Margin, Margin + metrics.ascent, utf8, pixelSize,
                 RgbOf(colour));

  // The rows from the top of the text's line down to its lowest ink, so that marks high in the
  // line (the dots of "ä") are part of the picture even where the text has none.
  const std::uint32_t back = toolkit::FormImage::PixelOf(RgbOf(background));
  const int top = Margin;
  int left = width, right = 0, bottom = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = drawn.Row(y);
    for (int x = 0; x < width; ++x) {
      if (row[x] == back) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  Pixels ink{std::max(0, right - left), std::max(0, bottom - top), {}};
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* row = drawn.Row(y);
    // An image pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    for (int x = left; x < right; ++x) {
      ink.colours.push_back(RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF));
    }
  }
  return ink;
}

}  // namespace probe
