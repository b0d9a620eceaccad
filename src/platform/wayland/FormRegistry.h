#pragma once

#include <wayland-client.h>

#include "toolkit/WindowManager.h"
#include "toolkit/kit/FormList.h"

namespace wayland {

class WaylandForm;

// The forms that are loaded.
class FormRegistry : public toolkit::FormList<WaylandForm> {
 public:
  // The form shown on `surface`, or with handle `hwnd`; null when none is.
  WaylandForm* Find(const wl_surface* surface) const;
  WaylandForm* Find(toolkit::HWND hwnd) const;
};

}  // namespace wayland
