#pragma once

#include <poll.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/atspi/AtSpiBridge.h"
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
// in poll() on it, on the watch that tells of the clock being set, and on what serving
// assistive technology watches.
class PollDriver : public toolkit::Driver {
 public:
  explicit PollDriver(const toolkit::AppInfo& app) : accessible_(app) {}

  // The connection's descriptor.
  virtual int Fd() const = 0;
  // Sends what was asked of the platform; false when events are already in hand, or arrived
  // while it wrote, which poll() would never be woken for.
  virtual bool Prepare() = 0;
  // The descriptor was readable or hung up: takes in what arrived, for Dispatch.
  virtual void ReadInput() = 0;

  // Served over AT-SPI while assistive technology is in use.
  void OfferAccessible(toolkit::AccessibleTree* tree) final { accessible_.Offer(tree); }
  bool ServesAccessible() const final { return accessible_.Serving(); }

  // Prepares, sleeps in poll() on the descriptor, the clock-set watch and the accessibility
  // side's sources, and takes in what arrived.
  void Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents& events) override;

 protected:
  // Each driver's Dispatch ends with what the accessibility side received.
  void DispatchAccessible(toolkit::DriverEvents& events) { accessible_.Dispatch(events); }
  // Whether the window is mapped, for its objects' showing state.
  void ShowingAccessible(bool showing) { accessible_.Showing(showing); }

 private:
  ClockSetWatch clockSet_;
  atspi::AtSpiBridge accessible_;
  std::vector<pollfd> sources_;  // kept between waits, so a wait allocates nothing
};

}  // namespace posix
