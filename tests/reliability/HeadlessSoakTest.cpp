// Hours of simulated ticks of the real strip on the headless backend, under a cursor path from
// a fixed random start, with the strip's invariants checked after every tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CursorPath.h"
#include "strip/TickInterval.h"
#include "unit/HeadlessStripFixture.h"

namespace {

constexpr std::int64_t TicksPerHour = 3600 * 1000 / TickIntervalMs;
// Left alone for this long, a strip has finished its wait (0.3 s) and its slide (0.75 s).
constexpr std::int64_t SettleTicks = 40;

struct SoakCase {
  const char* name;
  headless::ScreenSetup screen;
  std::uint32_t randomStart;
};

// The hours to run come from PEEKSTRIP_SOAK_HOURS, one unless it says otherwise.
std::int64_t SoakTicks() {
  const char* hours = std::getenv("PEEKSTRIP_SOAK_HOURS");
  return (hours != nullptr ? std::atoll(hours) : 1) * TicksPerHour;
}

class HeadlessSoak : public testing::TestWithParam<SoakCase> {};

TEST_P(HeadlessSoak, InvariantsHoldAfterEveryTick) {
  const SoakCase& c = GetParam();
  HeadlessStripFixture strip(c.screen);
  // Starts just before a year's end, so the day, month and year roll over on the way.
  strip.toolkit.Clock().Set({2026, 12, 31, 23, 30, 0});
  strip.Start();
  toolkit::DrawnForm& window = strip.Window();
  const double tppY = c.screen.twipsPerPixelY;
  const double hiddenOffset = window.Height() - 3 * tppY;
  const int left = window.LeftPx();
  CursorPath path(c.randomStart, left, left + window.WidthPx() - 1, window.HeightPx() - 1);

  const std::int64_t ticks = SoakTicks();
  std::int64_t hides = 0, shows = 0;
  for (std::int64_t tick = 1; tick <= ticks; ++tick) {
    const toolkit::POINT cursor = path.Next();
    strip.toolkit.Driver().SetPointer(cursor.x, cursor.y);
    strip.Tick();
    const StripState& s = strip.State();
    // Only the failing tick is reported, with what led to it.
    const auto where = [&] {
      return "tick " + std::to_string(tick) + ", cursor (" + std::to_string(cursor.x) + ", " +
             std::to_string(cursor.y) + ")";
    };
    if (strip.toolkit.ExitStatus().has_value()) FAIL() << "the program ended at " << where();
    if (s.SlideOffset < 0 || s.SlideOffset > hiddenOffset + 0.5) {
      FAIL() << "SlideOffset " << s.SlideOffset << " at " << where();
    }
    if (s.HideDelay < 0 || s.HideDelay > 10)
      FAIL() << "HideDelay " << s.HideDelay << " at " << where();
    if (s.TopMostCountdown < 1 || s.TopMostCountdown > 67) {
      FAIL() << "TopMostCountdown " << s.TopMostCountdown << " at " << where();
    }
    const auto calls = static_cast<std::int64_t>(strip.toolkit.SetWindowPosCalls().size());
    if (calls != 1 + (tick - 1) / 67) FAIL() << calls << " SetWindowPos calls at " << where();
    // Nobody else moves the window, so it always stands where the offset puts it.
    const int expectedTop = static_cast<int>(std::nearbyint((s.HomeTop - s.SlideOffset) / tppY));
    if (window.TopPx() != expectedTop) FAIL() << "top " << window.TopPx() << " at " << where();

    if (path.SegmentEnds() && path.SegmentTicks() >= SettleTicks) {
      if (path.Segment() == CursorPath::Kind::Away) {
        // The last step lands on the whole twip nearest the hidden offset.
        if (std::fabs(s.SlideOffset - hiddenOffset) > 0.5) FAIL() << "not hidden at " << where();
        ++hides;
      } else if (path.Segment() == CursorPath::Kind::Over) {
        if (s.SlideOffset != 0) FAIL() << "not shown at " << where();
        ++shows;
      }
    }
  }
  // The path really took the strip up and down many times.
  EXPECT_GT(hides, ticks / TicksPerHour * 10);
  EXPECT_GT(shows, ticks / TicksPerHour * 10);
  std::printf("%lld ticks, %lld settled hides, %lld settled shows\n", static_cast<long long>(ticks),
              static_cast<long long>(hides), static_cast<long long>(shows));
  if (ticks % (24 * TicksPerHour) == 0) {
    EXPECT_EQ(strip.Caption("DateLabel"), "01 Jan 2027");
    EXPECT_EQ(strip.Caption("TimeLabel"), "23:30:00");
  }
}

// The design screen, a wide one at a fractional scale, a small one, and a 200% one.
INSTANTIATE_TEST_SUITE_P(
    Screens, HeadlessSoak,
    testing::Values(SoakCase{"Design1024", {1024, 768, 15, 15}, 1},
                    SoakCase{"Wide3840Fractional", {3840, 2160, 12.5f, 12.5f}, 2},
                    SoakCase{"Small640", {640, 480, 15, 15}, 3},
                    SoakCase{"Double2560", {2560, 1600, 7.5f, 7.5f}, 4}),
    [](const testing::TestParamInfo<SoakCase>& param) { return std::string(param.param.name); });

}  // namespace
