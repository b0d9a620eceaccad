#pragma once

#include <functional>
#include <optional>

#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/DrawnTimer.h"
#include "toolkit/kit/HandlerDelivery.h"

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

}  // namespace toolkit
