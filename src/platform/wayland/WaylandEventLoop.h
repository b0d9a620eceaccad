#pragma once

#include <optional>

#include "platform/posix/ClockSetWatch.h"
#include "platform/posix/TimerSchedule.h"
#include "platform/wayland/FormRegistry.h"
#include "platform/wayland/LoopNotices.h"
#include "platform/wayland/OutputProbe.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandScreen.h"
#include "toolkit/kit/DisplaySettleDeadline.h"
#include "toolkit/kit/HandlerDelivery.h"
#include "toolkit/kit/LoopTimers.h"

namespace wayland {

class WaylandForm;

// Delivers the compositor's events and timer ticks until no form is left or a handler fails.
// One thread: it sleeps in poll() on the display's descriptor until the next timer deadline,
// reading and dispatching what arrives. When a tick leaves its strip at rest the timer leaves
// out the ticks that can only repeat it, and any event for the strip ends that rest.
class WaylandEventLoop {
 public:
  WaylandEventLoop(WaylandConnection& connection, WaylandScreen& screen, FormRegistry& forms,
                   toolkit::HandlerDelivery& delivery, LoopNotices& notices);
  ~WaylandEventLoop();
  WaylandEventLoop(const WaylandEventLoop&) = delete;
  WaylandEventLoop& operator=(const WaylandEventLoop&) = delete;

  // The program's exit status: 0 when the last form has gone, 1 after a handler's error. A lost
  // compositor ends the program from here with status 1.
  int Run();

 private:
  // A change of the outputs is read again once none has come for the settle time, before any
  // tick that falls due after it; the forms then follow it and fit themselves again.
  void NoticeScreenChange();
  void ApplySettledScreenChange();
  // The strip's own output as it is now, or the one the compositor offers when that is gone;
  // none while the compositor shows no layer surface at all.
  std::optional<ChosenOutput> ReadScreen() const;
  // After a tick: whether its timer may rest, and for how many ticks.
  void OfferRest(toolkit::DrawnTimer& timer, toolkit::Deadline now);
  // What events and ticks changed goes out in one commit per form, before the loop waits.
  void FlushForms();
  void WaitAndDispatch();
  void Flush();
  bool Finished() const { return timers_.Finished(); }

  WaylandConnection& connection_;
  WaylandScreen& screen_;
  FormRegistry& forms_;
  toolkit::HandlerDelivery& delivery_;
  LoopNotices& notices_;
  toolkit::LoopTimers<WaylandForm> timers_;
  posix::ClockSetWatch clockSet_;
  toolkit::DisplaySettleDeadline screenSettles_;
};

}  // namespace wayland
