#include "platform/wayland/WaylandPointer.h"

#include <cmath>

#include "platform/wayland/WaylandForm.h"

namespace wayland {
namespace {

constexpr std::uint32_t FirstButton = 0x110;  // BTN_LEFT of the kernel's input codes

void OnAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void OnFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

int Whole(wl_fixed_t value) {
  return static_cast<int>(std::floor(wl_fixed_to_double(value)));
}

}  // namespace

WaylandPointer::WaylandPointer(WaylandConnection& connection, const WaylandScreen& screen,
                               FormRegistry& forms, const LoopNotices& notices)
    : connection_(connection),
      forms_(forms),
      notices_(notices),
      cursor_(*connection.Compositor(), *connection.Shm(), screen.Scale()) {
  connection_.OnSeatCapabilities([this] { FollowSeat(); });
  FollowSeat();
}

WaylandPointer::~WaylandPointer() {
  connection_.OnSeatCapabilities(nullptr);
  if (pointer_ != nullptr) wl_pointer_release(pointer_);
}

std::optional<toolkit::POINT> WaylandPointer::Position() const {
  if (over_ == nullptr || forms_.Find(over_) == nullptr) return std::nullopt;
  return onOutput_;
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
    over_ = nullptr;
  }
}

void WaylandPointer::OnEnter(void* data, wl_pointer* pointer, std::uint32_t serial,
                             wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  auto& self = *static_cast<WaylandPointer*>(data);
  self.notices_.EventArrived();
  if (self.forms_.Find(surface) == nullptr) return;
  self.over_ = surface;
  self.cursor_.ShowOn(*pointer, serial);
  self.Track(x, y);
}

void WaylandPointer::OnLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
  auto& self = *static_cast<WaylandPointer*>(data);
  self.notices_.EventArrived();
  if (surface == nullptr || surface == self.over_) self.over_ = nullptr;
}

void WaylandPointer::OnMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  auto& self = *static_cast<WaylandPointer*>(data);
  self.notices_.EventArrived();
  if (self.over_ == nullptr) return;
  self.Track(x, y);
  if (WaylandForm* form = self.forms_.Find(self.over_)) form->Drag(self.surfaceX_, self.surfaceY_);
}

void WaylandPointer::OnButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t,
                              std::uint32_t button, std::uint32_t state) {
  auto& self = *static_cast<WaylandPointer*>(data);
  self.notices_.EventArrived();
  if (button != FirstButton || self.over_ == nullptr) return;
  WaylandForm* form = self.forms_.Find(self.over_);
  if (form == nullptr) return;
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
    form->Press(self.surfaceX_, self.surfaceY_);
  } else {
    form->Release(self.surfaceX_, self.surfaceY_);
  }
}

void WaylandPointer::Track(wl_fixed_t x, wl_fixed_t y) {
  surfaceX_ = Whole(x);
  surfaceY_ = Whole(y);
  if (const WaylandForm* form = forms_.Find(over_)) {
    onOutput_ = {form->ShownLeft() + surfaceX_, form->ShownTop() + surfaceY_};
  }
}

}  // namespace wayland
