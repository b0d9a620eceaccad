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

void PollDriver::Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents& events) {
  // A round trip since the last wait (reading the pointer, say) may have queued events.
  if (!Prepare()) return;
  sources_.assign({{Fd(), POLLIN, 0}, {clockSet_.Fd(), POLLIN, 0}});
  int timeout = until ? MillisecondsUntil(*until, Now()) : -1;
  const int accessible = accessible_.AddSources(sources_);
  if (accessible >= 0) timeout = timeout < 0 ? accessible : std::min(timeout, accessible);
  const int ready = poll(sources_.data(), sources_.size(), timeout);
  if (const std::optional<std::string> failure = PollFailure(ready, errno)) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, *failure);
  }
  accessible_.Polled(std::span<const pollfd>(sources_).subspan(2));
  if (ready > 0 && sources_[1].revents != 0) {
    clockSet_.Rearm();
    events.EventArrived();
  }
  // Readable or hung up: reading queues what arrived, and a lost connection ends the program in
  // the driver's handler.
  if (ready > 0 && sources_[0].revents != 0) ReadInput();
}

}  // namespace posix
