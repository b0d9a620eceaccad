#include "FramePainter.h"

namespace x11 {

void FramePainter::Text(std::string_view text, const PixelRect& area, toolkit::Alignment alignment,
                        Vertical vertical, float points, toolkit::Rgb colour) {
  if (text.empty()) return;
  // Points are 1/72 inch, so the font's pixel size follows the screen's resolution.
  XftFont& font = fonts_.AtPixelSize(points * dpi_ / 72);
  const int x = AlignedTextX(area, fonts_.Advance(font, text), alignment);
  const int top = vertical == Vertical::Top
                      ? area.y
                      : area.y + (area.height - (font.ascent + font.descent)) / 2;
  canvas_.FrameText(font, x, top + font.ascent, text, colour);
}

}  // namespace x11
