#pragma once

#include <stdexcept>
#include <string>

namespace reliability {

// Where the strip stands on a screen: a third of it wide at the top centre, and, hidden, slid
// up until only its last three rows show. Hover is decided on the pixels the window covers as
// placed: its columns left .. left + width - 1 and its rows but the last, so rows
// 0 .. height - 2 of the shown strip and, of a hidden one, screen rows 0 and 1 of the three it
// keeps on screen.
struct StripGeometry {
  int left, width, height, hiddenTop;
  int LastOverColumn() const { return left + width - 1; }
  int LastOverRowShown() const { return height - 2; }
  int LastOverRowHidden() const { return hiddenTop + height - 2; }
};

// The figures of the screens the tests use, `screenPixels` wide at `dpi`. On 1024 pixels at 96
// dpi: 5610 x 780 twips of design scaled by 0.33 x 15360 / 5610 are 5068.8 x 704.7 twips, whole
// pixels 338 x 47 at 15 twips each, left (15360 - 5070) / 2 = 5145 twips or 343 pixels; the
// slide takes 23 steps of 28 twips and one of 16 to hide 705 - 45 = 660 twips, 44 pixels. At
// each dpi the tests use the pixels are the same: the twips per pixel cancel out.
inline StripGeometry ExpectedGeometry(int screenPixels, double dpi) {
  struct Fit {
    int screenPixels;
    StripGeometry strip;
  };
  static constexpr Fit Fits[] = {
      {640, {214, 211, 29, -26}},
      {800, {268, 264, 37, -34}},
      {1024, {343, 338, 47, -44}},
      {1366, {458, 451, 63, -60}},
      {7680, {2573, 2534, 352, -349}},
  };
  for (const Fit& fit : Fits) {
    if (fit.screenPixels == screenPixels) return fit.strip;
  }
  throw std::logic_error("no strip figures for a screen " + std::to_string(screenPixels) +
                         " pixels wide at " + std::to_string(dpi) + " dpi");
}

}  // namespace reliability
