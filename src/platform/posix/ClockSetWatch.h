#pragma once

#include "platform/posix/PollDriver.h"

namespace posix {

// A timerfd on the wall clock that becomes readable when someone sets the clock: a strip that
// sleeps until the next second must work that second out again. As a source of the wait, it
// tells the loop that something arrived.
class ClockSetWatch final : public PollSource {
 public:
  // Adds itself to `wait`, which outlives it.
  explicit ClockSetWatch(PollWait& wait);
  ~ClockSetWatch();
  ClockSetWatch(const ClockSetWatch&) = delete;
  ClockSetWatch& operator=(const ClockSetWatch&) = delete;

  // Without a timerfd the system tells nothing, and rests end only on their own deadline or an
  // event.
  int Prepare(std::vector<pollfd>& watched) override;
  bool Check(std::span<const pollfd> polled) override;
  void Run(toolkit::DriverEvents& events) override;

 private:
  // Takes the news in and watches again.
  void Rearm();

  int fd_;
};

}  // namespace posix
