#pragma once

#include <optional>

#include "platform/posix/ClockSetWatch.h"
#include "platform/posix/HandlerDelivery.h"
#include "platform/posix/TimerSchedule.h"
#include "platform/x11/FormRegistry.h"
#include "platform/x11/RawMotion.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/X11WindowManager.h"

namespace pixel {
class PixelTimer;
}  // namespace pixel

namespace x11 {

// Delivers X events and timer ticks until no form is left or a handler fails. One thread: it
// sleeps in poll() on the connection until the next timer deadline, so ticks need no signals
// and events are handled as soon as they arrive. When a tick leaves its strip at rest the
// timer leaves out the ticks that can only repeat it, and any wake source ends that rest.
class EventLoop {
 public:
  EventLoop(const X11Connection& connection, X11Screen& screen, FormRegistry& forms,
            toolkit::HandlerDelivery& delivery, X11WindowManager& windowManager)
      : connection_(connection),
        screen_(screen),
        forms_(forms),
        delivery_(delivery),
        windowManager_(windowManager),
        rawMotion_(connection) {}

  // The program's exit status: 0 when the last form has gone, 1 after a handler's error.
  int Run();

 private:
  void HandleQueuedEvents();
  void HandleEvent(XEvent& event);
  // A change of the monitors or of the resolution is put in force once none has come for the
  // settle time, before any tick that falls due after it; the forms then fit themselves again.
  void NoticeScreenChange();
  void ApplySettledScreenChange();
  // The next timer deadline, or the end of a screen change's settle time if that comes first.
  std::optional<toolkit::Deadline> WakeDeadline() const;
  void FireDueTimers();
  // After a tick: whether its timer may rest, and for how many ticks.
  void OfferRest(pixel::PixelTimer& timer, toolkit::Deadline now);
  // Something happened: resting timers resume on their grid.
  void Wake();
  // What events and ticks changed is painted once, before the loop flushes and waits.
  void PaintChanges();
  std::optional<toolkit::Deadline> NextDeadline() const;
  // Once, when the form is on screen and the loop first goes to sleep.
  void ReleaseStartupMemory();
  void WaitForEvents();
  bool Finished() const { return delivery_.Failed() || forms_.Empty(); }

  const X11Connection& connection_;
  X11Screen& screen_;
  FormRegistry& forms_;
  toolkit::HandlerDelivery& delivery_;
  X11WindowManager& windowManager_;
  RawMotion rawMotion_;
  toolkit::ClockSetWatch clockSet_;
  std::optional<toolkit::POINT> tickCursor_;  // where the latest tick found the pointer
  bool startupReleased_ = false;
  std::optional<toolkit::Deadline> screenSettles_;
};

}  // namespace x11
