#pragma once

#include "Clock.h"

namespace x11 {

// The local time of the C library, in the time zone the environment sets.
class SystemClock : public toolkit::Clock {
 public:
  toolkit::LocalDateTime Now() override;
};

}  // namespace x11
