#pragma once

#include "toolkit/Clock.h"

namespace win32 {

// The system's local time.
class SystemClock : public toolkit::Clock {
 public:
  toolkit::LocalDateTime Now() override;
  toolkit::PreciseDateTime NowPrecise() override;
};

}  // namespace win32
