#pragma once

#include "toolkit/Layout.h"

namespace x11 {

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

// The pixels a control covers, from its geometry in fractional pixels. Each edge is rounded on
// its own, so controls laid edge to edge meet without a gap; edges are held to the range X
// coordinates have, so a control placed far away simply covers nothing visible.
PixelRect ControlArea(float left, float top, float width, float height);

// Every pixel a line from (x1, y1) towards (x2, y2) can touch.
PixelRect LineBounds(int x1, int y1, int x2, int y2);

// Where text `advance` pixels wide starts in `area` with the given alignment.
int AlignedTextX(const PixelRect& area, int advance, toolkit::Alignment alignment);

// Whether a value fits the 16-bit coordinates of the X protocol.
bool FitsCoordinate(long value);

}  // namespace x11
