#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/kit/PixelGeometry.h"

namespace wayland {

// How many buffer pixels a surface pixel takes, in 120ths: the unit of fractional scaling. A
// whole output scale n is n * 120.
struct DeviceScale {
  std::int32_t per120 = 120;

  double Factor() const { return per120 / 120.0; }
  // A whole scale is drawn through the surface's buffer scale, any other through a viewport.
  bool Whole() const { return per120 % 120 == 0; }
  friend bool operator==(const DeviceScale&, const DeviceScale&) = default;
};

// Twips per surface pixel: 15 at scale 1, as at 96 dots per inch, and 7.5 at scale 2, as at 192.
float TwipsPerPixel(DeviceScale scale);

// A surface coordinate in buffer pixels, rounded half away from zero as the fractional scaling
// protocol asks.
int DeviceEdge(double surfacePixels, DeviceScale scale);

// A rectangle of surface pixels in buffer pixels. Each edge is scaled on its own, so rectangles
// that meet on the surface meet in the buffer.
toolkit::PixelRect ToDevice(const toolkit::PixelRect& surface, DeviceScale scale);
// A control's fractional box in buffer pixels, each edge scaled before it is rounded: at 1.25
// the buffer has the pixels of a 120-dpi screen, and the box lands where it would land there.
toolkit::PixelRect BoxToDevice(const toolkit::ControlBox& surface, DeviceScale scale);

// The shared-memory buffer behind a surface of `width` x `height` surface pixels, four bytes a
// pixel.
struct BufferSize {
  int width = 0;
  int height = 0;

  int Stride() const { return width * 4; }
  std::size_t Bytes() const { return static_cast<std::size_t>(Stride()) * height; }
  friend bool operator==(const BufferSize&, const BufferSize&) = default;
};
BufferSize BufferFor(int width, int height, DeviceScale scale);

// The default font's size in buffer pixels for a size in points: points are 1/72 inch, and the
// surface has 1440 / twipsPerPixel dots per inch.
double FontPixels(float points, DeviceScale scale);

}  // namespace wayland
