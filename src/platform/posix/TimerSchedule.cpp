/*
 * Converts a deadline into a poll() timeout: 0.2 ms left gives 1, and longer waits stop at
 * INT_MAX.
 */
#include "platform/posix/TimerSchedule.h"

#include <climits>

namespace posix {

int MillisecondsUntil(toolkit::Deadline deadline, toolkit::Deadline now) {
  if (deadline <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return wait > INT_MAX ? INT_MAX : static_cast<int>(wait);
}

}  // namespace posix
