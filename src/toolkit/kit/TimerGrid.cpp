/*
 * Keeps a timer's ticks on a fixed grid, where due_ is the next grid tick and resting_ the number
 * of ticks from there on that are left out. Fire first settles a rest through Wake, then moves
 * due_ on and delivers the handler. Changing the interval or the enabled state starts a new grid
 * from the current time and drops the rest.
 */
#include "toolkit/kit/TimerGrid.h"

#include <algorithm>
#include <limits>

#include "toolkit/kit/Error.h"

namespace toolkit {

std::int32_t CheckedTimerInterval(std::int32_t milliseconds) {
  if (milliseconds < 0) throw ToolkitError(ErrorKind::ToolkitFailure, "negative timer interval");
  return milliseconds;
}

std::int32_t TicksPassedByWake(std::int64_t sinceDue, std::int64_t interval, std::int32_t resting) {
  // The tick at sinceDue 0 counts too: at interval 100 and sinceDue 250, those at 0, 100 and 200
  // have come, which is 250 / 100 + 1 = 3.
  const std::int64_t due = sinceDue < 0 ? 0 : sinceDue / interval + 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(resting, due));
}

Deadline NextDeadline(Deadline due, std::chrono::milliseconds interval, Deadline now) {
  const Deadline next = due + interval;
  // Due at 0 with interval 100, a tick run at 30 is followed by one at 100, but one run at 250 by
  // one at 350.
  return next > now ? next : now + interval;
}

TimerGrid::TimerGrid(std::int32_t interval, bool enabled, HandlerDelivery& delivery,
                     std::function<Deadline()> now)
    : delivery_(delivery), now_(std::move(now)), interval_(interval), enabled_(enabled) {
  Restart();
}

void TimerGrid::Restart() {
  due_ = now_() + std::chrono::milliseconds(interval_);
  resting_ = 0;
}

void TimerGrid::SetInterval(std::int32_t milliseconds) {
  interval_ = CheckedTimerInterval(milliseconds);
  Restart();
}

void TimerGrid::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
  delivery_.Trace(Name() + ".Enabled=" + (enabled ? "true" : "false"));
}

void TimerGrid::OnRest(std::function<std::int32_t(std::int64_t)> ticksToPass,
                       std::function<void(std::int32_t)> passTicks) {
  ticksToPass_ = std::move(ticksToPass);
  passTicks_ = std::move(passTicks);
}

void TimerGrid::Fire(Deadline now) {
  Wake(now);
  // The next deadline is set first: the handler may restart the timer, and that must stand.
  due_ = NextDeadline(due_, std::chrono::milliseconds(interval_), now);
  delivery_.Deliver(Name(), "Timer", onTimer_);
}

std::int32_t TimerGrid::TicksToPass(Deadline now) {
  if (!ticksToPass_ || !Running()) return 0;
  const auto untilNext = std::chrono::duration_cast<std::chrono::microseconds>(due_ - now);
  std::int32_t ticks = 0;
  // Asked through Deliver, so an exception from the owner's callback ends the loop as a handler's
  // would, and ticks stays 0.
  delivery_.Deliver(Name(), "Timer", [&] { ticks = ticksToPass_(untilNext.count()); });
  return ticks > 0 ? ticks : 0;
}

std::int32_t TimerGrid::TicksBefore(Deadline deadline) const {
  if (deadline <= due_ || interval_ <= 0) return 0;
  // The division rounds up: with 100 ms ticks, a deadline 200 ms after due_ has 2 before it, one
  // at 201 ms has 3.
  const std::chrono::milliseconds interval(interval_);
  // The tick due at or just after the deadline is not one of them.
  const std::int64_t ticks = (deadline - due_ + interval - std::chrono::nanoseconds(1)) / interval;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(ticks, std::numeric_limits<std::int32_t>::max()));
}

void TimerGrid::Wake(Deadline now) {
  if (resting_ == 0) return;
  const std::chrono::nanoseconds interval = std::chrono::milliseconds(interval_);
  const std::int32_t passed =
      TicksPassedByWake((now - due_) / std::chrono::nanoseconds(1), interval.count(), resting_);
  // The rest is cleared and due_ moved before passTicks_ runs, so a restart of the timer from
  // inside it stands.
  resting_ = 0;
  due_ += interval * passed;
  if (passed > 0) delivery_.Deliver(Name(), "Timer", [&] { passTicks_(passed); });
}

}  // namespace toolkit
