#include "toolkit/kit/FontFit.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

// The layout's line over its em: the 195-twip date box over 8.25 points, 165 twips.
constexpr double LayoutLineShare = 195.0 / 165.0;
// Fonts are scaled in 64ths of a pixel.
constexpr double Steps = 64;
// Sizes beyond this are no font's.
constexpr double LargestPixels = 32767;

// The default font's line at `steps` 64ths of a pixel, in whole pixels.
int LineAt(long steps, TextDriver& text) {
  const TextMetrics line = text.MeasureText("", static_cast<double>(steps) / Steps);
  return line.ascent + line.descent;
}

}  // namespace

double FontFit::DrawnPixels(double layoutPixels, TextDriver& text) {
  for (const auto& [layout, drawn] : known_) {
    if (layout == layoutPixels) return drawn;
  }
  const double wanted = std::clamp(layoutPixels, 0.0, LargestPixels);
  // A tiny tolerance keeps a line that fills its box exactly from counting as a pixel short.
  const int room = static_cast<int>(std::floor(wanted * LayoutLineShare + 1e-6));
  // The em is held to the room's height, which no font's line undercuts by much; the line
  // grows with the size, so halving finds the largest size that fits.
  long fits = 1;
  long tooLarge = std::max(2L, std::lround(wanted * LayoutLineShare * Steps) + 1);
  if (LineAt(fits, text) > room) {
    tooLarge = fits;
    fits = 0;
  }
  while (tooLarge - fits > 1) {
    const long middle = fits + (tooLarge - fits) / 2;
    if (LineAt(middle, text) <= room) {
      fits = middle;
    } else {
      tooLarge = middle;
    }
  }
  // No line fits a box under a pixel: the text is then as small as a font goes.
  const double drawn = static_cast<double>(std::max(fits, 1L)) / Steps;
  if (known_.size() == Kept) known_.erase(known_.begin());
  known_.emplace_back(layoutPixels, drawn);
  return drawn;
}

}  // namespace toolkit
