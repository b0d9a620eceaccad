// The pointer on another X screen of the same server: the strip cannot read it there, takes it
// as the top-left corner, which is away from the strip, and hides.
#include "XStripGeometry.h"
#include "desktop/DesktopSession.h"

namespace reliability {
namespace {

using desktop::DesktopSession;
using desktop::Seconds;
using desktop::WaitUntil;

TEST(SecondScreen, APointerThereCountsAsTheTopLeftCorner) {
  DesktopSession desktop({.secondScreen = true});
  const StripGeometry expected = ExpectedGeometry(1024, 96);
  const int over = expected.left + expected.width / 2;
  desktop.MovePointer(over, 10);
  const auto program = desktop.Launch(PEEKSTRIP_BINARY);
  const std::optional<Window> strip = desktop.WaitForOverrideWindow("peekstrip", Seconds(15));
  ASSERT_TRUE(strip) << desktop.OutputOf(PEEKSTRIP_BINARY);
  const auto top = [&] { return desktop.Geometry(*strip).y; };
  EXPECT_TRUE(desktop::HoldsFor([&] { return top() == 0; }, Seconds(0.5)));

  // The same point, on screen 1: if it were read as a point of screen 0 the strip would stay.
  desktop.MovePointerToScreen(1, over, 10);
  EXPECT_TRUE(WaitUntil([&] { return top() == expected.hiddenTop; }, Seconds(3))) << top();

  desktop.MovePointerToScreen(0, over, 0);
  EXPECT_TRUE(WaitUntil([&] { return top() == 0; }, Seconds(3))) << top();
  EXPECT_EQ(desktop.OutputOf(PEEKSTRIP_BINARY), "");
}

}  // namespace
}  // namespace reliability
