#pragma once

#include <string_view>

#include "toolkit/Driver.h"

namespace textink {

// A platform's text engine as the toolkit's painter and font fit ask it: the driver's
// MeasureText and PaintText, without the rest of a driver.
template <class Engine>
class EngineText final : public toolkit::TextDriver {
 public:
  toolkit::TextMetrics MeasureText(std::string_view text, double pixelSize) override {
    return engine_.Measure(text, pixelSize);
  }
  void PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                 std::string_view text, double pixelSize, toolkit::Rgb colour) override {
    engine_.Paint(image, clip, x, baseline, text, pixelSize, colour);
  }

 private:
  Engine engine_;
};

}  // namespace textink
