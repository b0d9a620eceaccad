#include "DesktopStripFixture.h"

namespace desktop {
namespace {

using StripPlacementTest = StripTest;

TEST_P(StripPlacementTest, AppearsAtTopCentreInTheBackColourAndStaysWhileTheCursorIsOver) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));

  EXPECT_EQ(session_->Geometry(strip_), (Box{Env().left, 0, Env().width, Env().height}));
  const Point blank = OnStrip(Env().blank);
  // The first paint follows the window's first exposure.
  EXPECT_TRUE(WaitUntil(
      [&] {
        return session_->PixelAt(blank.x, blank.y) == Rgb{255, 224, 192};
      },
      Seconds(1)))
      << "the strip shows " << session_->PixelAt(blank.x, blank.y);
  EXPECT_TRUE(HoldsFor([&] { return Top() == 0; }, Seconds(0.6)));
}

INSTANTIATE_TEST_SUITE_P(Environments, StripPlacementTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);

// On a 768-pixel screen the strip is 253 pixels wide and its left edge falls on a half pixel,
// 257.5, which rounds to the even 258.
INSTANTIATE_TEST_SUITE_P(HalfPixelCentre, StripPlacementTest,
                         testing::Values(StripEnvironment{
                             "Bare768At96", {768, 576, 0, nullptr}, 258, 253, 35, -32, {150, 22}}),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
