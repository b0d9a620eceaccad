#pragma once

#include <ctime>

#include "toolkit/Clock.h"

namespace posix {

// The local time of the C library, in the time zone the environment sets.
class SystemClock : public toolkit::Clock {
 public:
  toolkit::LocalDateTime Now() override;
  toolkit::PreciseDateTime NowPrecise() override;

 private:
  std::time_t lastSecond_ = -1;
  toolkit::LocalDateTime lastLocal_{};
};

}  // namespace posix
