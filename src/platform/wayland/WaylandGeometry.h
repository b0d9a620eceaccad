#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/Layout.h"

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

// The surface pixels a control covers, from its geometry in fractional pixels: each edge rounded
// on its own (half to even, as the toolkit rounds), so controls laid edge to edge meet.
PixelRect ControlArea(float left, float top, float width, float height);

// A rectangle of surface pixels in buffer pixels. Each edge is scaled on its own, so rectangles
// that meet on the surface meet in the buffer.
PixelRect ToDevice(const PixelRect& surface, DeviceScale scale);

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

// Where text `advance` pixels wide starts in `area` with the given alignment.
int AlignedTextX(const PixelRect& area, int advance, toolkit::Alignment alignment);

}  // namespace wayland
