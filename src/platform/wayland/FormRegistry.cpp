/*
 * Goes through the loaded forms one by one and returns the first match.
 */
#include "platform/wayland/FormRegistry.h"

#include "platform/wayland/WaylandForm.h"

namespace wayland {

WaylandForm* FormRegistry::Find(const wl_surface* surface) const {
  for (WaylandForm* form : Current()) {
    // Without the null check, a null `surface` would match a form whose Surface() is null.
    if (surface != nullptr && form->Surface() == surface) return form;
  }
  return nullptr;
}

WaylandForm* FormRegistry::Find(toolkit::HWND hwnd) const {
  for (WaylandForm* form : Current()) {
    if (form->Handle() == hwnd) return form;
  }
  return nullptr;
}

}  // namespace wayland
