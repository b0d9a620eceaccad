#include "toolkit/kit/DrawnControl.h"

#include "toolkit/kit/Error.h"

namespace toolkit {

DrawnControl::DrawnControl(const ControlLayout& layout, const ControlProperties& properties,
                           ControlHost& host)
    : name_(layout.name), properties_(properties), host_(host) {
  Place();
}

void DrawnControl::SetProperty(std::string_view name, double value) {
  if (refused_.contains(name)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, name_ + " refuses a new " + std::string(name));
  }
  const PixelRect before = area_;
  properties_.Set(name, value);
  Place();
  // Where the control was and where it is now: a move uncovers the one and covers the other.
  host_.Redraw(Unite(before, area_));
  host_.TextRoomChanged();
}

void DrawnControl::RestoreProperties(const ControlProperties& properties) {
  const PixelRect before = area_;
  properties_ = properties;
  Place();
  host_.Redraw(Unite(before, area_));
  host_.TextRoomChanged();
}

void DrawnControl::Place() {
  box_ = {properties_.Left(), properties_.Top(), properties_.Width(), properties_.Height()};
  area_ = ControlArea(box_);
}

}  // namespace toolkit
