#include "platform/x11/X11Control.h"

namespace x11 {

X11Control::X11Control(const toolkit::ControlLayout& layout,
                       const toolkit::ControlProperties& properties, ControlHost& host)
    : name_(layout.name), properties_(properties), host_(host), area_(AreaOfProperties()) {}

void X11Control::SetProperty(std::string_view name, double value) {
  const PixelRect before = area_;
  properties_.Set(name, value);
  area_ = AreaOfProperties();
  // Where the control was and where it is now: a move uncovers the one and covers the other.
  host_.Redraw(Unite(before, area_));
}

void X11Control::RestoreProperties(const toolkit::ControlProperties& properties) {
  const PixelRect before = area_;
  properties_ = properties;
  area_ = AreaOfProperties();
  host_.Redraw(Unite(before, area_));
}

PixelRect X11Control::AreaOfProperties() const {
  return ControlArea(properties_.Left(), properties_.Top(), properties_.Width(),
                     properties_.Height());
}

}  // namespace x11
