#pragma once

#include <string>

#include "platform/x11/X11Control.h"

namespace x11 {

// A caption in the default text colour, in the default font, at the top of the label's area and
// cut off at its edges. A transparent label lets the form's persistent image show around its
// text.
class X11Label : public X11Control, public toolkit::Label {
 public:
  X11Label(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
           ControlHost& host, toolkit::Rgb formBack);

  const std::string& Caption() const override { return caption_; }
  // Repaints only this label's area, and only when the text changed.
  void SetCaption(std::string_view text) override;

  void Paint(FramePainter& painter) const override;

 private:
  std::string caption_;
  toolkit::Alignment alignment_;
  bool transparent_;
  toolkit::Rgb formBack_;  // an opaque label's background: its layout gives it no colour
};

}  // namespace x11
