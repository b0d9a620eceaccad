// The strip on a real server at scales where a pixel is not a whole number of twips, and while
// the monitors and the resolution change under it: hover on the pixels the window covers, and
// a new fit with the start-up figures of the new monitor within a few ticks.
#include <cstdio>
#include <string>
#include <vector>

#include "XStripGeometry.h"
#include "desktop/DesktopSession.h"

namespace reliability {
namespace {

using desktop::Box;
using desktop::DesktopSession;
using desktop::HoldsFor;
using desktop::Seconds;
using desktop::WaitUntil;

constexpr Seconds WindowTimeout{15};
constexpr Seconds SlideTimeout{3};
// The settle time of 100 ms and a tick, with room for a loaded machine.
constexpr Seconds RefitTimeout{1};

struct ScaleCase {
  const char* name;
  int width;
  double dpi;
};

class ScaleHover : public testing::TestWithParam<ScaleCase> {};

// Before hover went by whole pixels, each of these got an edge wrong: at 125 dpi column 681,
// just right of the strip, counted as over; at 110.6 and 172.8 dpi on 1024 pixels and at 134.4
// on 800 the first column, the last column or the sliver's last row.
TEST_P(ScaleHover, EdgeColumnsAndSliverRowsFollowThePixelsTheWindowCovers) {
  const ScaleCase& c = GetParam();
  DesktopSession desktop({.width = c.width, .height = 768, .dpi = c.dpi});
  desktop.MovePointer(5, 763);
  const auto program = desktop.Launch(PEEKSTRIP_BINARY);
  const std::optional<Window> strip = desktop.WaitForOverrideWindow("peekstrip", WindowTimeout);
  ASSERT_TRUE(strip) << desktop.OutputOf(PEEKSTRIP_BINARY);
  const StripGeometry expected = ExpectedGeometry(c.width, c.dpi);
  const auto top = [&] { return desktop.Geometry(*strip).y; };
  const auto topReaches = [&](int value) {
    return WaitUntil([&] { return top() == value; }, SlideTimeout).has_value();
  };
  const auto topHolds = [&](int value) {
    return HoldsFor([&] { return top() == value; }, Seconds(0.6));
  };
  ASSERT_TRUE(topReaches(expected.hiddenTop)) << desktop.Geometry(*strip);
  ASSERT_EQ(desktop.Geometry(*strip),
            (Box{expected.left, expected.hiddenTop, expected.width, expected.height}));
  ASSERT_EQ(expected.LastOverRowHidden(), 1);
  const int middle = expected.left + expected.width / 2;

  // Of the sliver's three rows the last is away, the one above it over.
  desktop.MovePointer(middle, 2);
  EXPECT_TRUE(topHolds(expected.hiddenTop)) << "row 2 brought the strip back";
  // Left of the sliver is away, its first column over.
  desktop.MovePointer(expected.left - 1, 1);
  EXPECT_TRUE(topHolds(expected.hiddenTop)) << "column " << expected.left - 1 << " is over";
  desktop.MovePointer(expected.left, 1);
  ASSERT_TRUE(topReaches(0)) << "column " << expected.left << " is away";

  // The shown strip's last column is over (it stays), the one right of it away (it hides).
  desktop.MovePointer(expected.LastOverColumn(), 0);
  EXPECT_TRUE(topHolds(0)) << "column " << expected.LastOverColumn() << " is away";
  desktop.MovePointer(expected.LastOverColumn() + 1, 0);
  EXPECT_TRUE(topReaches(expected.hiddenTop))
      << "column " << expected.LastOverColumn() + 1 << " is over";
  EXPECT_EQ(desktop.OutputOf(PEEKSTRIP_BINARY), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleHover,
                         testing::Values(ScaleCase{"Dpi125On1024", 1024, 125},
                                         ScaleCase{"Dpi110_6On1024", 1024, 110.6},
                                         ScaleCase{"Dpi172_8On1024", 1024, 172.8},
                                         ScaleCase{"Dpi134_4On800", 800, 134.4}),
                         [](const testing::TestParamInfo<ScaleCase>& param) {
                           return std::string(param.param.name);
                         });

// The strip's window on the root, for a monitor at `monitorX` and the figures of a fresh start.
Box Placed(int monitorX, const StripGeometry& expected, int top) {
  return {monitorX + expected.left, top, expected.width, expected.height};
}

// How long until the strip stands at `box`, waiting at most RefitTimeout.
std::optional<Seconds> TimeUntil(DesktopSession& desktop, Window strip, const Box& box) {
  return WaitUntil([&] { return desktop.Geometry(strip) == box; }, RefitTimeout);
}

// Root 2048 x 768: "left" at 0..1023 and the primary "main" at 1024..2047. A new primary
// monitor of another size comes, the strip hidden; it goes, the strip shown.
TEST(DisplayChange, StripFollowsANewPrimaryMonitorAndItsRemoval) {
  DesktopSession desktop({.width = 2048, .height = 768});
  const auto xrandr = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xrandr");
    return desktop.RunToEnd(arguments, Seconds(10));
  };
  ASSERT_EQ(xrandr({"--setmonitor", "left", "1024/271x768/203+0+0", "none"}), 0);
  ASSERT_EQ(xrandr({"--setmonitor", "*main", "1024/271x768/203+1024+0", "none"}), 0);
  desktop.MovePointer(5, 763);
  const auto program = desktop.Launch(PEEKSTRIP_BINARY);
  const std::optional<Window> strip = desktop.WaitForOverrideWindow("peekstrip", WindowTimeout);
  ASSERT_TRUE(strip) << desktop.OutputOf(PEEKSTRIP_BINARY);
  const StripGeometry on1024 = ExpectedGeometry(1024, 96);
  const StripGeometry on1366 = ExpectedGeometry(1366, 96);
  ASSERT_TRUE(WaitUntil([&] { return desktop.Geometry(*strip) == Placed(1024, on1024, -44); },
                        SlideTimeout))
      << desktop.Geometry(*strip);

  // A wider primary at the root's origin: hidden there at once, with its own hidden top.
  ASSERT_EQ(xrandr({"--setmonitor", "*side", "1366/361x768/203+0+0", "none"}), 0);
  const std::optional<Seconds> moved =
      TimeUntil(desktop, *strip, Placed(0, on1366, on1366.hiddenTop));
  ASSERT_TRUE(moved) << desktop.Geometry(*strip);
  std::printf("re-fitted to the new primary %.0f ms after xrandr ended\n", moved->count() * 1000);
  EXPECT_TRUE(
      HoldsFor([&] { return desktop.Geometry(*strip).y == on1366.hiddenTop; }, Seconds(0.4)));
  // Its sliver, in the new monitor's columns, brings it back.
  desktop.MovePointer(on1366.left, 0);
  ASSERT_TRUE(WaitUntil([&] { return desktop.Geometry(*strip).y == 0; }, SlideTimeout));

  // The new primary goes: the first monitor left, "left", takes the strip, shown, since the
  // pointer is over it there too.
  ASSERT_EQ(xrandr({"--delmonitor", "side"}), 0);
  const std::optional<Seconds> back = TimeUntil(desktop, *strip, Placed(0, on1024, 0));
  ASSERT_TRUE(back) << desktop.Geometry(*strip);
  EXPECT_TRUE(
      HoldsFor([&] { return desktop.Geometry(*strip) == Placed(0, on1024, 0); }, Seconds(0.6)));
  EXPECT_EQ(desktop.OutputOf(PEEKSTRIP_BINARY), "");
}

// A settings daemon writes Xft.dpi: 96 -> 144 -> 120, the strip hidden all along, then shown.
TEST(DisplayChange, StripFollowsTheResolution) {
  DesktopSession desktop({.width = 1024, .height = 768});
  desktop.MovePointer(5, 763);
  const auto program = desktop.Launch(PEEKSTRIP_BINARY);
  const std::optional<Window> strip = desktop.WaitForOverrideWindow("peekstrip", WindowTimeout);
  ASSERT_TRUE(strip) << desktop.OutputOf(PEEKSTRIP_BINARY);
  const StripGeometry at96 = ExpectedGeometry(1024, 96);
  ASSERT_TRUE(
      WaitUntil([&] { return desktop.Geometry(*strip) == Placed(0, at96, -44); }, SlideTimeout));
  for (const double dpi : {144.0, 120.0}) {
    SCOPED_TRACE(dpi);
    desktop.SetXftDpi(dpi);
    const StripGeometry expected = ExpectedGeometry(1024, dpi);
    const std::optional<Seconds> refit =
        TimeUntil(desktop, *strip, Placed(0, expected, expected.hiddenTop));
    ASSERT_TRUE(refit) << desktop.Geometry(*strip);
    // Nearly the same pixels at every scale, so what matters is that they stay: offsets kept in
    // the old twips would put the hidden strip at -66 at 144 dpi, off the screen.
    EXPECT_TRUE(HoldsFor(
        [&] { return desktop.Geometry(*strip) == Placed(0, expected, expected.hiddenTop); },
        Seconds(0.5)))
        << desktop.Geometry(*strip);
  }
  const StripGeometry at120 = ExpectedGeometry(1024, 120);
  desktop.MovePointer(at120.left, 1);
  EXPECT_TRUE(
      WaitUntil([&] { return desktop.Geometry(*strip) == Placed(0, at120, 0); }, SlideTimeout));
  EXPECT_EQ(desktop.OutputOf(PEEKSTRIP_BINARY), "");
}

}  // namespace
}  // namespace reliability
