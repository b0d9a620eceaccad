/*
 * Turns the seat's pointer events into queued driver events and keeps the pointer's last place on
 * the output. Enter and motion record the point through Track, and a button event reuses it, as it
 * carries no coordinates of its own. The enter, motion and button handlers queue an arrival first,
 * then go on only if the pointer is over the strip's current surface. Losing the pointer
 * capability drops both the proxy and the surface it was over.
 */
#include "platform/wayland/WaylandPointer.h"

#include <cmath>

namespace wayland {
namespace {

constexpr std::uint32_t FirstButton = 0x110;  // BTN_LEFT of the kernel's input codes

// These do nothing but must be there: libwayland aborts on an event whose listener entry is null.
void OnAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void OnFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

int Whole(wl_fixed_t value) {
  // Rounds down, not toward zero: -0.5 becomes -1, where the cast alone would give 0, a pixel
  // inside the surface.
  return static_cast<int>(std::floor(wl_fixed_to_double(value)));
}

}  // namespace

WaylandPointer::WaylandPointer(WaylandConnection& connection, DeviceScale scale,
                               const std::unique_ptr<WaylandWindow>& window,
                               toolkit::DriverEventQueue& queue)
    : connection_(connection),
      window_(window),
      queue_(queue),
      cursor_(*connection.Compositor(), *connection.Shm(), scale) {
  connection_.OnSeatCapabilities([this] { FollowSeat(); });
  // The capabilities may have come before the callback was set, so they are also read once here.
  FollowSeat();
}

WaylandPointer::~WaylandPointer() {
  connection_.OnSeatCapabilities(nullptr);
  if (pointer_ != nullptr) wl_pointer_release(pointer_);
}

std::optional<toolkit::POINT> WaylandPointer::Position() const {
  if (Over() == nullptr) return std::nullopt;
  return onOutput_;
}

const WaylandWindow* WaylandPointer::Over() const {
  // The window may go or make a new surface while over_ still holds the old one, so over_ is only
  // compared, never dereferenced.
  if (over_ == nullptr || window_ == nullptr || window_->Surface() != over_) return nullptr;
  return window_.get();
}

void WaylandPointer::FollowSeat() {
  const bool hasPointer = (connection_.SeatCapabilities() & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (hasPointer && pointer_ == nullptr) {
    static constexpr wl_pointer_listener listener{
        OnEnter,      OnLeave,    OnMotion,       OnButton, OnAxis, OnFrame,
        OnAxisSource, OnAxisStop, OnAxisDiscrete, nullptr};  // axis_value120: seat version 8
    pointer_ = wl_seat_get_pointer(connection_.Seat());
    wl_pointer_add_listener(pointer_, &listener, this);
  } else if (!hasPointer && pointer_ != nullptr) {
    wl_pointer_release(pointer_);
    pointer_ = nullptr;
    // A released pointer sends no leave, so its surface is forgotten here.
    over_ = nullptr;
  }
}

void WaylandPointer::Arrived() {
  queue_.Push([](toolkit::DriverEvents& events) { events.EventArrived(); });
}

void WaylandPointer::OnEnter(void* data, wl_pointer* pointer, std::uint32_t serial,
                             wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  auto& self = *static_cast<WaylandPointer*>(data);
  self.Arrived();
  if (surface == nullptr || self.window_ == nullptr || self.window_->Surface() != surface) return;
  self.over_ = surface;
  self.cursor_.ShowOn(*pointer, serial);
  self.Track(x, y);
}

void WaylandPointer::OnLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
  auto& self = *static_cast<WaylandPointer*>(data);
  self.Arrived();
  // The surface is null when it was destroyed before its leave was dispatched; that ends the hover
  // too.
  if (surface == nullptr || surface == self.over_) self.over_ = nullptr;
}

void WaylandPointer::OnMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  auto& self = *static_cast<WaylandPointer*>(data);
  self.Arrived();
  if (self.Over() == nullptr) return;
  self.Track(x, y);
  self.queue_.Push([x = self.surfaceX_, y = self.surfaceY_](toolkit::DriverEvents& events) {
    events.Dragged(x, y);
  });
}

void WaylandPointer::OnButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t,
                              std::uint32_t button, std::uint32_t state) {
  auto& self = *static_cast<WaylandPointer*>(data);
  self.Arrived();
  if (button != FirstButton || self.Over() == nullptr) return;
  const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
  self.queue_.Push(
      [pressed, x = self.surfaceX_, y = self.surfaceY_](toolkit::DriverEvents& events) {
        pressed ? events.Pressed(x, y) : events.Released(x, y);
      });
}

void WaylandPointer::Track(wl_fixed_t x, wl_fixed_t y) {
  surfaceX_ = Whole(x);
  surfaceY_ = Whole(y);
  if (const WaylandWindow* window = Over()) {
    // With the window shown at x = 100, a surface x of 12.7 gives 112.
    onOutput_ = {window->ShownPlace().x + surfaceX_, window->ShownPlace().y + surfaceY_};
  }
}

}  // namespace wayland
