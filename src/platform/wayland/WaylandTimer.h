#pragma once

#include <cstdint>
#include <functional>

#include "platform/pixel/PixelControl.h"
#include "platform/posix/HandlerDelivery.h"
#include "platform/posix/TimerSchedule.h"

namespace wayland {

// A timer whose ticks the event loop delivers when their deadline comes, on a grid counted
// from when it was enabled.
class WaylandTimer : public pixel::PixelControl, public toolkit::Timer {
 public:
  WaylandTimer(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
               pixel::ControlHost& host, toolkit::HandlerDelivery& delivery);

  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnTimer(std::function<void()> handler) override { onTimer_ = std::move(handler); }
  // Not yet resting: the loop fires every tick, as the contract allows.
  void OnRest(std::function<std::int32_t(std::int64_t)>,
              std::function<void(std::int32_t)>) override {}

  // A timer is never seen.
  void Paint(toolkit::PixelPainter&) const override {}

  // Whether ticks are due at all, and when the next one is.
  bool Running() const { return enabled_ && interval_ > 0; }
  toolkit::Deadline Due() const { return due_; }
  // Delivers the tick that is due at `now` and sets the next deadline.
  void Fire(toolkit::Deadline now);

 private:
  void Restart() { due_ = toolkit::MonotonicClock::now() + std::chrono::milliseconds(interval_); }

  toolkit::HandlerDelivery& delivery_;
  std::int32_t interval_;
  bool enabled_;
  toolkit::Deadline due_;
  std::function<void()> onTimer_;
};

}  // namespace wayland
