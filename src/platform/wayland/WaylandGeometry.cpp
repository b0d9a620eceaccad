#include "platform/wayland/WaylandGeometry.h"

#include <algorithm>
#include <cmath>

#include "toolkit/kit/Numbers.h"

namespace wayland {
namespace {

constexpr double TwipsPerInch = 1440;
constexpr double BaseDpi = 96;
constexpr double PointsPerInch = 72;

// Edges beyond this lie far off any buffer; holding them here keeps the arithmetic in range.
constexpr double EdgeLimit = 1 << 24;

int RoundedEdge(double value) {
  if (std::isnan(value)) return 0;
  return toolkit::RoundToInt32(std::clamp(value, -EdgeLimit, EdgeLimit));
}

}  // namespace

float TwipsPerPixel(DeviceScale scale) {
  return static_cast<float>(TwipsPerInch / (BaseDpi * scale.Factor()));
}

int DeviceEdge(double surfacePixels, DeviceScale scale) {
  const double device = std::clamp(surfacePixels * scale.Factor(), -EdgeLimit, EdgeLimit);
  return static_cast<int>(std::lround(device));
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PixelRect ControlArea(float left, float top, float width, float height) {
  const int x0 = RoundedEdge(left);
  const int y0 = RoundedEdge(top);
  const int x1 = RoundedEdge(static_cast<double>(left) + width);
  const int y1 = RoundedEdge(static_cast<double>(top) + height);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect ToDevice(const PixelRect& surface, DeviceScale scale) {
  const int x0 = DeviceEdge(surface.x, scale);
  const int y0 = DeviceEdge(surface.y, scale);
  const int x1 = DeviceEdge(static_cast<double>(surface.x) + surface.width, scale);
  const int y1 = DeviceEdge(static_cast<double>(surface.y) + surface.height, scale);
  return {x0, y0, x1 - x0, y1 - y0};
}

BufferSize BufferFor(int width, int height, DeviceScale scale) {
  return {DeviceEdge(width, scale), DeviceEdge(height, scale)};
}

double FontPixels(float points, DeviceScale scale) {
  const double dpi = TwipsPerInch / TwipsPerPixel(scale);
  return points * dpi / PointsPerInch * scale.Factor();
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
  return area.x + (area.width - advance) / 2;
}

}  // namespace wayland
