#include <gtest/gtest.h>

#include "HeadlessStripFixture.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/PixelGeometry.h"

namespace {

struct ScreenCase {
  int screenPixels;
  double factor;  // 0.33 of the screen width over the design width of 5610 twips
  int widthPx, heightPx, leftPx;
};

class StartupFits : public testing::TestWithParam<ScreenCase> {};

TEST_P(StartupFits, ThirdOfTheScreenAtTheTopCentre) {
  const ScreenCase c = GetParam();
  HeadlessStripFixture strip({.widthPixels = c.screenPixels});
  toolkit::DrawnForm& window = strip.Window();
  ASSERT_EQ(window.WidthPx(), 374);  // the design size before start-up
  ASSERT_EQ(window.HeightPx(), 52);

  strip.Start();

  EXPECT_EQ(window.WidthPx(), c.widthPx);
  EXPECT_EQ(window.HeightPx(), c.heightPx);
  EXPECT_EQ(window.LeftPx(), c.leftPx);
  EXPECT_EQ(window.TopPx(), 0);
  EXPECT_TRUE(window.Shown());

  // Every control scales by the same factor, in pixels; the font with the width.
  struct Geometry {
    const char* name;
    double left, top, width, height;
  };
  for (const Geometry& g :
       {Geometry{"ExitButton", 308, 32, 61, 17}, Geometry{"XPos", 28, 22, 43, 15},
        Geometry{"DateLabel", 292, 4, 73, 13}, Geometry{"VersionLabel", 10, 6, 163, 17}}) {
    SCOPED_TRACE(g.name);
    toolkit::Control& control = window.ControlNamed(g.name);
    EXPECT_NEAR(control.GetProperty("Left"), g.left * c.factor, 1e-4);
    EXPECT_NEAR(control.GetProperty("Top"), g.top * c.factor, 1e-4);
    EXPECT_NEAR(control.GetProperty("Width"), g.width * c.factor, 1e-4);
    EXPECT_NEAR(control.GetProperty("Height"), g.height * c.factor, 1e-4);
    EXPECT_NEAR(control.GetProperty("FontSize"), 8 * c.factor, 1e-5);
  }
}

// 800: width 3960 twips (264 px), height 550.588 twips (36.7 -> 37 px), left 4020 twips.
// 768: width 3801.6 twips (253.44 -> 253 px), height 528.56 (35.2 -> 35 px), left
// (11520 - 3795) / 2 = 3862.5 twips, 257.5 px, to the even 258; from the width as set, not as
// applied, it would be 257.
// 1024: width 5068.8 twips (337.9 -> 338 px), height 704.75 (47 px), left (15360 - 5070) / 2.
// 1280: width 6336 twips (422.4 -> 422 px), height 880.94 (58.7 -> 59 px), left (19200 - 6330) / 2.
INSTANTIATE_TEST_SUITE_P(Screens, StartupFits,
                         testing::Values(ScreenCase{768, 0.67764705882, 253, 35, 258},
                                         ScreenCase{800, 0.70588235294, 264, 37, 268},
                                         ScreenCase{1024, 0.90352941176, 338, 47, 343},
                                         ScreenCase{1280, 1.12941176470, 422, 59, 429}));

TEST(Startup, LeavesStateAndTimerReadyForTheFirstTick) {
  HeadlessStripFixture strip;
  strip.Start();
  const StripState& state = strip.State();
  EXPECT_EQ(state.TopMostCountdown, 1);
  EXPECT_EQ(state.HideDelay, 0);
  EXPECT_EQ(state.SlideOffset, 0);
  EXPECT_EQ(state.HomeTop, 0);
  EXPECT_FALSE(state.MouseOver);
  toolkit::Timer& timer = strip.Window().TimerNamed("ClockTimer");
  EXPECT_EQ(timer.Interval(), 30);
  EXPECT_TRUE(timer.Enabled());
  // No tick runs inside Load: the timer was laid out disabled and only the event loop fires it.
  EXPECT_EQ(
      std::count(strip.toolkit.Trace().begin(), strip.toolkit.Trace().end(), "ClockTimer_Timer"),
      0);
}

TEST(Startup, ScalesPropertiesAControlHasAndSkipsTheRest) {
  HeadlessStripFixture strip({.widthPixels = 800});
  toolkit::DrawnForm& window = strip.Window();
  // A label that refuses a new width keeps it; its other properties still scale.
  window.ControlNamed("TimeLabel").RefuseProperty("Width");
  strip.Start();

  ASSERT_FALSE(strip.toolkit.ExitStatus().has_value());
  toolkit::Control& time = window.ControlNamed("TimeLabel");
  EXPECT_FLOAT_EQ(static_cast<float>(time.GetProperty("Width")), 73);
  EXPECT_NEAR(time.GetProperty("Left"), 292 * 0.70588235294, 1e-4);
  EXPECT_NEAR(time.GetProperty("Height"), 13 * 0.70588235294, 1e-4);
  // The timer has only a position, and that is scaled.
  toolkit::Control& timer = window.ControlNamed("ClockTimer");
  EXPECT_NEAR(timer.GetProperty("Left"), 238 * 0.70588235294, 1e-4);
  EXPECT_NEAR(timer.GetProperty("Top"), 12 * 0.70588235294, 1e-4);
  EXPECT_THROW(timer.GetProperty("Width"), toolkit::ToolkitError);
  // The controls after the failures were scaled as well.
  EXPECT_NEAR(window.ControlNamed("VersionLabel").GetProperty("Width"), 163 * 0.70588235294, 1e-4);
}

TEST(Startup, OnATinyStripTheButtonReachesTheBottomRing) {
  // 512 pixels at 192 dpi: height 780 x 0.2259 = 176.19 twips, 23.49 -> 23 rows. The button,
  // 64 to 98 design pixels down, ends at 22.14 -> row 21, the inner ring's row.
  HeadlessStripFixture strip({.widthPixels = 512, .twipsPerPixelX = 7.5f, .twipsPerPixelY = 7.5f});
  strip.Start();
  toolkit::DrawnForm& window = strip.Window();
  ASSERT_EQ(window.WidthPx(), 169);
  ASSERT_EQ(window.HeightPx(), 23);
  toolkit::Control& exit = window.ControlNamed("ExitButton");
  const toolkit::PixelRect button = toolkit::ControlArea(
      {static_cast<float>(exit.GetProperty("Left")), static_cast<float>(exit.GetProperty("Top")),
       static_cast<float>(exit.GetProperty("Width")),
       static_cast<float>(exit.GetProperty("Height"))});
  EXPECT_EQ(button.y, 14);
  EXPECT_EQ(button.y + button.height - 1, window.HeightPx() - 2);
}

TEST(Startup, FailureOutsideTheControlLoopEndsTheProgram) {
  // A screen too narrow for a single pixel of strip: the window collapses to width 0, and the
  // next start-up divides by it.
  HeadlessStripFixture strip({.widthPixels = 1024, .twipsPerPixelX = 1e9f});
  testing::internal::CaptureStderr();
  strip.Start();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(strip.toolkit.ExitStatus(), std::optional<int>(1));
  EXPECT_EQ(err, "peekstrip: MainForm_Load: division by zero (real division by zero)\n");
  EXPECT_FALSE(strip.Window().Shown());
}

}  // namespace
