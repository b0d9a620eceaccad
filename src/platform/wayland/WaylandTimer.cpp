#include "platform/wayland/WaylandTimer.h"

#include "toolkit/kit/TimerInterval.h"

namespace wayland {

WaylandTimer::WaylandTimer(const toolkit::ControlLayout& layout,
                           const toolkit::ControlProperties& properties, pixel::ControlHost& host,
                           toolkit::HandlerDelivery& delivery)
    : PixelControl(layout, properties, host),
      delivery_(delivery),
      interval_(layout.interval),
      enabled_(layout.enabled) {
  Restart();
}

void WaylandTimer::SetInterval(std::int32_t milliseconds) {
  interval_ = toolkit::CheckedTimerInterval(milliseconds);
  Restart();
}

void WaylandTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void WaylandTimer::Fire(toolkit::Deadline now) {
  // The next deadline is set first: the handler may restart the timer, and that must stand.
  due_ = toolkit::NextDeadline(due_, std::chrono::milliseconds(interval_), now);
  delivery_.Deliver(Name(), "Timer", onTimer_);
}

}  // namespace wayland
