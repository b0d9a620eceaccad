#include "platform/pango/PangoDrawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pango {

using toolkit::FormImage;
using toolkit::PixelRect;

void ClearUnusedByte(FormImage& image, const PixelRect& touched) {
  for (int y = touched.y; y < touched.y + touched.height; ++y) {
    std::uint32_t* row = image.Row(y) + touched.x;
    for (int column = 0; column < touched.width; ++column) row[column] &= 0xFFFFFF;
  }
}

bool Drawing::Grey() const {
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      const std::uint32_t pixel = pixels.Row(y)[x];
      const std::uint32_t blue = pixel & 0xFF;
      if (pixel != (blue << 16 | blue << 8 | blue)) return false;
    }
  }
  return true;
}

Coverage Drawing::GreyCoverage() const {
  if (ink.Empty()) return {};
  Coverage coverage(ink);
  for (int y = 0; y < ink.height; ++y) {
    const std::uint32_t* from = pixels.Row(ink.y - box.y + y) + (ink.x - box.x);
    std::uint8_t* to = coverage.Row(y);
    for (int x = 0; x < ink.width; ++x) to[x] = static_cast<std::uint8_t>(from[x]);
  }
  return coverage;
}

namespace {

// The text of a line painted into `image` through cairo, inside `touched`, with its pen at
// (x, baseline).
template <class Draw>
void PaintWithCairo(FormImage& image, const PixelRect& touched, toolkit::Rgb colour, Draw draw) {
  // A surface of the touched pixels alone: cairo's clip lets subpixel glyphs reach a pixel past
  // it.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.Row(touched.y) + touched.x), CAIRO_FORMAT_RGB24,
      touched.width, touched.height, image.Width() * static_cast<int>(sizeof(std::uint32_t)));
  cairo_t* cairo = cairo_create(surface);
  cairo_translate(cairo, -touched.x, -touched.y);
  cairo_set_source_rgb(cairo, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
  draw(cairo);
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  ClearUnusedByte(image, touched);
}

// Draws what `draw(cairo, x, y)` draws with its pen at (x, y), whose outlines lie in `outline`
// relative to the pen: with room around them for the smoothing's spread, and with more where the
// ink reaches the edge of that room.
template <class Draw>
Drawing DrawnAlone(const PixelRect& outline, Draw draw) {
  constexpr toolkit::Rgb Black{0, 0, 0};
  for (int spread = InkSpread;; spread *= 2) {
    const PixelRect box{outline.x - spread, outline.y - spread, outline.width + 2 * spread,
                        outline.height + 2 * spread};
    Drawing drawing{box, FormImage(box.width, box.height, Black), {}};
    PaintWithCairo(drawing.pixels, drawing.pixels.Bounds(), {255, 255, 255},
                   [&](cairo_t* cairo) { draw(cairo, -box.x, -box.y); });
    int top = box.height;
    int bottom = -1;
    int left = box.width;
    int right = -1;
    for (int y = 0; y < box.height; ++y) {
      const std::uint32_t* row = drawing.pixels.Row(y);
      for (int x = 0; x < box.width; ++x) {
        if (row[x] == 0) continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (bottom < 0) return drawing;
    drawing.ink = {box.x + left, box.y + top, right - left + 1, bottom - top + 1};
    const bool atEdge = top == 0 || left == 0 || bottom == box.height - 1 || right == box.width - 1;
    if (!atEdge || spread >= outline.width + outline.height + 64) return drawing;
  }
}

// The box of the outlines' extents, whole pixels around them.
PixelRect OutlineBox(const cairo_text_extents_t& extents) {
  const int left = static_cast<int>(std::floor(extents.x_bearing));
  const int top = static_cast<int>(std::floor(extents.y_bearing));
  const int right = static_cast<int>(std::ceil(extents.x_bearing + extents.width));
  const int bottom = static_cast<int>(std::ceil(extents.y_bearing + extents.height));
  return {left, top, right - left, bottom - top};
}

// The box of a glyph's outlines at its pen.
PixelRect GlyphOutline(cairo_scaled_font_t* font, PangoGlyph glyph) {
  const cairo_glyph_t atPen{glyph, 0, 0};
  cairo_text_extents_t extents{};
  cairo_scaled_font_glyph_extents(font, &atPen, 1, &extents);
  return OutlineBox(extents);
}

}  // namespace

Drawing DrawnGlyph(cairo_scaled_font_t* font, PangoGlyph glyph) {
  return DrawnAlone(GlyphOutline(font, glyph), [&](cairo_t* cairo, double x, double y) {
    cairo_set_scaled_font(cairo, font);
    const cairo_glyph_t placed{glyph, x, y};
    cairo_show_glyphs(cairo, &placed, 1);
  });
}

Drawing DrawnLine(PangoLayoutLine* line) {
  PangoRectangle ink{};
  pango_layout_line_get_pixel_extents(line, &ink, nullptr);
  return DrawnAlone({ink.x, ink.y, ink.width, ink.height}, [&](cairo_t* cairo, double x, double y) {
    cairo_move_to(cairo, x, y);
    pango_cairo_show_layout_line(cairo, line);
  });
}

void PaintLine(FormImage& image, const PixelRect& touched, PangoLayoutLine* line, int x,
               int baseline, toolkit::Rgb colour) {
  PaintWithCairo(image, touched, colour, [&](cairo_t* cairo) {
    cairo_move_to(cairo, x, baseline);
    pango_cairo_show_layout_line(cairo, line);
  });
}

}  // namespace pango
