#pragma once

#include <chrono>
#include <cstdint>

#include "platform/headless/HeadlessDriver.h"
#include "toolkit/Clock.h"

namespace headless {

// A clock that shows what the test set, moved on by the driver's virtual time and, if the test
// asks for it, by a fixed step on every reading (to let two readings straddle a second).
class ManualClock : public toolkit::Clock {
 public:
  explicit ManualClock(HeadlessDriver& driver) : driver_(driver) {}

  // From now on Now() starts from `when` plus `millisecond` ms. The driver tells the loop, as a
  // platform's watch on the system clock does.
  void Set(const toolkit::LocalDateTime& when, int millisecond = 0);
  // Every reading moves the clock on by this many milliseconds.
  void SetStepPerReading(int milliseconds) { stepPerReading_ = milliseconds; }

  toolkit::LocalDateTime Now() override;
  toolkit::PreciseDateTime NowPrecise() override;

 private:
  std::chrono::sys_time<std::chrono::milliseconds> Current() const;

  HeadlessDriver& driver_;
  std::int64_t baseMs_ = 0;  // the set time, in ms since 1970-01-01 00:00 local
  std::int64_t setAtVirtualMs_ = 0;
  std::int64_t readingsMs_ = 0;
  int stepPerReading_ = 0;
};

}  // namespace headless
