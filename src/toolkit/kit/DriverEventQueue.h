#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "toolkit/Driver.h"

namespace toolkit {

// What a driver has to tell the toolkit, kept in arrival order until it dispatches: a platform's
// events arrive while the toolkit is busy elsewhere too (in a round trip, say), and a script's
// whenever the test says.
class DriverEventQueue {
 public:
  void Push(std::function<void(DriverEvents&)> event) { events_.push_back(std::move(event)); }
  bool Empty() const { return events_.empty(); }
  // Tells `events` of each in turn, those that come while they are told too.
  void Deliver(DriverEvents& events) {
    while (!events_.empty()) {
      const std::function<void(DriverEvents&)> event = std::move(events_.front());
      events_.pop_front();
      event(events);
    }
  }

 private:
  std::deque<std::function<void(DriverEvents&)>> events_;
};

}  // namespace toolkit
