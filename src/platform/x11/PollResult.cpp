/*
 * Words a failed wait as a message; one interrupted by a signal counts as no failure.
 */
#include "platform/x11/PollResult.h"

#include <cerrno>
#include <cstring>

namespace x11 {

std::optional<std::string> PollFailure(int result, int error) {
  if (result >= 0 || error == EINTR) return std::nullopt;
  return std::string("waiting for the X connection failed: ") + std::strerror(error);
}

}  // namespace x11
