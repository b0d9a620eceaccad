#pragma once

#include <cstdint>

#include "toolkit/kit/Numbers.h"

namespace reliability {

// Where the strip must stand on a screen `screenPixels` wide at `dpi`, worked out from the
// start-up and slide rules: the toolkit keeps whole pixels (halves to even) and gives sizes back
// in twips, the strip takes 0.33 of the screen width over its design width as one factor, and
// it slides up in steps of a 25th of its height until only 3 rows show. Hover is decided on
// the pixels the window covers as placed: its columns left .. left + width - 1 and its rows
// but the last, so rows 0 .. height - 2 of the shown strip and, of a hidden one, screen rows 0
// and 1 of the three it keeps on screen.
struct StripGeometry {
  int left, width, height, hiddenTop;
  int LastOverColumn() const { return left + width - 1; }
  int LastOverRowShown() const { return height - 2; }
  int LastOverRowHidden() const { return hiddenTop + height - 2; }
};

inline StripGeometry ExpectedGeometry(int screenPixels, double dpi) {
  using toolkit::Real;
  using toolkit::RoundToInt32;
  const float tpp = static_cast<float>(1440 / dpi);
  const auto toPixels = [tpp](float twips) { return RoundToInt32(Real(twips) / tpp); };
  const auto toTwips = [tpp](int pixels) { return static_cast<float>(pixels) * tpp; };
  // The form is built at the design size, 5610 x 780 twips, in whole pixels.
  const std::int32_t designWidth = RoundToInt32(toTwips(toPixels(5610)));
  const std::int32_t designHeight = RoundToInt32(toTwips(toPixels(780)));
  const float screenWidth = static_cast<float>(screenPixels) * tpp;
  const Real factor = Real(screenWidth) * 0.33 / designWidth;
  const int width = toPixels(toolkit::ToSingle(designWidth * factor));
  const int height = toPixels(toolkit::ToSingle(designHeight * factor));
  const int left = toPixels(toolkit::ToSingle((Real(screenWidth) - toTwips(width)) / 2));
  // The slide, step by step, as the ticks take it.
  const double heightTwips = toTwips(height);
  const double hidden = heightTwips - 3 * static_cast<double>(tpp);
  std::int32_t step = RoundToInt32(heightTwips / (750.0 / 30));
  std::int32_t offset = 0;
  while (hidden > offset && step > 0) {
    if (hidden - offset < step) step = RoundToInt32(hidden - offset);
    offset += step;
  }
  return {left, width, height, toPixels(static_cast<float>(-offset))};
}

}  // namespace reliability
