#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/Driver.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormImage.h"
#include "toolkit/kit/PixelPainter.h"

namespace toolkit {

// A rectangle of window pixels in image pixels at `scalePer120`. Each edge is scaled on its
// own, rounded half away from zero, so rectangles that meet on the window meet in the image.
PixelRect ToImagePixels(const PixelRect& area, std::int32_t scalePer120);
// A control's fractional box in image pixels, each edge scaled before it is rounded, so that at
// a fractional scale it lands where a screen of the image's pixels would put it. Unscaled, it
// covers the control's own pixels.
PixelRect BoxToImagePixels(const ControlBox& box, std::int32_t scalePer120);

// The default font's size in image pixels for a size in points: points are 1/72 inch.
double FontPixels(float points, const ScreenMetrics& screen);

// Paints a line of window pixels into an image: every window pixel covers its share of image
// pixels, so a one-pixel line is as thick as a window pixel. Only pixels inside `clip` (image
// pixels) change.
void PaintLine(FormImage& image, const PixelRect& clip, std::int32_t scalePer120, int x1, int y1,
               int x2, int y2, Rgb colour);

// What a form's controls paint with: window pixels into the form's image, clipped to the area
// being repainted, text in the driver's interface font where the form's font fit placed it.
class FormPainter final : public PixelPainter {
 public:
  FormPainter(FormImage& image, TextDriver& text, std::int32_t scalePer120)
      : image_(image), text_(text), scalePer120_(scalePer120), clip_(image.Bounds()) {}

  // From now on painting stays inside `area` (window pixels) and the image.
  void Clip(const PixelRect& area);
  void Fill(const PixelRect& area, Rgb colour) override;
  void Line(int x1, int y1, int x2, int y2, Rgb colour) override;
  void Text(std::string_view text, const TextPlace& place, int nudge, Rgb colour) override;

 private:
  FormImage& image_;
  TextDriver& text_;
  std::int32_t scalePer120_;
  PixelRect clip_;  // image pixels
};

}  // namespace toolkit
