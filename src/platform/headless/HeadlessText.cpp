#include "platform/headless/HeadlessText.h"

#include <algorithm>
#include <cmath>

namespace headless {
namespace {

constexpr double GlyphShare = 0.5;
constexpr double AscentShare = 0.75;
constexpr double DescentShare = 0.25;
constexpr double MarkAscentShare = 0.95;
constexpr double MarkDescentShare = 0.3;

// Text metrics stay within the 16-bit coordinates a real font reports them in, however large a
// font a scaled control asks for.
int FontPixels(double pixels) {
  if (!(pixels > 0)) return 0;
  return static_cast<int>(std::lround(std::clamp(pixels, 0.0, 32767.0)));
}

int GlyphWidth(double pixelSize) {
  return std::max(1, FontPixels(pixelSize * GlyphShare));
}

// UTF-8 continuation bytes start no character.
bool StartsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Calls `glyph(box)` for the box of every inked character of `text`, its pen starting at
// (x, baseline).
template <class Glyph>
void ForEachGlyph(std::string_view text, double pixelSize, int x, int baseline, Glyph glyph) {
  const int width = GlyphWidth(pixelSize);
  const int ascent = FontPixels(pixelSize * AscentShare);
  const int markAscent = FontPixels(pixelSize * MarkAscentShare);
  const int markDescent = FontPixels(pixelSize * MarkDescentShare);
  int pen = x;
  for (const char byte : text) {
    if (!StartsCharacter(byte)) continue;
    // One blank column keeps the boxes of a word apart.
    const int inked = std::max(1, width - 1);
    if (static_cast<unsigned char>(byte) >= 0x80) {
      glyph(toolkit::PixelRect{pen, baseline - markAscent, inked, markAscent + markDescent});
    } else if (byte != ' ' && ascent > 0) {
      glyph(toolkit::PixelRect{pen, baseline - ascent, inked, ascent});
    }
    pen += width;
  }
}

}  // namespace

toolkit::TextMetrics HeadlessText::MeasureText(std::string_view text, double pixelSize) {
  int characters = 0;
  for (const char byte : text) characters += StartsCharacter(byte) ? 1 : 0;
  const long advance = static_cast<long>(characters) * GlyphWidth(pixelSize);
  return {static_cast<int>(std::min(advance, 32767L)), FontPixels(pixelSize * AscentShare),
          FontPixels(pixelSize * DescentShare)};
}

toolkit::PixelRect HeadlessText::MeasureInk(std::string_view text, double pixelSize) {
  toolkit::PixelRect ink;
  ForEachGlyph(text, pixelSize, 0, 0,
               [&](const toolkit::PixelRect& box) { ink = Unite(ink, box); });
  return ink;
}

void HeadlessText::PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x,
                             int baseline, std::string_view text, double pixelSize,
                             toolkit::Rgb colour) {
  ForEachGlyph(text, pixelSize, x, baseline,
               [&](const toolkit::PixelRect& box) { image.Fill(Intersect(box, clip), colour); });
}

}  // namespace headless
