#include "strip/BevelBorder.h"

#include <cstdint>

#include "toolkit/kit/BevelPainter.h"

void DrawBevelBorder(toolkit::Form& form, bool thinBorder) {
  const std::int16_t lastRing = thinBorder ? 1 : 4;
  // The drawing area is read afresh for every line, as the form reports it in pixels.
  const auto area = [&form] { return toolkit::BevelArea{form.ScaleWidth(), form.ScaleHeight()}; };
  const auto line = [&form](float x1, float y1, float x2, float y2, std::uint32_t colour) {
    form.Line(x1, y1, x2, y2, colour);
  };
  for (std::int16_t ring = 0; ring <= lastRing; ++ring) {
    toolkit::PaintBevelRing(area, ring, toolkit::BevelRings[static_cast<std::size_t>(ring)], line);
  }
}
