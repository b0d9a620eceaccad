/*
 * Turns fractional control geometry into whole-pixel rectangles, and combines those rectangles or
 * places text in them. Right and bottom edges are exclusive.
 */
#include "platform/x11/PixelGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "toolkit/kit/Numbers.h"

namespace x11 {
namespace {

constexpr double CoordinateMin = INT16_MIN;
constexpr double CoordinateMax = INT16_MAX;

// Rounds as the toolkit does (half to even), after holding the value in range.
int Edge(double value) {
  // NaN would pass through the clamp unchanged, as its comparisons are all false.
  if (std::isnan(value)) return 0;
  return toolkit::RoundToInt32(std::clamp(value, CoordinateMin, CoordinateMax));
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that merely touch share no pixel and give the empty one.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PixelRect Unite(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle's position must not stretch the result.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

PixelRect ControlArea(float left, float top, float width, float height) {
  const int x0 = Edge(left);
  const int y0 = Edge(top);
  // The far edge is rounded, not the width: left 0.4 and width 10.4 end at 10.8, so 11 pixels are
  // covered, not 10.
  const int x1 = Edge(static_cast<double>(left) + width);
  const int y1 = Edge(static_cast<double>(top) + height);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect LineBounds(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  // Both end points count: x from 3 to 7 is 5 pixels wide.
  return {left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1};
}

int AlignedTextX(const PixelRect& area, int advance, toolkit::Alignment alignment) {
  switch (alignment) {
    case toolkit::Alignment::Left:
      return area.x;
    case toolkit::Alignment::Right:
      return area.x + area.width - advance;
    case toolkit::Alignment::Center:
      break;
  }
  // Text wider than the area sticks out on both sides: width 10 and advance 15 start it 2 pixels
  // left.
  return area.x + (area.width - advance) / 2;
}

bool FitsCoordinate(long value) {
  return value >= INT16_MIN && value <= INT16_MAX;
}

}  // namespace x11
