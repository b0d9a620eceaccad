// The POSIX drivers' wait in poll(): how long it may sleep before a deadline, what it makes of
// poll()'s result, where a failure other than an interruption ends the program with a message
// instead of spinning the loop, and how it serves the sources registered with it.
#include "platform/posix/PollDriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "unit/platform/NoDriverEvents.h"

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

// A source of one pipe's reading end, or of none and ready at every wait; what its Check was
// told and how often it ran.
class PipeSource final : public posix::PollSource {
 public:
  explicit PipeSource(int fd) : fd_(fd) {}
  int Prepare(std::vector<pollfd>& watched) override {
    if (fd_ < 0) return 0;
    watched.push_back({fd_, POLLIN, 0});
    return -1;
  }
  bool Check(std::span<const pollfd> polled) override {
    told.assign(polled.begin(), polled.end());
    return fd_ < 0 || (!polled.empty() && (polled.front().revents & POLLIN) != 0);
  }
  void Run(toolkit::DriverEvents&) override { ++runs; }

  std::vector<pollfd> told;
  int runs = 0;

 private:
  int fd_;
};

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    close(fds[1]);
  }
  void Write() { EXPECT_EQ(write(fds[1], "x", 1), 1); }
  int fds[2];
};

// Each source is told of its own descriptors only, whatever stands before it in the wait: the
// written pipe is ready, the quiet one is not, the ready-now source has none and ends the wait
// at once, and only the ready ones run.
TEST(PollWait, EachSourceHearsOfItsOwnDescriptorsInAnyOrder) {
  const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(testing::PrintToString(order));
    Pipe written;
    Pipe quiet;
    PipeSource sources[] = {PipeSource(written.fds[0]), PipeSource(quiet.fds[0]), PipeSource(-1)};
    posix::PollWait wait;
    for (const int index : order) wait.Add(sources[index]);
    written.Write();
    const auto before = std::chrono::steady_clock::now();
    wait.Wait(before + std::chrono::seconds(10), before);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    NoDriverEvents events;
    wait.Run(events);
    ASSERT_EQ(sources[0].told.size(), 1U);
    EXPECT_EQ(sources[0].told[0].fd, written.fds[0]);
    EXPECT_EQ(sources[0].told[0].revents, POLLIN);
    ASSERT_EQ(sources[1].told.size(), 1U);
    EXPECT_EQ(sources[1].told[0].fd, quiet.fds[0]);
    EXPECT_EQ(sources[1].told[0].revents, 0);
    EXPECT_TRUE(sources[2].told.empty());
    EXPECT_EQ(sources[0].runs, 1);
    EXPECT_EQ(sources[1].runs, 0);
    EXPECT_EQ(sources[2].runs, 1);
    // A run is owed only once for each wait that found the source ready.
    wait.Run(events);
    EXPECT_EQ(sources[0].runs, 1);
  }
}

// Without a ready source, the wait sleeps until its deadline, and the quiet pipes hear nothing.
TEST(PollWait, SleepsUntilTheDeadlineWhenNoSourceIsReady) {
  Pipe first;
  Pipe second;
  PipeSource sources[] = {PipeSource(first.fds[0]), PipeSource(second.fds[0])};
  posix::PollWait wait;
  wait.Add(sources[1]);
  wait.Add(sources[0]);
  const auto before = std::chrono::steady_clock::now();
  wait.Wait(before + milliseconds(50), before);
  EXPECT_GE(std::chrono::steady_clock::now() - before, milliseconds(50));
  NoDriverEvents events;
  wait.Run(events);
  EXPECT_EQ(sources[0].runs + sources[1].runs, 0);
  second.Write();
  wait.Wait(std::nullopt, before);
  wait.Run(events);
  EXPECT_EQ(sources[0].runs, 0);
  EXPECT_EQ(sources[1].runs, 1);
}
