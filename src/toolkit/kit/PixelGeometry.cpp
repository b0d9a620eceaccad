/*
 * Does the rectangle and line arithmetic for drawing in whole pixels, with a rectangle's right and
 * bottom edges lying just outside it. Fractional control boxes are rounded edge by edge and held
 * to the 16-bit range, while window sizes and line ends beyond that range raise ToolkitFailure
 * instead.
 */
#include "toolkit/kit/PixelGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace toolkit {
namespace {

constexpr double CoordinateMin = INT16_MIN;
constexpr double CoordinateMax = INT16_MAX;

// Rounds as the toolkit does (half to even), after holding the value in range.
int Edge(double value) {
  // std::clamp passes a NaN through and RoundToInt32 would raise on it, so a NaN edge becomes 0
  // here.
  if (std::isnan(value)) return 0;
  return RoundToInt32(std::clamp(value, CoordinateMin, CoordinateMax));
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that only touch share no pixel: one ending at 10 and one starting at 10 give the
  // empty rectangle.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PixelRect Unite(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle still has an origin, often (0, 0), which would stretch the result if it
  // took part below.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

bool FitsCoordinate(long value) {
  return value >= INT16_MIN && value <= INT16_MAX;
}

void CheckWindowSize(int width, int height) {
  if (width < 1 || height < 1 || !FitsCoordinate(width) || !FitsCoordinate(height)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "window size " + std::to_string(width) + "x" +
                                                      std::to_string(height) + " out of range");
  }
}

ControlBox BoxOf(const PixelRect& area) {
  return {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
          static_cast<float>(area.height)};
}

PixelRect ControlArea(const ControlBox& box) {
  const int x0 = Edge(box.left);
  const int y0 = Edge(box.top);
  // With left 0.5 and width 1 the edges round to 0 and 2, so the control is 2 pixels wide, and a
  // neighbour starting at 1.5 begins at 2 as well.
  const int x1 = Edge(box.Right());
  const int y1 = Edge(box.Bottom());
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelLine LineInPixels(float x1, float y1, float x2, float y2, std::uint32_t colour) {
  const PixelLine line{RoundToInt32(x1), RoundToInt32(y1), RoundToInt32(x2), RoundToInt32(y2),
                       ResolveColour(colour)};
  if (!FitsCoordinate(line.x1) || !FitsCoordinate(line.y1) || !FitsCoordinate(line.x2) ||
      !FitsCoordinate(line.y2)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "line coordinates out of range");
  }
  return line;
}

PixelRect LineBounds(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  // Both ends count, hence the extra one: a line from x 3 to x 7 covers 5 columns.
  return {left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1};
}

}  // namespace toolkit
