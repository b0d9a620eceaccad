#pragma once

#include <functional>
#include <optional>

#include "toolkit/Driver.h"
#include "toolkit/kit/DisplaySettle.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/HandlerDelivery.h"
#include "toolkit/kit/PointerReader.h"
#include "toolkit/kit/ScreenSnapshot.h"

namespace toolkit {

// The walks the event loop makes over the timers of the program's form: when the next tick is
// due, delivering the ticks that are, and ending every rest. The program is finished once a
// handler failed or the form has gone, and no walk goes on past that.
class LoopTimers {
 public:
  LoopTimers(const FormSlot& slot, const HandlerDelivery& delivery)
      : slot_(slot), delivery_(delivery) {}

  bool Finished() const { return delivery_.Failed() || slot_.Empty(); }

  // The next tick due of any running timer; none while no timer runs.
  std::optional<Deadline> NextDeadline() const {
    std::optional<Deadline> next;
    if (Finished()) return next;
    for (DrawnTimer* timer : slot_.Form()->Timers()) {
      if (timer->Running() && (!next || timer->Due() < *next)) next = timer->Due();
    }
    return next;
  }

  // Delivers every tick due at `now`, each followed by `afterTick`, which may let its timer
  // rest.
  void FireDue(Deadline now, const std::function<void(DrawnTimer&)>& afterTick) {
    if (Finished()) return;
    for (DrawnTimer* timer : slot_.Form()->Timers()) {
      // An earlier handler may have ended the program or stopped the timer.
      if (Finished()) return;
      if (!timer->Running() || timer->Due() > now) continue;
      ++ticksFired_;
      timer->Fire(now);
      if (!Finished()) afterTick(*timer);
    }
  }

  // Ticks delivered so far; the ticks a rest passed over are not among them.
  std::int64_t TicksFired() const { return ticksFired_; }

  // Something happened: resting timers pass over the ticks they left out and resume on their
  // grid.
  void Wake(Deadline now) const {
    if (Finished()) return;
    for (DrawnTimer* timer : slot_.Form()->Timers()) {
      if (Finished()) return;
      if (timer->Resting()) timer->Wake(now);
    }
  }

 private:
  const FormSlot& slot_;
  const HandlerDelivery& delivery_;
  std::int64_t ticksFired_ = 0;
};

// Runs the program's form over a driver until it has gone or a handler fails. One thread:
// it sleeps in the driver's wait until the next timer deadline, so ticks need no signals and
// events are handled as soon as they arrive. When a tick leaves its strip at rest the timer
// leaves out the ticks that can only repeat it, and any wake source ends that rest.
class EventLoop final : private DriverEvents {
 public:
  EventLoop(Driver& driver, const ScreenSnapshot& screen, PointerReader& pointer, FormSlot& slot,
            HandlerDelivery& delivery)
      : driver_(driver),
        snapshot_(screen),
        pointer_(pointer),
        slot_(slot),
        delivery_(delivery),
        timers_(slot, delivery) {}

  // The program's exit status: 0 when the form has gone, 1 after a handler's error.
  int Run();
  // Runs everything that falls due until the driver's clock reads `until`, ticks due then
  // included, and returns; for a driver whose time moves only while it waits.
  void RunUntil(Deadline until);
  bool Finished() const { return timers_.Finished(); }
  // Once finished, the program's exit status: 0 when the form has gone, 1 after a handler's
  // error.
  std::optional<int> ExitStatus() const {
    if (!Finished()) return std::nullopt;
    return delivery_.Failed() ? 1 : 0;
  }
  // Timer ticks delivered so far, the ticks a rest passed over not among them.
  std::int64_t TicksFired() const { return timers_.TicksFired(); }
  // When the loop would wake next with nothing arriving: a tick or a display change settling.
  std::optional<Deadline> NextDeadline() const {
    return screenSettles_.Earliest(timers_.NextDeadline());
  }

 private:
  // DriverEvents.
  void EventArrived() override;
  void Exposed(const PixelRect& area) override;
  void Moved(int x, int y) override;
  void Pressed(int x, int y) override;
  void Dragged(int x, int y) override;
  void Released(int x, int y) override;
  void Invoked(std::size_t item) override;
  // Shown again once the form has fitted itself to the settled screen.
  void Closed() override { takenAway_ = true; }
  void ScreenChanged() override { screenSettles_.Notice(driver_.Now()); }

  // What is due now: the driver's events, a settled screen change, the ticks, then one paint of
  // what they changed; the screen is taken from the driver once for all of it.
  void Work();
  // Until the next deadline that can change something, `limit` at the latest.
  void Sleep(std::optional<Deadline> limit);
  // Runs the toolkit's own work; an error it raises ends the program as a handler's would.
  void Guarded(const std::function<void()>& work);
  // The window's events go to the form while the program runs; once it has ended they are
  // dropped.
  void ToForm(const std::function<void(DrawnForm&)>& work);
  // A change of the monitors or of the resolution is put in force once none has come for the
  // settle time, before any tick that falls due after it; the form then fits itself again,
  // and a window the platform took away is shown again.
  void ApplySettledScreenChange();
  // After a tick: whether its timer may rest, and for how many ticks.
  void OfferRest(DrawnTimer& timer, Deadline now);
  // What events and ticks changed is painted once, before the loop waits.
  void PaintChanges();
  // Once, when the form is on screen and the loop first goes to sleep.
  void ReleaseStartupMemory();

  Driver& driver_;
  const ScreenSnapshot& snapshot_;
  PointerReader& pointer_;
  FormSlot& slot_;
  HandlerDelivery& delivery_;
  LoopTimers timers_;
  std::optional<POINT> tickPointer_;  // where the latest tick found the pointer
  bool startupReleased_ = false;
  DisplaySettleDeadline screenSettles_;
  bool takenAway_ = false;  // by the platform, to be shown again
};

}  // namespace toolkit
