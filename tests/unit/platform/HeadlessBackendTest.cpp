/*
 * Drives the headless backend past its limits: impossible window sizes, line coordinates too
 * large, and more trace entries than it keeps. A refusal surfaces as a ToolkitError when the form
 * or window is used directly, but as a message and an exit status when it happens inside the
 * started program.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "HeadlessStripFixture.h"
#include "toolkit/kit/Error.h"

namespace {

// Screens no real monitor has: the headless backend refuses the windows they would make with a
// toolkit failure, as a real backend refuses a window the server cannot hold.
TEST(HeadlessBackend, RefusesAWindowItCannotHoldWhenBuildingIt) {
  // A negative scale turns the width negative; at 1e-6 twips per pixel a single twip is a million
  // pixels, so the height becomes enormous.
  const headless::ScreenSetup screens[] = {
      {.widthPixels = -1, .heightPixels = -1, .twipsPerPixelX = -15, .twipsPerPixelY = 5},
      {.widthPixels = -1, .heightPixels = 640, .twipsPerPixelX = 12, .twipsPerPixelY = 1e-6f},
  };
  for (const headless::ScreenSetup& screen : screens) {
    HeadlessPlatform toolkit(screen);
    try {
      MainForm mainForm(toolkit);
      ADD_FAILURE() << "a window was built at " << screen.twipsPerPixelX << " x "
                    << screen.twipsPerPixelY << " twips per pixel";
    } catch (const toolkit::ToolkitError& error) {
      EXPECT_EQ(error.Kind(), toolkit::ErrorKind::ToolkitFailure);
      // Finding the phrase at position 0 means the message begins with it.
      EXPECT_EQ(std::string(error.what()).find("window size"), 0u) << error.what();
    }
  }
}

TEST(HeadlessBackend, RefusingANegativeWidthAtStartUpEndsTheProgramWithItsMessage) {
  HeadlessStripFixture strip({.widthPixels = INT_MIN, .heightPixels = -1, .twipsPerPixelX = 5});
  // Capturing has to begin before Start, which writes the message.
  testing::internal::CaptureStderr();
  strip.Start();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(strip.toolkit.ExitStatus(), std::optional<int>(1));
  EXPECT_EQ(err.rfind("peekstrip: MainForm_Load: toolkit failure (window size -", 0), 0u) << err;
  EXPECT_EQ(strip.Window().WidthPx(), 1122);  // the design width at 5 twips per pixel, kept
}

// -40000 lies below -32768, the least a signed 16-bit coordinate holds; the refused line is not
// counted as drawn.
TEST(HeadlessBackend, RefusesLinesBeyondSixteenBitCoordinates) {
  HeadlessStripFixture strip;
  EXPECT_THROW(strip.Window().Line(-40000, 0, 10, 0, 0), toolkit::ToolkitError);
  EXPECT_EQ(strip.Window().LinesDrawn(), 0);
}

TEST(HeadlessBackend, KeepsOnlyTheLatestTraceEntries) {
  HeadlessStripFixture strip;
  strip.Start();
  strip.Tick(5000);
  EXPECT_EQ(strip.toolkit.Trace().size(), HeadlessPlatform::TraceLength);
  EXPECT_EQ(strip.toolkit.Trace().back(), "ClockTimer_Timer");
}

}  // namespace
