#include "platform/pixel/PixelControl.h"

namespace pixel {

PixelControl::PixelControl(const toolkit::ControlLayout& layout,
                           const toolkit::ControlProperties& properties, ControlHost& host)
    : name_(layout.name), properties_(properties), host_(host) {
  Place();
}

void PixelControl::SetProperty(std::string_view name, double value) {
  const toolkit::PixelRect before = area_;
  properties_.Set(name, value);
  Place();
  // Where the control was and where it is now: a move uncovers the one and covers the other.
  host_.Redraw(Unite(before, area_));
}

void PixelControl::RestoreProperties(const toolkit::ControlProperties& properties) {
  const toolkit::PixelRect before = area_;
  properties_ = properties;
  Place();
  host_.Redraw(Unite(before, area_));
}

void PixelControl::Place() {
  box_ = {properties_.Left(), properties_.Top(), properties_.Width(), properties_.Height()};
  area_ = toolkit::ControlArea(box_);
}

}  // namespace pixel
