#pragma once

#include <functional>
#include <string_view>

namespace toolkit {

// Where a form and its controls hand their events: the loop that runs the program's handlers.
class EventDelivery {
 public:
  // Runs `handler` as the event `object`_`event`; false when it (or an earlier one) failed, and
  // then no handler runs any more.
  virtual bool Deliver(std::string_view object, std::string_view event,
                       const std::function<void()>& handler) = 0;
  // A change of state whose order among the events matters ("ClockTimer.Enabled=false",
  // "MainForm.Unload"), for a loop that keeps a trace of them; the platforms' loops keep none.
  virtual void Trace(std::string_view) {}

 protected:
  ~EventDelivery() = default;
};

}  // namespace toolkit
