#include "platform/posix/PollDriver.h"

#include <poll.h>

#include <cerrno>
#include <climits>
#include <cstring>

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
  pollfd sources[] = {{Fd(), POLLIN, 0}, {clockSet_.Fd(), POLLIN, 0}};
  const int ready = poll(sources, 2, until ? MillisecondsUntil(*until, Now()) : -1);
  if (const std::optional<std::string> failure = PollFailure(ready, errno)) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, *failure);
  }
  if (ready > 0 && sources[1].revents != 0) {
    clockSet_.Rearm();
    events.EventArrived();
  }
  // Readable or hung up: reading queues what arrived, and a lost connection ends the program in
  // the driver's handler.
  if (ready > 0 && sources[0].revents != 0) ReadInput();
}

}  // namespace posix
