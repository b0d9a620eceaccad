#pragma once

#include <functional>
#include <optional>

#include "toolkit/kit/DrawnTimer.h"
#include "toolkit/kit/FormList.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace toolkit {

// The walks the event loop makes over the timers of their loaded forms: when
// the next tick is due, delivering the ticks that are, and ending every rest. The program is
// finished once a handler failed or no form is left, and no walk goes on past that.
template <class Form>
class LoopTimers {
 public:
  LoopTimers(const FormList<Form>& forms, const HandlerDelivery& delivery)
      : forms_(forms), delivery_(delivery) {}

  bool Finished() const { return delivery_.Failed() || forms_.Empty(); }

  // The next tick due of any running timer; none while no timer runs.
  std::optional<Deadline> NextDeadline() const {
    std::optional<Deadline> next;
    for (Form* form : forms_.Current()) {
      for (DrawnTimer* timer : form->Timers()) {
        if (timer->Running() && (!next || timer->Due() < *next)) next = timer->Due();
      }
    }
    return next;
  }

  // Delivers every tick due at `now`, each followed by `afterTick`, which may let its timer
  // rest.
  void FireDue(Deadline now, const std::function<void(DrawnTimer&)>& afterTick) {
    // Most wake-ups are events, not ticks: those need no copy of the forms.
    const std::optional<Deadline> next = NextDeadline();
    if (!next || *next > now) return;
    for (Form* form : forms_.All()) {
      for (DrawnTimer* timer : form->Timers()) {
        // An earlier handler may have ended the program, unloaded this form or stopped the
        // timer.
        if (Finished() || !forms_.Contains(*form)) return;
        if (!timer->Running() || timer->Due() > now) continue;
        ++ticksFired_;
        timer->Fire(now);
        if (!Finished() && forms_.Contains(*form)) afterTick(*timer);
      }
    }
  }

  // Ticks delivered so far; the ticks a rest passed over are not among them.
  std::int64_t TicksFired() const { return ticksFired_; }

  // Something happened: resting timers pass over the ticks they left out and resume on their
  // grid.
  void Wake(Deadline now) const {
    for (Form* form : forms_.Current()) {
      for (DrawnTimer* timer : form->Timers()) {
        if (Finished()) return;
        if (timer->Resting()) timer->Wake(now);
      }
    }
  }

 private:
  const FormList<Form>& forms_;
  const HandlerDelivery& delivery_;
  std::int64_t ticksFired_ = 0;
};

}  // namespace toolkit
