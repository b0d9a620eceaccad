#include "platform/x11/X11Timer.h"
#include "toolkit/kit/TimerInterval.h"

namespace x11 {

X11Timer::X11Timer(const toolkit::ControlLayout& layout,
                   const toolkit::ControlProperties& properties, ControlHost& host,
                   HandlerDelivery& delivery)
    : X11Control(layout, properties, host),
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

void X11Timer::Fire(Deadline now) {
  // The next deadline is set first: the handler may restart the timer, and that must stand.
  due_ = NextDeadline(due_, std::chrono::milliseconds(interval_), now);
  delivery_.Deliver(Name(), "Timer", onTimer_);
}

}  // namespace x11
