/*
 * Combines a deadline with the sources' own limits into one poll() call, then hands each source
 * its slice of the results. Wait sets each entry's range and ready flag; Run uses the flags up, so
 * it needs a Wait before it. A poll() failure is raised only after every source has been checked.
 */
#include "platform/posix/PollDriver.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <span>

#include "toolkit/kit/Error.h"

namespace posix {

int MillisecondsUntil(toolkit::Deadline deadline, toolkit::Deadline now) {
  if (deadline <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return wait > INT_MAX ? INT_MAX : static_cast<int>(wait);
}

std::optional<std::string> PollFailure(int result, int error) {
  if (result >= 0 || error == EINTR) return std::nullopt;
  return std::string("waiting for the display connection failed: ") + std::strerror(error);
}

void PollWait::Wait(std::optional<toolkit::Deadline> until, toolkit::Deadline now) {
  watched_.clear();
  int timeout = until ? MillisecondsUntil(*until, now) : -1;
  for (Entry& entry : sources_) {
    // An index, not a pointer, since later sources' appends may move the array.
    entry.first = watched_.size();
    const int within = entry.source->Prepare(watched_);
    entry.count = watched_.size() - entry.first;
    // Negative means no limit, so a plain min would be wrong: -1 and 20 give 20, as do 50 and 20.
    if (within >= 0) timeout = timeout < 0 ? within : std::min(timeout, within);
  }
  const int ready = poll(watched_.data(), watched_.size(), timeout);
  // Saved at once, as a source's Check may overwrite errno.
  const int error = errno;
  if (ready < 0) {
    // Nothing came: each source still hears of its descriptors, which a prepared read needs.
    for (pollfd& fd : watched_) fd.revents = 0;
  }
  for (Entry& entry : sources_) {
    entry.ready =
        entry.source->Check(std::span<const pollfd>(watched_).subspan(entry.first, entry.count));
  }
  if (const std::optional<std::string> failure = PollFailure(ready, error)) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, *failure);
  }
}

void PollWait::Run(toolkit::DriverEvents& events) {
  for (Entry& entry : sources_) {
    if (!entry.ready) continue;
    // Cleared first, so a source that throws is not run again without another Wait.
    entry.ready = false;
    entry.source->Run(events);
  }
}

}  // namespace posix
