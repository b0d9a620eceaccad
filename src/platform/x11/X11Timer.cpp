#include "platform/x11/X11Timer.h"

#include <algorithm>
#include <limits>

#include "toolkit/kit/TimerInterval.h"

namespace x11 {

X11Timer::X11Timer(const toolkit::ControlLayout& layout,
                   const toolkit::ControlProperties& properties, pixel::ControlHost& host,
                   toolkit::HandlerDelivery& delivery)
    : PixelControl(layout, properties, host),
      delivery_(delivery),
      interval_(layout.interval),
      enabled_(layout.enabled) {
  Restart();
}

void X11Timer::SetInterval(std::int32_t milliseconds) {
  interval_ = toolkit::CheckedTimerInterval(milliseconds);
  Restart();
}

void X11Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void X11Timer::OnRest(std::function<std::int32_t(std::int64_t)> ticksToPass,
                      std::function<void(std::int32_t)> passTicks) {
  ticksToPass_ = std::move(ticksToPass);
  passTicks_ = std::move(passTicks);
}

void X11Timer::Fire(toolkit::Deadline now) {
  Wake(now);
  // The next deadline is set first: the handler may restart the timer, and that must stand.
  due_ = toolkit::NextDeadline(due_, std::chrono::milliseconds(interval_), now);
  delivery_.Deliver(Name(), "Timer", onTimer_);
}

std::int32_t X11Timer::TicksToPass(toolkit::Deadline now) {
  if (!ticksToPass_ || !Running()) return 0;
  const auto untilNext = std::chrono::duration_cast<std::chrono::microseconds>(due_ - now);
  std::int32_t ticks = 0;
  delivery_.Deliver(Name(), "Timer", [&] { ticks = ticksToPass_(untilNext.count()); });
  return ticks > 0 ? ticks : 0;
}

std::int32_t X11Timer::TicksBefore(toolkit::Deadline deadline) const {
  if (deadline <= due_ || interval_ <= 0) return 0;
  const std::chrono::milliseconds interval(interval_);
  // The tick due at or just after the deadline is not one of them.
  const std::int64_t ticks = (deadline - due_ + interval - std::chrono::nanoseconds(1)) / interval;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(ticks, std::numeric_limits<std::int32_t>::max()));
}

void X11Timer::Wake(toolkit::Deadline now) {
  if (resting_ == 0) return;
  // Ticks due by now were left out; the one after them is the next to run.
  const std::chrono::milliseconds interval(interval_);
  const std::int64_t due = now < due_ ? 0 : (now - due_) / interval + 1;
  const auto passed = static_cast<std::int32_t>(std::min<std::int64_t>(resting_, due));
  resting_ = 0;
  due_ += interval * passed;
  if (passed > 0) delivery_.Deliver(Name(), "Timer", [&] { passTicks_(passed); });
}

}  // namespace x11
