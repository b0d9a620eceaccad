#pragma once

#include <string>
#include <vector>

#include "toolkit/kit/DrawnControl.h"

namespace toolkit {

// A caption in the default text colour, in the default font, at the top of the label's area and
// cut off at its edges. A transparent label lets the form's background and lines show around
// its text.
class DrawnLabel : public DrawnControl, public Label {
 public:
  DrawnLabel(const ControlLayout& layout, const ControlProperties& properties, ControlHost& host,
             Rgb formBack);

  const std::string& Caption() const override { return caption_; }
  // Repaints only this label's area, and only when the text changed.
  void SetCaption(std::string_view text) override;
  void MayShow(std::vector<std::string> texts) override;

  void Paint(PixelPainter& painter) const override;
  std::optional<TextRoom> Room(const ScreenMetrics& screen) const override;

 private:
  std::string caption_;
  std::vector<std::string> mayShow_;  // its laid-out caption first
  Alignment alignment_;
  bool transparent_;
  Rgb formBack_;  // an opaque label's background: its layout gives it no colour
};

}  // namespace toolkit
