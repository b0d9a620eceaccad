#pragma once

#include <string_view>

#include "platform/x11/FormCanvas.h"
#include "platform/x11/X11Fonts.h"
#include "toolkit/Layout.h"

namespace x11 {

// What a control paints itself with: the form's frame, already clipped to the area being
// repainted, and the default font at the screen's resolution.
class FramePainter {
 public:
  FramePainter(FormCanvas& canvas, X11Fonts& fonts, double dpi)
      : canvas_(canvas), fonts_(fonts), dpi_(dpi) {}

  void Fill(const PixelRect& area, toolkit::Rgb colour) { canvas_.FillFrame(area, colour); }
  // A thin line from (x1, y1) up to but not including (x2, y2).
  void Line(int x1, int y1, int x2, int y2, toolkit::Rgb colour) {
    canvas_.FrameLine(x1, y1, x2, y2, colour);
  }

  // One line of text in `area`, aligned across it; at its top (baseline = top + ascent) or
  // centred from top to bottom. Raises ToolkitFailure when no font can be opened.
  enum class Vertical { Top, Centre };
  void Text(std::string_view text, const PixelRect& area, toolkit::Alignment alignment,
            Vertical vertical, float points, toolkit::Rgb colour);

 private:
  FormCanvas& canvas_;
  X11Fonts& fonts_;
  double dpi_;
};

}  // namespace x11
