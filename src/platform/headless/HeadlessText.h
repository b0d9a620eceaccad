#pragma once

#include <string_view>

#include "toolkit/Driver.h"

namespace headless {

// The font-free face the headless driver draws with: every character is a box half the size
// wide with one blank column after it, spaces are blank, and the line reaches 0.75 of the size
// above the baseline and 0.25 below. A character outside ASCII stands for a script's tall and
// deep marks: its box reaches 0.95 above and 0.3 below, so a locale that writes one makes the
// font fit shrink, as Thai marks do in a real font.
class HeadlessText final : public toolkit::TextDriver {
 public:
  toolkit::TextMetrics MeasureText(std::string_view text, double pixelSize) override;
  toolkit::PixelRect MeasureInk(std::string_view text, double pixelSize) override;
  void PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                 std::string_view text, double pixelSize, toolkit::Rgb colour) override;
};

}  // namespace headless
