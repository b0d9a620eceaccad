// The X11 backend's local time: the C library's, in the zone the environment names now.
#include "platform/posix/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace {

// Sets TZ for one test and puts back what was there.
class SystemClockTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    hadZone_ = old != nullptr;
    if (hadZone_) oldZone_ = old;
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", oldZone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // The clock's reading and the UTC time `offsetSeconds` ahead, from one second of the clock.
  static void ReadWithin(posix::SystemClock& clock, long offsetSeconds, toolkit::LocalDateTime& local,
                         std::tm& expected) {
    for (;;) {
      const std::time_t before = std::time(nullptr);
      local = clock.Now();
      if (std::time(nullptr) != before) continue;
      const std::time_t shifted = before + offsetSeconds;
      gmtime_r(&shifted, &expected);
      return;
    }
  }

  static void WaitForNextSecond() {
    const std::time_t now = std::time(nullptr);
    while (std::time(nullptr) == now) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

 private:
  bool hadZone_ = false;
  std::string oldZone_;
};

TEST_F(SystemClockTest, FollowsAZoneChangedWhileItRuns) {
  struct ZoneCase {
    const char* tz;
    long offsetSeconds;
  };
  // POSIX zone strings need no zone files: UTC, then 5:30 ahead, then 9:45 behind.
  const ZoneCase zones[] = {
      {"UTC0", 0}, {"IST-5:30", 5 * 3600 + 30 * 60}, {"XYZ+9:45", -(9 * 3600 + 45 * 60)}};
  posix::SystemClock clock;
  for (const ZoneCase& zone : zones) {
    SCOPED_TRACE(zone.tz);
    setenv("TZ", zone.tz, 1);
    WaitForNextSecond();  // the clock keeps one reading a second
    toolkit::LocalDateTime local{};
    std::tm expected{};
    ReadWithin(clock, zone.offsetSeconds, local, expected);
    EXPECT_EQ(local.year, expected.tm_year + 1900);
    EXPECT_EQ(local.month, expected.tm_mon + 1);
    EXPECT_EQ(local.day, expected.tm_mday);
    EXPECT_EQ(local.hour, expected.tm_hour);
    EXPECT_EQ(local.minute, expected.tm_min);
    EXPECT_EQ(local.second, expected.tm_sec);
  }
}

}  // namespace
