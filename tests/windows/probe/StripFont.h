#pragma once

#include "platform/win32/GuiFont.h"
#include "toolkit/Driver.h"

namespace probe {

// The Win32 driver's text, as the toolkit's painter and font fit ask it.
class GuiTextDriver final : public toolkit::TextDriver {
 public:
  toolkit::TextMetrics MeasureText(std::string_view text, double pixelSize) override {
    return text_.Measure(text, pixelSize);
  }
  void PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                 std::string_view text, double pixelSize, toolkit::Rgb colour) override {
    text_.Paint(image, clip, x, baseline, text, pixelSize, colour);
  }

 private:
  win32::GuiText text_;
};

// The size the strip draws its labels' text at on the primary monitor, in pixels: the points
// the strip's start gives its labels on a screen of that size and DPI, fitted by the toolkit
// to the GUI font's line as `text` measures it.
double StripFontPixels(toolkit::TextDriver& text);

}  // namespace probe
