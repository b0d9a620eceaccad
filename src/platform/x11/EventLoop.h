#pragma once

#include <optional>

#include "platform/posix/ClockSetWatch.h"
#include "platform/posix/DisplaySettleDeadline.h"
#include "platform/posix/HandlerDelivery.h"
#include "platform/posix/LoopTimers.h"
#include "platform/posix/TimerSchedule.h"
#include "platform/x11/FormRegistry.h"
#include "platform/x11/RawMotion.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/X11WindowManager.h"

namespace x11 {

class X11Form;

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
        timers_(forms, delivery),
        rawMotion_(connection) {}

  // The program's exit status: 0 when the last form has gone, 1 after a handler's error.
  int Run();

 private:
  void HandleQueuedEvents();
  void HandleEvent(XEvent& event);
  // A change of the monitors or of the resolution is put in force once none has come for the
  // settle time, before any tick that falls due after it; the forms then fit themselves again.
  void ApplySettledScreenChange();
  // After a tick: whether its timer may rest, and for how many ticks.
  void OfferRest(toolkit::DrawnTimer& timer, toolkit::Deadline now);
  // What events and ticks changed is painted once, before the loop flushes and waits.
  void PaintChanges();
  // Once, when the form is on screen and the loop first goes to sleep.
  void ReleaseStartupMemory();
  void WaitForEvents();
  bool Finished() const { return timers_.Finished(); }

  const X11Connection& connection_;
  X11Screen& screen_;
  FormRegistry& forms_;
  toolkit::HandlerDelivery& delivery_;
  X11WindowManager& windowManager_;
  toolkit::LoopTimers<X11Form> timers_;
  RawMotion rawMotion_;
  toolkit::ClockSetWatch clockSet_;
  std::optional<toolkit::POINT> tickCursor_;  // where the latest tick found the pointer
  bool startupReleased_ = false;
  toolkit::DisplaySettleDeadline screenSettles_;
};

}  // namespace x11
