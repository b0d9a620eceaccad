#include "platform/wayland/WaylandGeometry.h"

#include <algorithm>
#include <cmath>

namespace wayland {
namespace {

constexpr double TwipsPerInch = 1440;
constexpr double BaseDpi = 96;
constexpr double PointsPerInch = 72;

// Edges beyond this lie far off any buffer; holding them here keeps the arithmetic in range.
constexpr double EdgeLimit = 1 << 24;

}  // namespace

float TwipsPerPixel(DeviceScale scale) {
  return static_cast<float>(TwipsPerInch / (BaseDpi * scale.Factor()));
}

int DeviceEdge(double surfacePixels, DeviceScale scale) {
  const double device = std::clamp(surfacePixels * scale.Factor(), -EdgeLimit, EdgeLimit);
  return static_cast<int>(std::lround(device));
}

toolkit::PixelRect ToDevice(const toolkit::PixelRect& surface, DeviceScale scale) {
  return BoxToDevice(toolkit::BoxOf(surface), scale);
}

toolkit::PixelRect BoxToDevice(const toolkit::ControlBox& surface, DeviceScale scale) {
  const int x0 = DeviceEdge(surface.left, scale);
  const int y0 = DeviceEdge(surface.top, scale);
  const int x1 = DeviceEdge(surface.Right(), scale);
  const int y1 = DeviceEdge(surface.Bottom(), scale);
  return {x0, y0, x1 - x0, y1 - y0};
}

BufferSize BufferFor(int width, int height, DeviceScale scale) {
  return {DeviceEdge(width, scale), DeviceEdge(height, scale)};
}

double FontPixels(float points, DeviceScale scale) {
  const double dpi = TwipsPerInch / TwipsPerPixel(scale);
  return points * dpi / PointsPerInch * scale.Factor();
}

}  // namespace wayland
