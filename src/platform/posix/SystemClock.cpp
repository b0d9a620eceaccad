#include "platform/posix/SystemClock.h"

#include <ctime>

namespace posix {

toolkit::LocalDateTime SystemClock::Now() {
  return NowPrecise().local;
}

toolkit::PreciseDateTime SystemClock::NowPrecise() {
  // One clock for both readings: time() may follow a coarser one that turns its second a few
  // milliseconds later, and a rest that ends on the second must find the tick showing it.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const auto microsecond = static_cast<std::int32_t>(now.tv_nsec / 1000);
  // The same second is the same local time; a tick reads the clock twice, 33 ticks a second.
  if (now.tv_sec == lastSecond_) return {lastLocal_, microsecond};
  // localtime_r keeps the zone it first read; tzset looks again (a stat of /etc/localtime, or
  // the TZ variable), so a zone changed on a running desktop shows from its next second.
  tzset();
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  lastSecond_ = now.tv_sec;
  lastLocal_ = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
  return {lastLocal_, microsecond};
}

}  // namespace posix
