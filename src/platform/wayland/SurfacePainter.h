#pragma once

#include <pixman.h>

#include <string_view>

#include "platform/wayland/WaylandFonts.h"
#include "platform/wayland/WaylandGeometry.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/PixelGeometry.h"
#include "toolkit/kit/PixelPainter.h"

namespace wayland {

// Paints onto a buffer in surface pixels: every surface pixel covers its share of buffer pixels
// at the device scale, so a one-pixel line is as thick as a surface pixel and text is rasterized
// at the buffer's own resolution.
class SurfacePainter final : public toolkit::PixelPainter {
 public:
  SurfacePainter(pixman_image_t& image, DeviceScale scale, WaylandFonts& fonts)
      : image_(image), scale_(scale), fonts_(fonts) {}

  // Painting stays inside `area` until the next clip; an empty area clips nothing.
  void Clip(const toolkit::PixelRect& area);
  // Painting stays inside what a control covers: its whole pixels, where it paints its face, and
  // its box on the buffer's pixels, where its text goes.
  void ClipToControl(const toolkit::PixelRect& area, const toolkit::ControlBox& box);
  void Fill(const toolkit::PixelRect& area, toolkit::Rgb colour) override;
  void Line(int x1, int y1, int x2, int y2, toolkit::Rgb colour) override;
  void Text(std::string_view text, const toolkit::ControlBox& box, toolkit::Alignment alignment,
            toolkit::VerticalPlace place, float points, toolkit::Rgb colour) override;

 private:
  void ClipDevice(const toolkit::PixelRect& device);
  void FillDevice(const toolkit::PixelRect& device, toolkit::Rgb colour);

  pixman_image_t& image_;
  DeviceScale scale_;
  WaylandFonts& fonts_;
};

}  // namespace wayland
