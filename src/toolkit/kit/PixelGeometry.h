#pragma once

#include <cstdint>
#include <cstdlib>

#include "toolkit/Layout.h"
#include "toolkit/kit/Colours.h"

namespace toolkit {

// A rectangle of whole pixels; empty when either side is not positive.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect Unite(const PixelRect& a, const PixelRect& b);

// Whether a value fits the 16-bit coordinates that pixel backends draw at, as an X server
// takes them: no strip is placed or drawn beyond them.
bool FitsCoordinate(long value);
// Raises ToolkitFailure "window size WxH out of range" for a window size no platform can show:
// empty, or beyond those coordinates.
void CheckWindowSize(int width, int height);

// A control's place on the form in pixels of its drawing scale, fractional as its properties
// hold it. A backend whose pixels are finer than the form's rounds it on its own grid.
struct ControlBox {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;

  double Right() const { return static_cast<double>(left) + width; }
  double Bottom() const { return static_cast<double>(top) + height; }
};

// The box of exactly these whole pixels.
ControlBox BoxOf(const PixelRect& area);

// The pixels a control covers, from its box. Each edge is rounded on its own (half to even, as
// the toolkit rounds), so controls laid edge to edge meet without a gap; edges are held to
// 16-bit coordinates, so a control placed far away simply covers nothing visible.
PixelRect ControlArea(const ControlBox& box);

// A line drawn on a form, in whole pixels.
struct PixelLine {
  int x1, y1, x2, y2;
  Rgb colour;
};

// A form's line in pixels: ends rounded as the toolkit rounds, the colour value resolved. Raises
// ToolkitFailure for ends beyond 16-bit coordinates.
PixelLine LineInPixels(float x1, float y1, float x2, float y2, std::uint32_t colour);

// Every pixel a line from (x1, y1) towards (x2, y2) can touch.
PixelRect LineBounds(int x1, int y1, int x2, int y2);

// Calls `plot(x, y)` for (x1, y1) and every pixel on the way to (x2, y2), but not (x2, y2)
// itself, so lines joined end to end paint their common point once.
template <class Plot>
void StepLine(int x1, int y1, int x2, int y2, Plot plot) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1; x != x2 || y != y2;) {
    plot(x, y);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace toolkit
