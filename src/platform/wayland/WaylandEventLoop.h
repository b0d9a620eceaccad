#pragma once

#include <optional>

#include "platform/posix/ClockSetWatch.h"
#include "platform/posix/HandlerDelivery.h"
#include "platform/posix/TimerSchedule.h"
#include "platform/wayland/FormRegistry.h"
#include "platform/wayland/LoopNotices.h"
#include "platform/wayland/OutputProbe.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandScreen.h"

namespace pixel {
class PixelTimer;
}  // namespace pixel

namespace wayland {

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
  void FireDueTimers();
  // After a tick: whether its timer may rest, and for how many ticks.
  void OfferRest(pixel::PixelTimer& timer, toolkit::Deadline now);
  // Something happened: resting timers resume on their grid.
  void Wake();
  // What events and ticks changed goes out in one commit per form, before the loop waits.
  void FlushForms();
  std::optional<toolkit::Deadline> NextDeadline() const;
  // The next timer deadline, or the end of a screen change's settle time if that comes first.
  std::optional<toolkit::Deadline> WakeDeadline() const;
  void WaitAndDispatch();
  void Flush();
  bool Finished() const { return delivery_.Failed() || forms_.Empty(); }

  WaylandConnection& connection_;
  WaylandScreen& screen_;
  FormRegistry& forms_;
  toolkit::HandlerDelivery& delivery_;
  LoopNotices& notices_;
  toolkit::ClockSetWatch clockSet_;
  std::optional<toolkit::Deadline> screenSettles_;
};

}  // namespace wayland
