/*
 * Turns a poll() outcome into an optional message; errno counts only when the result is negative.
 */
#include "platform/posix/PollResult.h"

#include <cerrno>
#include <cstring>

namespace posix {

std::optional<std::string> PollFailure(int result, int error) {
  if (result >= 0 || error == EINTR) return std::nullopt;
  return std::string("waiting for the display connection failed: ") + std::strerror(error);
}

}  // namespace posix
