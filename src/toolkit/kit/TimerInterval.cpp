/*
 * Validates timer intervals and counts the ticks a wake-up passes over.
 */
#include "toolkit/kit/TimerInterval.h"

#include <algorithm>

#include "toolkit/kit/Error.h"

namespace toolkit {

std::int32_t CheckedTimerInterval(std::int32_t milliseconds) {
  if (milliseconds < 0) throw ToolkitError(ErrorKind::ToolkitFailure, "negative timer interval");
  return milliseconds;
}

std::int32_t TicksPassedByWake(std::int64_t sinceDue, std::int64_t interval, std::int32_t resting) {
  // The first tick counts from 0: 250 after it at interval 100 gives 2 + 1 = 3.
  const std::int64_t due = sinceDue < 0 ? 0 : sinceDue / interval + 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(resting, due));
}

}  // namespace toolkit
