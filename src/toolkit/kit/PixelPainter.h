#pragma once

#include <string_view>

#include "toolkit/Layout.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/PixelGeometry.h"

namespace toolkit {

// What a control that a backend draws itself paints with, in whole pixels of the form; the
// backend clips it to the area being repainted and rasterizes as its surface needs.
class PixelPainter {
 public:
  virtual void Fill(const PixelRect& area, Rgb colour) = 0;
  // A thin line from (x1, y1) up to but not including (x2, y2).
  virtual void Line(int x1, int y1, int x2, int y2, Rgb colour) = 0;
  // One line of text in the default font where the form's font fit placed the control's text
  // (in the painter's own pixels, which may be finer than the form's), moved `nudge` window
  // pixels down and right (a pushed-in caption). Raises ToolkitFailure when no font can be
  // opened.
  virtual void Text(std::string_view text, const TextPlace& place, int nudge, Rgb colour) = 0;

 protected:
  ~PixelPainter() = default;
};

}  // namespace toolkit
