#include "platform/posix/PollDriver.h"

#include <poll.h>

#include <cerrno>

#include "platform/posix/PollResult.h"
#include "platform/posix/TimerSchedule.h"
#include "toolkit/kit/Error.h"

namespace toolkit {

void PollDriver::Wait(std::optional<Deadline> until) {
  if (!Prepare()) return;
  pollfd source{Fd(), POLLIN, 0};
  const int ready = poll(&source, 1, until ? MillisecondsUntil(*until, Now()) : -1);
  if (const std::optional<std::string> failure = PollFailure(ready, errno)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, *failure);
  }
  if (ready > 0) ReadInput();
}

}  // namespace toolkit
