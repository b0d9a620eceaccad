#pragma once

#include <utility>
#include <vector>

#include "toolkit/Driver.h"

namespace toolkit {

// The size the default font is drawn at, for the size a control's points give it.
//
// The layout was drawn for an interface font whose line (ascent plus descent) is 195/165 of its
// em: at 8.25 points its text filled the 195-twip date box, the smallest text box there is. The
// fonts a desktop offers have taller lines (DejaVu Sans 1.16 em, Noto Sans 1.36), which once
// rounded to pixels reach below that box. So the font is drawn at the largest size whose line,
// in whole pixels as the driver draws it, is no taller than the layout's line at the laid-out
// em, rounded down. A label's text stands at the top of its box with its baseline one ascent
// down, so its line lies inside every label's box at every fit. The line is the default font's
// in every locale: glyphs of a fallback font share its baseline, and the strip looks the same
// from one language to the next.
class FontFit {
 public:
  // The pixel size to draw at for `layoutPixels`, the em the layout's points give; a multiple of
  // 1/64 pixel, as fonts are scaled. Asks the text driver the first time it is asked of a size.
  double DrawnPixels(double layoutPixels, TextDriver& text);

 private:
  // A few sizes are enough: every control has the same points, and a screen change brings one
  // more.
  static constexpr std::size_t Kept = 4;
  std::vector<std::pair<double, double>> known_;  // layout pixels, drawn pixels; newest last
};

}  // namespace toolkit
