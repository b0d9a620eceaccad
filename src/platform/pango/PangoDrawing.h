#pragma once

#include "platform/pango/PangoCache.h"
#include "toolkit/kit/FormImage.h"

struct _PangoLayoutLine;
struct _cairo_scaled_font;

namespace pango {

// Antialiasing and the subpixel filter may reach a pixel or two past the outlines' box.
constexpr int InkSpread = 2;

// Cairo leaves the unused byte of what it or pixman drew set; the image's pixels keep it clear.
void ClearUnusedByte(toolkit::FormImage& image, const toolkit::PixelRect& touched);

// Draws `line` in `colour` into `image` through cairo with its pen at (x, baseline), touching
// only `touched`.
void PaintLine(toolkit::FormImage& image, const toolkit::PixelRect& touched, _PangoLayoutLine* line,
               int x, int baseline, toolkit::Rgb colour);

// What cairo draws alone, in white on black with its pen at the origin, and the pixels it inks:
// those whose coverage is above zero in any channel, relative to the pen.
struct Drawing {
  toolkit::PixelRect box;  // the pixels drawn, relative to the pen
  toolkit::FormImage pixels;
  toolkit::PixelRect ink;

  // Whether every pixel is a grey: smoothed in grey, or not at all, not in subpixels.
  bool Grey() const;
  // Its grey coverage over its ink.
  Coverage GreyCoverage() const;
};

// A glyph of `font` drawn alone.
Drawing DrawnGlyph(_cairo_scaled_font* font, unsigned glyph);
// A line drawn alone, its pen on the baseline.
Drawing DrawnLine(_PangoLayoutLine* line);

}  // namespace pango
