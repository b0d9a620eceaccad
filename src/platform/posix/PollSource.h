#pragma once

#include <poll.h>

#include <span>
#include <vector>

#include "toolkit/Driver.h"

namespace posix {

// One source of the loop's wake-ups, shaped like GLib's GSource: before each wait it says what
// the wait must watch for it, after the wait whether it has work, and then it does that work.
// A source knows only its own descriptors; the wait gives it back what poll() said of them.
class PollSource {
 public:
  // Appends the descriptors this wait must watch for the source (none is fine; a set that
  // changes from wait to wait is fine); the milliseconds until the wait must end for it at the
  // latest, -1 for no limit, 0 when it has work already.
  virtual int Prepare(std::vector<pollfd>& watched) = 0;
  // What poll() said of the descriptors Prepare appended, in their order (revents 0 when poll()
  // timed out or woke for another source): whether the source has work.
  virtual bool Check(std::span<const pollfd> polled) = 0;
  // Does the work Check found, telling `events` what concerns the form.
  virtual void Run(toolkit::DriverEvents& events) = 0;

 protected:
  ~PollSource() = default;
};

}  // namespace posix
