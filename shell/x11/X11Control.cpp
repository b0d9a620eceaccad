#include "X11Control.h"

namespace x11 {

void X11Control::SetProperty(std::string_view name, double value) {
  const PixelRect before = Area();
  properties_.Set(name, value);
  // Where the control was and where it is now: a move uncovers the one and covers the other.
  host_.Redraw(Unite(before, Area()));
}

PixelRect X11Control::Area() const {
  return ControlArea(properties_.Left(), properties_.Top(), properties_.Width(),
                     properties_.Height());
}

}  // namespace x11
