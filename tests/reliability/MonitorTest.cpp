// The strip on a server with RandR monitors: a primary that does not start at the root's
// origin and another monitor left of it. Everything is measured from the primary monitor.
#include <string>
#include <vector>

#include "XStripGeometry.h"
#include "desktop/DesktopSession.h"

namespace reliability {
namespace {

using desktop::Box;
using desktop::DesktopSession;
using desktop::Seconds;
using desktop::WaitUntil;

constexpr Seconds SlideTimeout{3};

// Root 2048 x 768: "left" at 0..1023 and the primary "main" at 1024..2047, both 96 dpi.
TEST(Monitors, StripLivesOnThePrimaryAndThePointerElsewhereIsAway) {
  DesktopSession desktop({.width = 2048, .height = 768});
  const std::vector<std::vector<std::string>> monitors{
      {"xrandr", "--setmonitor", "left", "1024/271x768/203+0+0", "none"},
      {"xrandr", "--setmonitor", "*main", "1024/271x768/203+1024+0", "none"}};
  for (const auto& command : monitors) {
    ASSERT_EQ(desktop.RunToEnd(command, Seconds(10)), 0) << desktop.OutputOf("xrandr");
  }
  // On the left monitor, well inside the strip's columns if they were counted from the root.
  desktop.MovePointer(1024 / 2, 10);
  const auto program = desktop.Launch(PEEKSTRIP_BINARY);
  const std::optional<Window> strip = desktop.WaitForOverrideWindow("peekstrip", Seconds(15));
  ASSERT_TRUE(strip) << desktop.OutputOf(PEEKSTRIP_BINARY);

  // A third of the primary monitor's width at its top centre: 343 + 338 + 343 = 1024.
  const StripGeometry expected = ExpectedGeometry(1024, 96);
  ASSERT_EQ(expected.left, 343);
  ASSERT_EQ(expected.width, 338);
  ASSERT_EQ(expected.hiddenTop, -44);
  const int left = 1024 + expected.left;
  const auto topIs = [&](int top) {
    return WaitUntil([&] { return desktop.Geometry(*strip).y == top; }, SlideTimeout).has_value();
  };
  EXPECT_TRUE(topIs(expected.hiddenTop)) << desktop.Geometry(*strip);
  EXPECT_EQ(desktop.Geometry(*strip), (Box{left, expected.hiddenTop, 338, expected.height}));

  // Row 0 of the sliver on the primary brings it back; the left monitor's row 0 does not.
  desktop.MovePointer(left + 10, 0);
  EXPECT_TRUE(topIs(0)) << desktop.Geometry(*strip);
  desktop.MovePointer(expected.left + 10, 0);
  EXPECT_TRUE(topIs(expected.hiddenTop)) << desktop.Geometry(*strip);
  EXPECT_TRUE(desktop::HoldsFor([&] { return desktop.Geometry(*strip).y == expected.hiddenTop; },
                                Seconds(0.5)));
}

}  // namespace
}  // namespace reliability
