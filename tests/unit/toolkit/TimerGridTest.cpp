// The timer grid: where the ticks fall, what a stall drops, and how many ticks lie before a
// deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "toolkit/kit/HandlerDelivery.h"
#include "toolkit/kit/TimerGrid.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using toolkit::Deadline;

// Any fixed point of the monotonic clock: the functions only compare and add.
const Deadline Now = Deadline() + std::chrono::hours(100);

template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

struct NextCase {
  const char* name;
  nanoseconds late;       // how long after its due time the tick ran
  nanoseconds nextAfter;  // the next deadline, from the due time of the tick that ran
};

class NextDeadlineTable : public testing::TestWithParam<NextCase> {};

TEST_P(NextDeadlineTable, KeepsToTheGridUnlessATickWasMissed) {
  const NextCase& c = GetParam();
  const Deadline due = Now - c.late;
  const Deadline next = toolkit::NextDeadline(due, milliseconds(30), Now);
  EXPECT_EQ((next - due).count(), c.nextAfter.count());
  // Whatever the delay, the next tick lies ahead: missed ticks never run back to back.
  EXPECT_GT(next, Now);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, NextDeadlineTable,
    testing::Values(NextCase{"OnTime", nanoseconds(0), milliseconds(30)},
                    NextCase{"LateWithinTheInterval", milliseconds(12), milliseconds(30)},
                    NextCase{"LateBySomeOfTheInterval", microseconds(29900), milliseconds(30)},
                    // The next tick of the grid would be due now: it starts afresh from here.
                    NextCase{"LateByAWholeInterval", milliseconds(30), milliseconds(60)},
                    NextCase{"JustMissedATick", microseconds(30100), microseconds(60100)},
                    // Stopped or starved for half a second: sixteen ticks are dropped, not
                    // delivered in a burst.
                    NextCase{"AfterAStall", milliseconds(500), milliseconds(530)}),
    RowName<NextCase>);

const toolkit::AppInfo App{"peekstrip", 1, 0, 0};

// Made before the grid, which keeps a reference to it.
struct Delivery {
  toolkit::HandlerDelivery delivery{App};
};

// The grid alone, without the control a form puts it on, counted in the monotonic clock's time
// as the POSIX loops count it.
class GridTimer : private Delivery, public toolkit::TimerGrid {
 public:
  explicit GridTimer(bool enabled)
      : TimerGrid(30, enabled, delivery, [] { return toolkit::MonotonicClock::now(); }) {}
  const std::string& Name() const override { return name_; }
  double GetProperty(std::string_view) const override { return 0; }
  void SetProperty(std::string_view, double) override {}

 private:
  std::string name_ = "ClockTimer";
};

TEST(TimerGridAfterAStall, DeliversOneTickAndResumesAnIntervalLater) {
  GridTimer timer(true);
  int ticks = 0;
  timer.OnTimer([&] { ++ticks; });

  const Deadline resumed = timer.Due() + milliseconds(500);
  // What any event loop does at a wake-up: deliver every tick that is due.
  while (timer.Due() <= resumed) timer.Fire(resumed);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(timer.Due(), resumed + milliseconds(30));
}

struct BeforeCase {
  const char* name;
  nanoseconds afterNextTick;  // the deadline, from the next tick of the grid
  int ticks;
};

class TicksBeforeTable : public testing::TestWithParam<BeforeCase> {};

TEST_P(TicksBeforeTable, CountsTheGridTicksStrictlyBeforeTheDeadline) {
  const BeforeCase& c = GetParam();
  GridTimer timer(true);
  EXPECT_EQ(timer.TicksBefore(timer.Due() + c.afterNextTick), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Deadlines, TicksBeforeTable,
    testing::Values(BeforeCase{"LongBeforeTheNextTick", -milliseconds(500), 0},
                    BeforeCase{"AtTheNextTick", nanoseconds(0), 0},
                    BeforeCase{"JustAfterTheNextTick", nanoseconds(1), 1},
                    BeforeCase{"ATenthOfAMillisecondAfter", microseconds(100), 1},
                    BeforeCase{"OneMillisecondAfter", milliseconds(1), 1},
                    BeforeCase{"AlmostAnIntervalAfter", microseconds(29900), 1},
                    BeforeCase{"AtTheTickAfter", milliseconds(30), 1},
                    BeforeCase{"JustAfterTheTickAfter", microseconds(30001), 2},
                    BeforeCase{"TenTicksOn", milliseconds(300), 10},
                    BeforeCase{"BeyondTenTicks", microseconds(300100), 11}),
    RowName<BeforeCase>);

// The grid is counted from when the timer was enabled, not from when it was made.
TEST(TimerGridStart, TheFirstTickIsAnIntervalAfterEnabling) {
  GridTimer timer(false);
  EXPECT_FALSE(timer.Running());
  const Deadline before = toolkit::MonotonicClock::now();
  timer.SetEnabled(true);
  const Deadline after = toolkit::MonotonicClock::now();
  EXPECT_TRUE(timer.Running());
  EXPECT_GE(timer.Due(), before + milliseconds(30));
  EXPECT_LE(timer.Due(), after + milliseconds(30));
  // A deadline 45 ms after enabling has the tick at 30 ms before it and the one at 60 ms not.
  EXPECT_EQ(timer.TicksBefore(after + milliseconds(45)), 1);
  EXPECT_EQ(timer.TicksBefore(after + milliseconds(61)), 2);
}

}  // namespace
