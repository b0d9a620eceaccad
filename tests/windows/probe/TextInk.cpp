#include "TextInk.h"

namespace probe {
namespace {

toolkit::Rgb RgbOf(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

Pixels TextInk(toolkit::TextDriver& text, std::string_view utf8, double pixelSize,
               COLORREF background, COLORREF colour) {
  // The ink the engine measures is the pixels it draws on, so the text drawn into an image of
  // its ink's size fills it to every edge.
  const toolkit::PixelRect ink = text.MeasureInk(utf8, pixelSize);
  Pixels picture{ink.width, ink.height, {}};
  if (ink.Empty()) return picture;
  toolkit::FormImage drawn(ink.width, ink.height, RgbOf(background));
  text.PaintText(drawn, drawn.Bounds(), -ink.x, -ink.y, utf8, pixelSize, RgbOf(colour));
  for (int y = 0; y < ink.height; ++y) {
    const std::uint32_t* row = drawn.Row(y);
    // An image pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    for (int x = 0; x < ink.width; ++x) {
      picture.colours.push_back(RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF));
    }
  }
  return picture;
}

}  // namespace probe
