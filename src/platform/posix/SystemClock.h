#pragma once

#include <ctime>

#include "toolkit/Clock.h"

namespace toolkit {

// The local time of the C library, in the time zone the environment sets.
class SystemClock : public Clock {
 public:
  LocalDateTime Now() override;
  PreciseDateTime NowPrecise() override;

 private:
  std::time_t lastSecond_ = -1;
  LocalDateTime lastLocal_{};
};

}  // namespace toolkit
