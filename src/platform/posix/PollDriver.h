#pragma once

#include <optional>
#include <string>

#include "platform/posix/ClockSetWatch.h"
#include "toolkit/Driver.h"

namespace posix {

// Milliseconds poll() may sleep before `deadline`, rounded up so it never wakes early; 0 when
// the deadline has passed.
int MillisecondsUntil(toolkit::Deadline deadline, toolkit::Deadline now);

// What the event loop makes of poll()'s result and errno: nothing, when it woke or timed out
// or a signal interrupted it (the loop simply goes round again); otherwise the message the
// program ends with, since a failure that repeats would spin the loop.
std::optional<std::string> PollFailure(int result, int error);

// A driver whose platform talks over one file descriptor, as X11's and Wayland's do: it sleeps
// in poll() on it and on the watch that tells of the clock being set.
class PollDriver : public toolkit::Driver {
 public:
  // The connection's descriptor.
  virtual int Fd() const = 0;
  // Sends what was asked of the platform; false when events are already in hand, or arrived
  // while it wrote, which poll() would never be woken for.
  virtual bool Prepare() = 0;
  // The descriptor was readable or hung up: takes in what arrived, for Dispatch.
  virtual void ReadInput() = 0;

  // Prepares, sleeps in poll() on the descriptor and the clock-set watch, and takes in what
  // arrived.
  void Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents& events) override;

 private:
  ClockSetWatch clockSet_;
};

}  // namespace posix
