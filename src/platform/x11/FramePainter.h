#pragma once

#include <string_view>

#include "platform/x11/FormCanvas.h"
#include "platform/x11/X11Fonts.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/PixelPainter.h"

namespace x11 {

// What a control paints itself with: the form's frame, already clipped to the area being
// repainted, and the default font at the screen's resolution.
class FramePainter final : public toolkit::PixelPainter {
 public:
  FramePainter(FormCanvas& canvas, X11Fonts& fonts, double dpi)
      : canvas_(canvas), fonts_(fonts), dpi_(dpi) {}

  void Fill(const toolkit::PixelRect& area, toolkit::Rgb colour) override {
    canvas_.FillFrame(area, colour);
  }
  void Line(int x1, int y1, int x2, int y2, toolkit::Rgb colour) override {
    canvas_.FrameLine(x1, y1, x2, y2, colour);
  }
  void Text(std::string_view text, const toolkit::ControlBox& box, toolkit::Alignment alignment,
            toolkit::VerticalPlace place, float points, toolkit::Rgb colour) override;

 private:
  FormCanvas& canvas_;
  X11Fonts& fonts_;
  double dpi_;
};

}  // namespace x11
