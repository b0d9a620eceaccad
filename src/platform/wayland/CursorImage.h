#pragma once

#include <wayland-client.h>
#include <wayland-cursor.h>

#include "platform/wayland/WaylandGeometry.h"

namespace wayland {

// The arrow of the user's cursor theme (XCURSOR_THEME, XCURSOR_SIZE), at the output's scale,
// on a surface of its own that the pointer shows while it is over the strip.
class CursorImage {
 public:
  CursorImage(wl_compositor& compositor, wl_shm& shm, DeviceScale scale);
  ~CursorImage();
  CursorImage(const CursorImage&) = delete;
  CursorImage& operator=(const CursorImage&) = delete;

  // Shows the arrow for `pointer`, which entered a surface with event `serial`. A theme without
  // an arrow leaves the compositor's cursor as it is.
  void ShowOn(wl_pointer& pointer, std::uint32_t serial) const;

 private:
  wl_cursor_theme* theme_ = nullptr;
  wl_buffer* buffer_ = nullptr;  // the theme's
  wl_surface* surface_ = nullptr;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  int hotspotX_ = 0;
  int hotspotY_ = 0;
};

}  // namespace wayland
