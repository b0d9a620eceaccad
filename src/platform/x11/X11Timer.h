#pragma once

#include <cstdint>
#include <functional>

#include "platform/pixel/PixelControl.h"
#include "platform/posix/HandlerDelivery.h"
#include "platform/posix/TimerSchedule.h"

namespace x11 {

// A timer whose ticks the event loop delivers when their deadline comes.
class X11Timer : public pixel::PixelControl, public toolkit::Timer {
 public:
  X11Timer(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
           pixel::ControlHost& host, toolkit::HandlerDelivery& delivery);

  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnTimer(std::function<void()> handler) override { onTimer_ = std::move(handler); }
  void OnRest(std::function<std::int32_t(std::int64_t)> ticksToPass,
              std::function<void(std::int32_t)> passTicks) override;

  // A timer is never seen.
  void Paint(toolkit::PixelPainter&) const override {}

  // Whether ticks are due at all, and when the next one that runs is.
  bool Running() const { return enabled_ && interval_ > 0; }
  toolkit::Deadline Due() const { return due_ + std::chrono::milliseconds(interval_) * resting_; }
  // Delivers the tick that is due at `now` and sets the next deadline.
  void Fire(toolkit::Deadline now);

  // How many of the coming ticks the handler's owner says can only repeat the last one.
  std::int32_t TicksToPass(toolkit::Deadline now);
  // How many ticks of the grid, from the next one on, come before `deadline`.
  std::int32_t TicksBefore(toolkit::Deadline deadline) const;
  // Leaves out the next `ticks` ticks of the grid, until a wake-up.
  void Rest(std::int32_t ticks) { resting_ = ticks; }
  bool Resting() const { return resting_ > 0; }
  // Ends a rest at `now`: the ticks left out until then are passed over, and the next tick of
  // the grid is due.
  void Wake(toolkit::Deadline now);

 private:
  void Restart() {
    due_ = toolkit::MonotonicClock::now() + std::chrono::milliseconds(interval_);
    resting_ = 0;
  }

  toolkit::HandlerDelivery& delivery_;
  std::int32_t interval_;
  bool enabled_;
  toolkit::Deadline due_;     // the next tick of the grid
  std::int32_t resting_ = 0;  // ticks from there on that a rest leaves out
  std::function<void()> onTimer_;
  std::function<std::int32_t(std::int64_t)> ticksToPass_;
  std::function<void(std::int32_t)> passTicks_;
};

}  // namespace x11
