#pragma once

#include <pixman.h>

#include <string_view>

#include "platform/wayland/WaylandFonts.h"
#include "platform/wayland/WaylandGeometry.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/Colours.h"

namespace wayland {

// Paints onto a buffer in surface pixels: every surface pixel covers its share of buffer pixels
// at the device scale, so a one-pixel line is as thick as a surface pixel and text is rasterized
// at the buffer's own resolution.
class SurfacePainter {
 public:
  SurfacePainter(pixman_image_t& image, DeviceScale scale, WaylandFonts& fonts)
      : image_(image), scale_(scale), fonts_(fonts) {}

  // Painting stays inside `area` until the next clip; an empty area clips nothing.
  void Clip(const PixelRect& area);
  void Fill(const PixelRect& area, toolkit::Rgb colour);
  // A thin line from (x1, y1) up to but not including (x2, y2).
  void Line(int x1, int y1, int x2, int y2, toolkit::Rgb colour);

  // One line of text in `area`, aligned across it; at its top (baseline = top + ascent) or
  // centred from top to bottom. Raises ToolkitFailure when no font can be opened.
  enum class Vertical { Top, Centre };
  void Text(std::string_view text, const PixelRect& area, toolkit::Alignment alignment,
            Vertical vertical, float points, toolkit::Rgb colour);

 private:
  void FillDevice(const PixelRect& device, toolkit::Rgb colour);

  pixman_image_t& image_;
  DeviceScale scale_;
  WaylandFonts& fonts_;
};

}  // namespace wayland
