/*
 * Places text in a control's box from the font's metrics and hands it to the canvas.
 */
#include "platform/x11/FramePainter.h"

namespace x11 {

void FramePainter::Text(std::string_view text, const toolkit::ControlBox& box,
                        toolkit::Alignment alignment, toolkit::VerticalPlace place, float points,
                        toolkit::Rgb colour) {
  if (text.empty()) return;
  const toolkit::PixelRect area = ControlArea(box);
  // Points are 1/72 inch, so the font's pixel size follows the screen's resolution.
  XftFont& font = fonts_.AtPixelSize(points * dpi_ / 72);
  const XGlyphInfo extents = fonts_.Extents(font, text);
  const int x = AlignedTextX(area, extents.xOff, alignment);
  const int baseline = TextTop(area, font.ascent, font.descent, place) + font.ascent;
  // XGlyphInfo's x and y run from the ink's top-left corner to the text origin, hence the
  // subtraction: y 9 on baseline 20 puts the ink's top at 11.
  const toolkit::PixelRect ink{x - extents.x, baseline - extents.y, extents.width, extents.height};
  canvas_.FrameText(font, x, baseline, text, ink, colour);
}

}  // namespace x11
