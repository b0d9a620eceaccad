/*
 * Converts drawing given in window pixels into fills and text on an image whose scale is counted
 * in 120ths, so 120 means one to one. Fills and lines go through ToImagePixels and are then cut to
 * a clip already held in image pixels. Text differs: its place comes in image pixels, and only the
 * nudge is scaled.
 */
#include "toolkit/kit/FormPainter.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

// Edges beyond this lie far off any image; holding them here keeps the arithmetic in range.
constexpr double EdgeLimit = 1 << 24;

int ImageEdge(double windowPixels, std::int32_t scalePer120) {
  const double scaled = windowPixels * scalePer120 / 120;
  return static_cast<int>(std::lround(std::clamp(scaled, -EdgeLimit, EdgeLimit)));
}

}  // namespace

// At 180, one-pixel areas at x 0 and 1 become 0 to 2 and 2 to 3: widths differ, but no gap or
// overlap appears.
PixelRect ToImagePixels(const PixelRect& area, std::int32_t scalePer120) {
  if (scalePer120 == 120) return area;
  const int x0 = ImageEdge(area.x, scalePer120);
  const int y0 = ImageEdge(area.y, scalePer120);
  const int x1 = ImageEdge(area.x + area.width, scalePer120);
  const int y1 = ImageEdge(area.y + area.height, scalePer120);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect BoxToImagePixels(const ControlBox& box, std::int32_t scalePer120) {
  if (scalePer120 == 120) return ControlArea(box);
  const int x0 = ImageEdge(box.left, scalePer120);
  const int y0 = ImageEdge(box.top, scalePer120);
  const int x1 = ImageEdge(box.Right(), scalePer120);
  const int y1 = ImageEdge(box.Bottom(), scalePer120);
  return {x0, y0, x1 - x0, y1 - y0};
}

double FontPixels(float points, const ScreenMetrics& screen) {
  // 9 points at 96 dots per inch give 12 pixels, and 18 at scale 180.
  return points * screen.dotsPerInchY / 72 * screen.scalePer120 / 120;
}

void PaintLine(FormImage& image, const PixelRect& clip, std::int32_t scalePer120, int x1, int y1,
               int x2, int y2, Rgb colour) {
  const auto fill = [&](const PixelRect& area) {
    image.Fill(Intersect(ToImagePixels(area, scalePer120), clip), colour);
  };
  if (x1 == x2 && y1 == y2) return;
  // Straight lines are one fill; any other is stepped pixel by pixel, the last point left out.
  if (y1 == y2 || x1 == x2) {
    // The start point is painted and the end point is not, so a leftward line from 5 to 2 fills 3,
    // 4 and 5.
    const int left = x1 < x2 ? x1 : x2 + (x1 == x2 ? 0 : 1);
    const int top = y1 < y2 ? y1 : y2 + (y1 == y2 ? 0 : 1);
    fill({left, top, x1 == x2 ? 1 : std::abs(x2 - x1), y1 == y2 ? 1 : std::abs(y2 - y1)});
    return;
  }
  StepLine(x1, y1, x2, y2, [&](int x, int y) { fill({x, y, 1, 1}); });
}

void FormPainter::Clip(const PixelRect& area) {
  // Replaces the earlier clip rather than narrowing it.
  clip_ = Intersect(ToImagePixels(area, scalePer120_), image_.Bounds());
}

void FormPainter::Fill(const PixelRect& area, Rgb colour) {
  image_.Fill(Intersect(ToImagePixels(area, scalePer120_), clip_), colour);
}

void FormPainter::Line(int x1, int y1, int x2, int y2, Rgb colour) {
  PaintLine(image_, clip_, scalePer120_, x1, y1, x2, y2, colour);
}

void FormPainter::Text(std::string_view text, const TextPlace& place, int nudge, Rgb colour) {
  if (text.empty() || clip_.Empty() || place.pixelSize <= 0) return;
  // PenX uses the advance for right-aligned text alone, so other alignments skip the measuring.
  const int advance =
      place.alignment == Alignment::Right ? text_.MeasureText(text, place.pixelSize).advance : 0;
  const PixelRect moved = ToImagePixels({0, 0, nudge, nudge}, scalePer120_);
  text_.PaintText(image_, clip_, place.PenX(advance) + moved.width, place.baseline + moved.height,
                  text, place.pixelSize, colour);
}

}  // namespace toolkit
