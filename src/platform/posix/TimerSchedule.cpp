#include "platform/posix/TimerSchedule.h"

#include <climits>

namespace toolkit {

Deadline NextDeadline(Deadline due, std::chrono::milliseconds interval, Deadline now) {
  const Deadline next = due + interval;
  return next > now ? next : now + interval;
}

int MillisecondsUntil(Deadline deadline, Deadline now) {
  if (deadline <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return wait > INT_MAX ? INT_MAX : static_cast<int>(wait);
}

}  // namespace toolkit
