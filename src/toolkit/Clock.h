#pragma once

#include <cstdint>

namespace toolkit {

// A local calendar date and wall-clock time, to the second.
struct LocalDateTime {
  int year;    // e.g. 2026
  int month;   // 1 to 12
  int day;     // 1 to 31
  int hour;    // 0 to 23
  int minute;  // 0 to 59
  int second;  // 0 to 59
};

// A reading of the clock that also tells how far into its second it was taken.
struct PreciseDateTime {
  LocalDateTime local;
  std::int32_t microsecond;  // 0 to 999999
};

// The only source of the current time for the strip's logic.
class Clock {
 public:
  virtual ~Clock() = default;

  // The current local date and time.
  virtual LocalDateTime Now() = 0;
  // The same, with the part of the second: a strip with nothing else to do sleeps until the
  // second changes.
  virtual PreciseDateTime NowPrecise() = 0;
};

}  // namespace toolkit
