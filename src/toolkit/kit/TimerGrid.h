#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "toolkit/Controls.h"
#include "toolkit/Driver.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace toolkit {

// The interval a platform's SetInterval takes: gives it back, or raises ToolkitFailure for a
// negative one, alike on every platform.
std::int32_t CheckedTimerInterval(std::int32_t milliseconds);

// How many of the `resting` ticks a rest left out have come by a wake-up `sinceDue` after the
// first of them was due (negative: before it), the ticks `interval` apart, both in one unit.
// Those are passed over; the one after them is the next to run.
std::int32_t TicksPassedByWake(std::int64_t sinceDue, std::int64_t interval, std::int32_t resting);

// The deadline after a tick that was due at `due` and ran at `now`. Ticks keep to their grid
// (no drift from late wake-ups), but after a stall longer than an interval the grid starts
// afresh from now, so the missed ticks are dropped instead of arriving in a burst.
Deadline NextDeadline(Deadline due, std::chrono::milliseconds interval, Deadline now);

// A timer whose ticks lie on a grid counted from when it was enabled, and which the event loop
// delivers when their deadline comes. After a tick the loop may let it rest: it leaves out the
// ticks its owner says can only repeat the last one, and a wake-up applies their effect and
// resumes on the grid. The timer control adds only its name and its place on the form.
class TimerGrid : public virtual Timer {
 public:
  // `now` gives the time the grid is counted in.
  TimerGrid(std::int32_t interval, bool enabled, HandlerDelivery& delivery,
            std::function<Deadline()> now);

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
  void Restart();

  HandlerDelivery& delivery_;
  std::function<Deadline()> now_;
  std::int32_t interval_;
  bool enabled_;
  Deadline due_;              // the next tick of the grid
  std::int32_t resting_ = 0;  // ticks from there on that a rest leaves out
  std::function<void()> onTimer_;
  std::function<std::int32_t(std::int64_t)> ticksToPass_;
  std::function<void(std::int32_t)> passTicks_;
};

}  // namespace toolkit
