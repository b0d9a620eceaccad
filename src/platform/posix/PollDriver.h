#pragma once

#include <poll.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/PollSource.h"
#include "toolkit/Driver.h"

namespace posix {

// Milliseconds poll() may sleep before `deadline`, rounded up so it never wakes early; 0 when
// the deadline has passed.
int MillisecondsUntil(toolkit::Deadline deadline, toolkit::Deadline now);

// What the event loop makes of poll()'s result and errno: nothing, when it woke or timed out
// or a signal interrupted it (the loop simply goes round again); otherwise the message the
// program ends with, since a failure that repeats would spin the loop.
std::optional<std::string> PollFailure(int result, int error);

// The wait of a driver whose platform, and whatever else wakes the program, talks over file
// descriptors (X11's, Wayland's): one poll() over the sources registered with it, each prepared,
// checked and run in the order it was added. It knows no source's kind.
class PollWait {
 public:
  // `source` is prepared, checked and run at every wait from now on, after those added before
  // it, for as long as the wait lives: a source outlives the waits it is in.
  void Add(PollSource& source) { sources_.push_back({&source}); }

  // Prepares every source, sleeps in poll() until one has something or `until` comes, and
  // checks each; raises ToolkitFailure when poll() fails.
  void Wait(std::optional<toolkit::Deadline> until, toolkit::Deadline now);
  // Runs the sources the last wait found ready, in their order.
  void Run(toolkit::DriverEvents& events);

 private:
  struct Entry {
    PollSource* source;
    std::size_t first = 0;  // its descriptors' place among the watched
    std::size_t count = 0;
    bool ready = false;
  };
  std::vector<Entry> sources_;
  std::vector<pollfd> watched_;  // kept between waits, so a wait allocates nothing
};

// A driver that sleeps in a PollWait: its platform's connection, the clock-set watch and
// whatever serves assistive technology add themselves as sources.
class PollDriver : public toolkit::Driver {
 public:
  void Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents&) final {
    wait_.Wait(until, Now());
  }
  void Dispatch(toolkit::DriverEvents& events) final { wait_.Run(events); }

 protected:
  PollWait& Sources() { return wait_; }

 private:
  PollWait wait_;
};

}  // namespace posix
