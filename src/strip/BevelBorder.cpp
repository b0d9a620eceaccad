#include "strip/BevelBorder.h"

#include <array>
#include <cstdint>

#include "toolkit/kit/Colours.h"

using toolkit::SystemColour;

namespace {

struct RingColours {
  std::uint32_t light;  // top and left sides
  std::uint32_t dark;   // right and bottom sides
};

// Ring 0 is the outermost. The inner two mirror the outer two, so five rings read as a raised
// edge, a face-coloured groove and a sunken edge.
constexpr std::array<RingColours, 5> Rings{{
    {SystemColour(toolkit::COLOR_3DLIGHT), SystemColour(toolkit::COLOR_3DDKSHADOW)},
    {SystemColour(toolkit::COLOR_3DHIGHLIGHT), SystemColour(toolkit::COLOR_BTNSHADOW)},
    {SystemColour(toolkit::COLOR_BTNFACE), SystemColour(toolkit::COLOR_BTNFACE)},
    {SystemColour(toolkit::COLOR_BTNSHADOW), SystemColour(toolkit::COLOR_3DHIGHLIGHT)},
    {SystemColour(toolkit::COLOR_3DDKSHADOW), SystemColour(toolkit::COLOR_3DLIGHT)},
}};

// The drawing scale's client area, in pixels.
struct Area {
  float l, t, w, h;
};

Area DrawingArea(const toolkit::Form& form) {
  return {form.ScaleLeft(), form.ScaleTop(), form.ScaleWidth(), form.ScaleHeight()};
}

}  // namespace

void DrawBevelBorder(toolkit::Form& form, bool thinBorder) {
  const std::int16_t lastRing = thinBorder ? 1 : 4;
  for (std::int16_t ring = 0; ring <= lastRing; ++ring) {
    const RingColours colours = Rings[static_cast<std::size_t>(ring)];
    const float i = ring;
    // Lines stop before their second point, so each corner is painted once: the top-left by the
    // light sides, the other three by the dark ones (the bottom line runs one pixel further).
    Area a = DrawingArea(form);
    form.Line(a.l + i, a.t + i, a.l + a.w - 1 - i, a.t + i, colours.light);
    a = DrawingArea(form);
    form.Line(a.l + i, a.t + i, a.l + i, a.t + a.h - 1 - i, colours.light);
    a = DrawingArea(form);
    form.Line(a.l + a.w - 1 - i, a.t + i, a.l + a.w - 1 - i, a.t + a.h - 1 - i, colours.dark);
    a = DrawingArea(form);
    form.Line(a.l + i, a.t + a.h - 1 - i, a.l + a.w - i, a.t + a.h - 1 - i, colours.dark);
  }
}
