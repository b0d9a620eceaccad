#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessStripFixture.h"

namespace {

// At 1024 pixels and 15 twips per pixel the strip is 5070 x 705 twips (338 x 47 px) at left
// 5145 twips (343 px): each step is 705 / 25 = 28.2 -> 28 twips, and hidden is 705 - 45 = 660.
constexpr int Away[2] = {10, 600};
constexpr int Over[2] = {500, 10};

class SlideController : public testing::Test {
 protected:
  void SetUp() override { strip.Start(); }
  void CursorAt(const int (&p)[2]) { strip.toolkit.Driver().SetPointer(p[0], p[1]); }
  int TopPx() { return strip.Window().TopPx(); }
  // A tick of 30 ms, returning the offset it left.
  int TickOffset() {
    strip.Tick();
    return strip.State().SlideOffset;
  }
  void HideFully() {
    CursorAt(Away);
    strip.Tick(40);
    ASSERT_EQ(strip.State().SlideOffset, 660);
  }

  HeadlessStripFixture strip;
};

TEST_F(SlideController, HidesAfterTheWaitAndShowsAgainAsInTheWorkedExample) {
  CursorAt(Over);
  strip.Tick();
  ASSERT_TRUE(strip.State().MouseOver);
  ASSERT_EQ(TopPx(), 0);

  // Leaving the fully shown strip: ten ticks without movement, counting the one it left in.
  CursorAt(Away);
  for (int tick = 1; tick <= 10; ++tick) {
    EXPECT_EQ(TickOffset(), 0) << "waiting tick " << tick;
  }
  EXPECT_EQ(strip.State().HideDelay, 0);
  // Then 23 steps of 28 twips and a last one of 16.
  std::vector<int> offsets;
  for (int tick = 0; tick < 24; ++tick) offsets.push_back(TickOffset());
  std::vector<int> expected;
  for (int step = 1; step <= 23; ++step) expected.push_back(28 * step);
  expected.push_back(660);
  EXPECT_EQ(offsets, expected);
  EXPECT_EQ(TopPx(), -44);  // -660 twips: only the strip's last 3 rows stay on screen
  EXPECT_EQ(TickOffset(), 660);
  EXPECT_EQ(TopPx(), -44);

  // Touching the sliver brings it back in 24 ticks: 660, 632, ..., 16, 0.
  strip.toolkit.Driver().SetPointer(500, 0);
  offsets.clear();
  for (int tick = 0; tick < 24; ++tick) offsets.push_back(TickOffset());
  expected.clear();
  for (int step = 1; step <= 23; ++step) expected.push_back(660 - 28 * step);
  expected.push_back(0);
  EXPECT_EQ(offsets, expected);
  EXPECT_EQ(TopPx(), 0);
  EXPECT_EQ(TickOffset(), 0);
}

TEST_F(SlideController, FirstTickWithTheCursorAwayMovesAtOnce) {
  CursorAt(Away);
  EXPECT_EQ(TickOffset(), 28);
  EXPECT_EQ(TopPx(), -2);  // -28 twips is -1.87 px, shown as -2
}

TEST_F(SlideController, FirstTickWithTheCursorOverStaysDown) {
  CursorAt(Over);
  strip.Tick(20);
  EXPECT_EQ(strip.State().SlideOffset, 0);
  EXPECT_EQ(TopPx(), 0);
}

TEST_F(SlideController, ComingBackWithinTheWaitKeepsItDownAndLeavingAgainReArmsTheWait) {
  CursorAt(Over);
  strip.Tick();
  CursorAt(Away);
  strip.Tick(4);
  EXPECT_EQ(strip.State().HideDelay, 6);
  // Back over: the rest of the wait still runs down, and those ticks do not write the top, so a
  // move by someone else stands until the wait is over.
  CursorAt(Over);
  strip.Window().SetTop(-150);
  strip.Tick(6);
  EXPECT_EQ(strip.State().HideDelay, 0);
  EXPECT_EQ(TopPx(), -10);
  strip.Tick();
  EXPECT_EQ(TopPx(), 0);
  // Leaving again re-arms the whole wait.
  CursorAt(Away);
  strip.Tick(9);
  EXPECT_EQ(strip.State().SlideOffset, 0);
  EXPECT_EQ(TickOffset(), 0);  // the tenth tick of the wait
  EXPECT_EQ(TickOffset(), 28);
}

TEST_F(SlideController, LeavingWhileItComesDownTurnsWithoutWaiting) {
  HideFully();
  strip.toolkit.Driver().SetPointer(500, 0);
  EXPECT_EQ(TickOffset(), 632);
  EXPECT_EQ(TickOffset(), 604);
  CursorAt(Away);
  EXPECT_EQ(TickOffset(), 632);
  EXPECT_EQ(strip.State().HideDelay, 0);
}

TEST_F(SlideController, EnteringWhileItGoesUpTurnsInTheSameTick) {
  CursorAt(Away);
  strip.Tick(3);
  ASSERT_EQ(strip.State().SlideOffset, 84);
  // The strip's top is now at -84 twips (-6 px): row 0 is inside it.
  strip.toolkit.Driver().SetPointer(500, 0);
  EXPECT_EQ(TickOffset(), 56);
}

TEST_F(SlideController, WritesTheTopEveryTickPastTheWaitSoOtherMovesAreUndone) {
  HideFully();
  strip.Window().SetTop(300);
  strip.Tick();
  EXPECT_EQ(TopPx(), -44);
}

struct HoverCase {
  bool hidden;
  int x, y;
  bool over;
  friend void PrintTo(const HoverCase& c, std::ostream* out) {
    *out << (c.hidden ? "hidden" : "shown") << " (" << c.x << ", " << c.y << ")";
  }
};

class Hover : public SlideController, public testing::WithParamInterface<HoverCase> {};

TEST_P(Hover, BoundsIncludeTheFirstRowAndColumnAndExcludeTheLastRow) {
  const HoverCase c = GetParam();
  if (c.hidden) {
    HideFully();
  } else {
    CursorAt(Over);
    strip.Tick();
  }
  strip.toolkit.Driver().SetPointer(c.x, c.y);
  strip.Tick();
  EXPECT_EQ(strip.State().MouseOver, c.over);
}

// Shown (top 0): columns 343 to 680, rows 0 to 45. Hidden (top -44 px): rows 0 and 1 only,
// although rows 0 to 2 show the strip.
INSTANTIATE_TEST_SUITE_P(
    Bounds, Hover,
    testing::Values(HoverCase{false, 343, 0, true}, HoverCase{false, 342, 10, false},
                    HoverCase{false, 680, 45, true}, HoverCase{false, 681, 10, false},
                    HoverCase{false, 500, 46, false}, HoverCase{false, 500, -1, false},
                    HoverCase{true, 500, 0, true}, HoverCase{true, 500, 1, true},
                    HoverCase{true, 500, 2, false}, HoverCase{true, 343, -44, true},
                    HoverCase{true, 500, -45, false}));

TEST_F(SlideController, AssertsTopmostOnTheFirstTickAndEvery67th) {
  CursorAt(Away);  // also while waiting, hiding and hidden
  strip.Tick(135);
  const auto& calls = strip.toolkit.SetWindowPosCalls();
  ASSERT_EQ(calls.size(), 3u);
  const std::int64_t ticks[] = {1, 68, 135};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].atMs, 30 * ticks[i]);
    EXPECT_EQ(calls[i].hwnd, strip.Window().Handle());
    EXPECT_EQ(calls[i].insertAfter, toolkit::HWND_TOPMOST);
    EXPECT_EQ(calls[i].flags, 0x53u);
    EXPECT_EQ(calls[i].x | calls[i].y | calls[i].cx | calls[i].cy, 0);
  }
  EXPECT_GT(strip.toolkit.Driver().Raises(), 0);
  EXPECT_EQ(strip.State().TopMostCountdown, 67);
}

TEST_F(SlideController, FailedCursorReadActsAsTopLeftCorner) {
  CursorAt(Away);
  strip.toolkit.Driver().SetPointerReadFails(true);
  strip.Tick();
  // (0, 0) is left of the strip, so it hides.
  EXPECT_FALSE(strip.State().MouseOver);
  EXPECT_EQ(strip.State().SlideOffset, 28);
}

TEST_F(SlideController, OverflowEndsTheProgramWithItsMessage) {
  // Absurd vertical twips per pixel make each step about 1.9e9 twips; the second overflows.
  strip.toolkit.SetScreen({.twipsPerPixelY = 1e9f});
  CursorAt(Away);
  testing::internal::CaptureStderr();
  strip.Tick(5);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(strip.toolkit.ExitStatus(), std::optional<int>(1));
  EXPECT_EQ(err.rfind("peekstrip: ClockTimer_Timer: overflow (integer addition", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  // Nothing runs after the error.
  const auto ticks =
      std::count(strip.toolkit.Trace().begin(), strip.toolkit.Trace().end(), "ClockTimer_Timer");
  EXPECT_EQ(ticks, 2);
}

}  // namespace

namespace {

struct SlideFit {
  const char* name;
  int width, height;
  std::vector<int> tops;  // the window's top after each tick of the hide, in pixels
};

void PrintTo(const SlideFit& fit, std::ostream* out) {
  *out << fit.name;
}

class SlideSteps : public testing::TestWithParam<SlideFit> {};

// Each step is the height over 25, rounded: at 1920 x 1080 the strip is 1322 twips high and a
// step 52.88 twips, 53, so the top goes 0, -4, -7, -11; a step cut to 52 would go 0, -3, -7, -10.
TEST_P(SlideSteps, TheTopFollowsRoundedStepsTickByTick) {
  const SlideFit fit = GetParam();
  HeadlessStripFixture strip({.widthPixels = fit.width, .heightPixels = fit.height});
  strip.Start();
  strip.toolkit.Driver().SetPointer(fit.width / 2, 10);
  strip.Tick();
  // Leaving the fully shown strip: the last of the ten waiting ticks, then the steps up.
  strip.toolkit.Driver().SetPointer(10, fit.height - 10);
  strip.Tick(10);
  std::vector<int> tops{strip.Window().TopPx()};
  while (tops.size() < fit.tops.size()) {
    strip.Tick();
    tops.push_back(strip.Window().TopPx());
  }
  EXPECT_EQ(tops, fit.tops);
}

INSTANTIATE_TEST_SUITE_P(
    Fits, SlideSteps,
    testing::Values(
        // 88 pixels high, 85 of them hidden.
        SlideFit{"At1920", 1920, 1080, {0,   -4,  -7,  -11, -14, -18, -21, -25, -28,
                                        -32, -35, -39, -42, -46, -49, -53, -57, -60,
                                        -64, -67, -71, -74, -78, -81, -85, -85, -85}},
        // 47 pixels high, 44 hidden; 28.2-twip steps.
        SlideFit{"At1024", 1024, 768, {0,   -2,  -4,  -6,  -7,  -9,  -11, -13, -15,
                                       -17, -19, -21, -22, -24, -26, -28, -30, -32,
                                       -34, -35, -37, -39, -41, -43, -44, -44, -44}}),
    [](const testing::TestParamInfo<SlideFit>& param) { return std::string(param.param.name); });

}  // namespace
