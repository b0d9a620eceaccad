#include "platform/posix/SystemClock.h"

#include <ctime>

namespace toolkit {

LocalDateTime SystemClock::Now() {
  const std::time_t now = std::time(nullptr);
  // The same second is the same local time; a tick reads the clock twice, 33 ticks a second.
  if (now == lastSecond_) return lastLocal_;
  // localtime_r keeps the zone it first read; tzset looks again (a stat of /etc/localtime, or
  // the TZ variable), so a zone changed on a running desktop shows from its next second.
  tzset();
  std::tm local{};
  localtime_r(&now, &local);
  lastSecond_ = now;
  lastLocal_ = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
  return lastLocal_;
}

}  // namespace toolkit
