/*
 * Keeps a system window timer in step with the stored interval and enabled flag: both setters end
 * in Restart.
 */
#include "platform/win32/Win32Timer.h"

#include "toolkit/kit/TimerInterval.h"

namespace win32 {

Win32Timer::Win32Timer(const toolkit::ControlLayout& layout,
                       const toolkit::ControlProperties& properties, ControlHost& host, UINT_PTR id)
    : Win32Control(layout, properties, host),
      id_(id),
      interval_(layout.interval),
      enabled_(layout.enabled) {}

void Win32Timer::SetInterval(std::int32_t milliseconds) {
  interval_ = toolkit::CheckedTimerInterval(milliseconds);
  Restart();
}

void Win32Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void Win32Timer::Restart() {
  ::HWND window = Host().Window();
  // Without a window the values are only stored; Restart must run again once there is one.
  if (window == nullptr) return;
  // Stopped first, since a disabled timer or an interval of 0 sets no new one.
  KillTimer(window, id_);
  if (enabled_ && interval_ > 0) SetTimer(window, id_, static_cast<UINT>(interval_), nullptr);
}

void Win32Timer::Fire() {
  // A WM_TIMER taken from the queue just before the timer stopped brings no event.
  if (enabled_ && interval_ > 0) Host().Deliver(Name(), "Timer", onTimer_);
}

}  // namespace win32
