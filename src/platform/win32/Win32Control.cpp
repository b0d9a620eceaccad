/*
 * Changes a control's properties and invalidates its area on both sides of the change; the old
 * area must be taken first, because Area computes it from the current properties.
 */
#include "platform/win32/Win32Control.h"

#include "platform/win32/PixelArea.h"

namespace win32 {

void Win32Control::SetProperty(std::string_view name, double value) {
  const RECT before = Area();
  properties_.Set(name, value);
  host_.Invalidate(before);
  host_.Invalidate(Area());
}

void Win32Control::RestoreProperties(const toolkit::ControlProperties& properties) {
  const RECT before = Area();
  properties_ = properties;
  host_.Invalidate(before);
  host_.Invalidate(Area());
}

RECT Win32Control::Area() const {
  return PixelArea(properties_.Left(), properties_.Top(), properties_.Width(),
                   properties_.Height());
}

}  // namespace win32
