#pragma once

#include <cstdint>
#include <functional>

#include "platform/x11/HandlerDelivery.h"
#include "platform/x11/TimerSchedule.h"
#include "platform/x11/X11Control.h"

namespace x11 {

// A timer whose ticks the event loop delivers when their deadline comes.
class X11Timer : public X11Control, public toolkit::Timer {
 public:
  X11Timer(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
           ControlHost& host, HandlerDelivery& delivery);

  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnTimer(std::function<void()> handler) override { onTimer_ = std::move(handler); }

  // A timer is never seen.
  void Paint(FramePainter&) const override {}

  // Whether ticks are due at all, and when the next one is.
  bool Running() const { return enabled_ && interval_ > 0; }
  Deadline Due() const { return due_; }
  // Delivers the tick that is due at `now` and sets the next deadline.
  void Fire(Deadline now);

 private:
  void Restart() { due_ = MonotonicClock::now() + std::chrono::milliseconds(interval_); }

  HandlerDelivery& delivery_;
  std::int32_t interval_;
  bool enabled_;
  Deadline due_;
  std::function<void()> onTimer_;
};

}  // namespace x11
