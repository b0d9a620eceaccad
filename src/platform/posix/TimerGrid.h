#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/posix/HandlerDelivery.h"
#include "platform/posix/TimerSchedule.h"
#include "toolkit/Controls.h"

namespace toolkit {

// A timer whose ticks lie on a grid counted from when it was enabled, and which the event loop
// delivers when their deadline comes. After a tick the loop may let it rest: it leaves out the
// ticks its owner says can only repeat the last one, and a wake-up applies their effect and
// resumes on the grid. A backend's timer control adds only its name and its place on the form.
class TimerGrid : public virtual Timer {
 public:
  TimerGrid(std::int32_t interval, bool enabled, HandlerDelivery& delivery);

  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnTimer(std::function<void()> handler) override { onTimer_ = std::move(handler); }
  void OnRest(std::function<std::int32_t(std::int64_t)> ticksToPass,
              std::function<void(std::int32_t)> passTicks) override;

  // Whether ticks are due at all, and when the next one that runs is.
  bool Running() const { return enabled_ && interval_ > 0; }
  Deadline Due() const { return due_ + std::chrono::milliseconds(interval_) * resting_; }
  // Delivers the tick that is due at `now` and sets the next deadline.
  void Fire(Deadline now);

  // How many of the coming ticks the handler's owner says can only repeat the last one.
  std::int32_t TicksToPass(Deadline now);
  // How many ticks of the grid, from the next one on, come before `deadline`.
  std::int32_t TicksBefore(Deadline deadline) const;
  // Leaves out the next `ticks` ticks of the grid, until a wake-up.
  void Rest(std::int32_t ticks) { resting_ = ticks; }
  bool Resting() const { return resting_ > 0; }
  // Ends a rest at `now`: the ticks left out until then are passed over, and the next tick of
  // the grid is due.
  void Wake(Deadline now);

 private:
  void Restart() {
    due_ = MonotonicClock::now() + std::chrono::milliseconds(interval_);
    resting_ = 0;
  }

  HandlerDelivery& delivery_;
  std::int32_t interval_;
  bool enabled_;
  Deadline due_;              // the next tick of the grid
  std::int32_t resting_ = 0;  // ticks from there on that a rest leaves out
  std::function<void()> onTimer_;
  std::function<std::int32_t(std::int64_t)> ticksToPass_;
  std::function<void(std::int32_t)> passTicks_;
};

}  // namespace toolkit
