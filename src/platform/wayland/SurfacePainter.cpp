/*
 * Converts surface pixels to buffer pixels and draws with pixman on the image it was given. Fill
 * and Line go through FillDevice while Text composites its glyphs directly, so the clip region on
 * the image is what confines them all. That region stays until the next Clip or ClipToControl, so
 * a caller has to set it again before painting another area.
 */
#include "platform/wayland/SurfacePainter.h"

#include <cstdlib>

namespace wayland {
namespace {

pixman_color_t PixmanColour(toolkit::Rgb colour) {
  // Multiplying by 257 spreads 8 bits over the full 16: 255 becomes 65535 and 0 stays 0.
  return {static_cast<std::uint16_t>(colour.red * 257),
          static_cast<std::uint16_t>(colour.green * 257),
          static_cast<std::uint16_t>(colour.blue * 257), 0xFFFF};
}

}  // namespace

void SurfacePainter::Clip(const toolkit::PixelRect& area) {
  if (area.Empty()) {
    // A null region removes the clip, so the whole image can be painted again.
    pixman_image_set_clip_region32(&image_, nullptr);
    return;
  }
  ClipDevice(ToDevice(area, scale_));
}

void SurfacePainter::ClipToControl(const toolkit::PixelRect& area, const toolkit::ControlBox& box) {
  // At a fractional scale the two rectangles can differ at their edges, so the clip takes in both.
  ClipDevice(Unite(ToDevice(area, scale_), BoxToDevice(box, scale_)));
}

void SurfacePainter::ClipDevice(const toolkit::PixelRect& device) {
  pixman_region32_t region;
  pixman_region32_init_rect(&region, device.x, device.y, static_cast<unsigned>(device.width),
                            static_cast<unsigned>(device.height));
  pixman_image_set_clip_region32(&image_, &region);
  // pixman has copied the region into the image, so the local one can go.
  pixman_region32_fini(&region);
}

void SurfacePainter::Fill(const toolkit::PixelRect& area, toolkit::Rgb colour) {
  FillDevice(ToDevice(area, scale_), colour);
}

void SurfacePainter::FillDevice(const toolkit::PixelRect& device, toolkit::Rgb colour) {
  const toolkit::PixelRect bounds{0, 0, pixman_image_get_width(&image_),
                                  pixman_image_get_height(&image_)};
  const toolkit::PixelRect inside = Intersect(device, bounds);
  if (inside.Empty()) return;
  const pixman_color_t pixman = PixmanColour(colour);
  const pixman_box32_t box{inside.x, inside.y, inside.x + inside.width, inside.y + inside.height};
  // SRC replaces the pixels instead of blending with what was there.
  pixman_image_fill_boxes(PIXMAN_OP_SRC, &image_, &pixman, 1, &box);
}

void SurfacePainter::Line(int x1, int y1, int x2, int y2, toolkit::Rgb colour) {
  // Straight lines are one fill; any other is stepped pixel by pixel, the last point left out.
  if (y1 == y2 || x1 == x2) {
    // A line drawn backwards starts one pixel further on, because its end is the point left out:
    // from x 5 to 2, left is 3 and width 3, which covers pixels 3 to 5.
    const int left = x1 < x2 ? x1 : x2 + (x1 == x2 ? 0 : 1);
    const int top = y1 < y2 ? y1 : y2 + (y1 == y2 ? 0 : 1);
    const int width = x1 == x2 ? 1 : std::abs(x2 - x1);
    const int height = y1 == y2 ? 1 : std::abs(y2 - y1);
    // A line from a point to itself consists only of its last point, so nothing is painted.
    if (x1 == x2 && y1 == y2) return;
    Fill({left, top, width, height}, colour);
    return;
  }
  toolkit::StepLine(x1, y1, x2, y2, [&](int x, int y) { Fill({x, y, 1, 1}, colour); });
}

void SurfacePainter::Text(std::string_view text, const toolkit::ControlBox& box,
                          toolkit::Alignment alignment, toolkit::VerticalPlace place, float points,
                          toolkit::Rgb colour) {
  if (text.empty()) return;
  fcft_font& font = fonts_.AtPixelSize(FontPixels(points, scale_));
  const GlyphRun run = fonts_.Layout(font, text);
  // The box's own edges in buffer pixels, not its whole surface pixels scaled: at a fractional
  // scale those would move each edge by up to half a surface pixel, and close up the gap
  // between a caption and the readout beside it.
  const toolkit::PixelRect device = BoxToDevice(box, scale_);
  const int ascent = ShimAscent(&font);
  const int x = AlignedTextX(device, run.advance, alignment);
  const int baseline = TextTop(device, ascent, ShimDescent(&font), place) + ascent;
  const pixman_color_t pixman = PixmanColour(colour);
  pixman_image_t* ink = pixman_image_create_solid_fill(&pixman);
  int pen = x;
  for (const ShimGlyph& glyph : run.glyphs) {
    const int gx = pen + glyph.x;
    // glyph.y counts upwards from the baseline to the image's top row, while buffer rows count
    // downwards.
    const int gy = baseline - glyph.y;
    if (pixman_image_get_format(glyph.image) == PIXMAN_a8r8g8b8) {
      // A colour glyph brings its own colours.
      pixman_image_composite32(PIXMAN_OP_OVER, glyph.image, nullptr, &image_, 0, 0, 0, 0, gx, gy,
                               glyph.width, glyph.height);
    } else {
      // The glyph holds coverage only, so it serves as the mask through which the solid text
      // colour is laid on.
      pixman_image_composite32(PIXMAN_OP_OVER, ink, glyph.image, &image_, 0, 0, 0, 0, gx, gy,
                               glyph.width, glyph.height);
    }
    pen += glyph.advance;
  }
  pixman_image_unref(ink);
}

}  // namespace wayland
