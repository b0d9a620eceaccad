// What the POSIX event loop makes of poll()'s result: a failure other than an interruption ends
// the program with a message instead of spinning the loop.
#include "platform/posix/PollDriver.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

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
