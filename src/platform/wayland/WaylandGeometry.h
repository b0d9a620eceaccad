#pragma once

#include <cstddef>
#include <cstdint>

namespace wayland {

// How many buffer pixels a surface pixel takes, in 120ths: the unit of fractional scaling. A
// whole output scale n is n * 120.
struct DeviceScale {
  std::int32_t per120 = 120;

  // A whole scale is drawn through the surface's buffer scale, any other through a viewport.
  bool Whole() const { return per120 % 120 == 0; }
  friend bool operator==(const DeviceScale&, const DeviceScale&) = default;
};

// Twips per surface pixel: 15 at scale 1, as at 96 dots per inch, and 7.5 at scale 2, as at 192.
float TwipsPerPixel(DeviceScale scale);

// The shared-memory buffer behind a surface, `width` x `height` buffer pixels, four bytes a
// pixel.
struct BufferSize {
  int width = 0;
  int height = 0;

  int Stride() const { return width * 4; }
  std::size_t Bytes() const { return static_cast<std::size_t>(Stride()) * height; }
  friend bool operator==(const BufferSize&, const BufferSize&) = default;
};

}  // namespace wayland
