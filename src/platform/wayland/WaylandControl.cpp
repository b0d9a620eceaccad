/*
 * Keeps a control's pixel area in step with its properties: a write, of one property or of the
 * whole set, recomputes the area before telling the host to repaint.
 */
#include "platform/wayland/WaylandControl.h"

namespace wayland {
namespace {

PixelRect AreaOf(const toolkit::ControlProperties& properties) {
  return ControlArea(properties.Left(), properties.Top(), properties.Width(), properties.Height());
}

}  // namespace

// area_ is computed from the member properties_, which is declared before it and so already
// initialised.
WaylandControl::WaylandControl(const toolkit::ControlLayout& layout,
                               const toolkit::ControlProperties& properties, ControlHost& host)
    : name_(layout.name), properties_(properties), host_(host), area_(AreaOf(properties_)) {}

void WaylandControl::SetProperty(std::string_view name, double value) {
  properties_.Set(name, value);
  area_ = AreaOf(properties_);
  host_.Changed();
}

void WaylandControl::RestoreProperties(const toolkit::ControlProperties& properties) {
  properties_ = properties;
  area_ = AreaOf(properties_);
  host_.Changed();
}

}  // namespace wayland
