#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/wayland/CursorImage.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandWindow.h"
#include "toolkit/WindowManager.h"

namespace wayland {

// The seat's pointer as the strip sees it. A Wayland client learns where the pointer is only
// while it is over its surface, so that is the only time its place is known; each of its events
// ends a rest, and those for the window are queued for it.
class WaylandPointer {
 public:
  // `window` is the driver's: the strip's window, while there is one.
  WaylandPointer(WaylandConnection& connection, DeviceScale scale,
                 const std::unique_ptr<WaylandWindow>& window, toolkit::DriverEventQueue& queue);
  ~WaylandPointer();
  WaylandPointer(const WaylandPointer&) = delete;
  WaylandPointer& operator=(const WaylandPointer&) = delete;

  // The pointer's place on the output in window pixels, while it is over the window.
  std::optional<toolkit::POINT> Position() const;

 private:
  // Takes the seat's pointer when it has one, and lets it go when it has none any more.
  void FollowSeat();
  static void OnEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                      wl_fixed_t x, wl_fixed_t y);
  static void OnLeave(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface);
  static void OnMotion(void* data, wl_pointer* pointer, std::uint32_t time, wl_fixed_t x,
                       wl_fixed_t y);
  static void OnButton(void* data, wl_pointer* pointer, std::uint32_t serial, std::uint32_t time,
                       std::uint32_t button, std::uint32_t state);
  // The window, while the pointer is over its surface.
  const WaylandWindow* Over() const;
  // Every pointer event wakes the loop.
  void Arrived();
  // The point as the output has it, from a surface-local one: the surface's place when the
  // event came plus the point, so a surface that moves later does not move the pointer with it.
  void Track(wl_fixed_t x, wl_fixed_t y);

  WaylandConnection& connection_;
  const std::unique_ptr<WaylandWindow>& window_;
  toolkit::DriverEventQueue& queue_;
  CursorImage cursor_;
  wl_pointer* pointer_ = nullptr;
  const wl_surface* over_ = nullptr;  // the surface the pointer is over
  int surfaceX_ = 0;                  // the point on that surface
  int surfaceY_ = 0;
  toolkit::POINT onOutput_{0, 0};
};

}  // namespace wayland
