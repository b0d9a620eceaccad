#pragma once

#include <string>

#include "platform/pixel/PixelControl.h"

namespace pixel {

// A caption in the default text colour, in the default font, at the top of the label's area and
// cut off at its edges. A transparent label lets the form's background and lines show around
// its text.
class PixelLabel : public PixelControl, public toolkit::Label {
 public:
  PixelLabel(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
             ControlHost& host, toolkit::Rgb formBack);

  const std::string& Caption() const override { return caption_; }
  // Repaints only this label's area, and only when the text changed.
  void SetCaption(std::string_view text) override;

  void Paint(toolkit::PixelPainter& painter) const override;

 private:
  std::string caption_;
  toolkit::Alignment alignment_;
  bool transparent_;
  toolkit::Rgb formBack_;  // an opaque label's background: its layout gives it no colour
};

}  // namespace pixel
