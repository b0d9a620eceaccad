// What a tick asks of the driver: the screen once a pass and the pointer once a tick, whether
// the strip rests or the pointer moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "HeadlessStripFixture.h"

namespace {

struct Calls {
  std::int64_t ticks, screenReads, pointerReads;
  bool operator==(const Calls&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Calls& calls) {
    return out << calls.ticks << " ticks, " << calls.screenReads << " screen reads, "
               << calls.pointerReads << " pointer reads";
  }
};

Calls CallsSoFar(HeadlessStripFixture& strip) {
  const headless::HeadlessDriver& driver = strip.toolkit.Driver();
  return {strip.toolkit.TimerEvents(), driver.ScreenReads(), driver.PointerReads()};
}

Calls CallsSince(const Calls& before, HeadlessStripFixture& strip) {
  const Calls now = CallsSoFar(strip);
  return {now.ticks - before.ticks, now.screenReads - before.screenReads,
          now.pointerReads - before.pointerReads};
}

class DriverCalls : public testing::Test {
 protected:
  void SetUp() override {
    strip.toolkit.Driver().SetWakeOnMotion(true);
    strip.toolkit.Clock().Set({2026, 6, 1, 12, 0, 0}, 100);
    strip.toolkit.Driver().SetPointer(500, 10);
    strip.Start();
    // Over the shown strip and still: from the second tick on it rests.
    strip.Tick(10);
  }
  HeadlessStripFixture strip;
};

TEST_F(DriverCalls, ARestingTickReadsTheScreenAndThePointerOnce) {
  const Calls before = CallsSoFar(strip);
  // 12:00:00.400 to 12:00:03.400: three new seconds, and a topmost tick at 2.01 s from the first.
  strip.toolkit.Advance(3000);
  EXPECT_EQ(CallsSince(before, strip), (Calls{4, 4, 4}));
}

TEST_F(DriverCalls, AMovingTickReadsTheScreenAndThePointerOnce) {
  const Calls before = CallsSoFar(strip);
  for (int tick = 0; tick < 20; ++tick) {
    strip.toolkit.Driver().SetPointer(400 + tick, 10 + tick % 3);
    strip.Tick();
  }
  EXPECT_EQ(CallsSince(before, strip), (Calls{20, 20, 20}));
}

}  // namespace
