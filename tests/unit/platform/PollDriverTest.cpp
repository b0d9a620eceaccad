// The POSIX drivers' wait in poll(): how long it may sleep before a deadline, and what it makes
// of poll()'s result, where a failure other than an interruption ends the program with a message
// instead of spinning the loop.
#include "platform/posix/PollDriver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <string>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using toolkit::Deadline;

// Any fixed point of the monotonic clock: the functions only compare and add.
const Deadline Now = Deadline() + std::chrono::hours(100);

struct WaitCase {
  const char* name;
  nanoseconds ahead;  // deadline minus now
  int milliseconds;
};

std::string RowName(const testing::TestParamInfo<WaitCase>& info) {
  return info.param.name;
}

class MillisecondsUntilTable : public testing::TestWithParam<WaitCase> {};

// Rounded up: a poll() that woke before the deadline would find nothing due and go round
// again with a zero timeout until it passed.
TEST_P(MillisecondsUntilTable, RoundsUpAndNeverGoesNegative) {
  const WaitCase& c = GetParam();
  EXPECT_EQ(posix::MillisecondsUntil(Now + c.ahead, Now), c.milliseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Deadlines, MillisecondsUntilTable,
    testing::Values(WaitCase{"OneNanosecondAhead", nanoseconds(1), 1},
                    WaitCase{"ATenthOfAMillisecondAhead", microseconds(100), 1},
                    WaitCase{"OneMillisecondAhead", milliseconds(1), 1},
                    WaitCase{"JustOverOneMillisecondAhead", microseconds(1001), 2},
                    WaitCase{"AlmostATickAhead", microseconds(29900), 30},
                    WaitCase{"ATickAhead", milliseconds(30), 30},
                    WaitCase{"ExactlyNow", nanoseconds(0), 0},
                    WaitCase{"JustPast", -nanoseconds(1), 0},
                    WaitCase{"LongPast", -milliseconds(500), 0},
                    WaitCase{"BeyondWhatPollTakes", std::chrono::hours(24 * 30), INT_MAX}),
    RowName);

TEST(PollFailure, OnlyAFailureThatIsNoInterruptionEndsTheLoop) {
  EXPECT_EQ(posix::PollFailure(1, 0), std::nullopt);       // the connection is readable
  EXPECT_EQ(posix::PollFailure(0, EINVAL), std::nullopt);  // timed out; errno is stale
  EXPECT_EQ(posix::PollFailure(-1, EINTR), std::nullopt);  // a signal: wait again
  EXPECT_EQ(
      posix::PollFailure(-1, EINVAL),
      std::optional<std::string>("waiting for the display connection failed: Invalid argument"));
  EXPECT_EQ(posix::PollFailure(-1, ENOMEM),
            std::optional<std::string>(
                "waiting for the display connection failed: Cannot allocate memory"));
}

}  // namespace
