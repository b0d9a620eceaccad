// The real program on weston, which offers no layer shell: with its Xwayland the strip is an X
// client of it, and without one the program says in one line what is missing.
// First: it includes GoogleTest before Xlib.
#include "WestonSession.h"

#include <unistd.h>

#include "desktop/XWindows.h"

namespace wayland {
namespace {

using desktop::HoldsFor;
using desktop::WaitUntil;

// The strip on the 1024 x 768 output at 96 dpi: 338 x 47 pixels at (343, 0), hidden at -44.
constexpr int Left = 343;
constexpr int Width = 338;
constexpr int Height = 47;
constexpr int HiddenTop = -44;

// An X display number no server has taken.
std::string AbsentXDisplay() {
  int number = 990;
  const auto taken = [](int n) {
    return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
           std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock");
  };
  while (taken(number)) ++number;
  return ":" + std::to_string(number);
}

struct NoXCase {
  const char* name;
  std::string display;  // DISPLAY; empty for one that is not set
  std::string message;  // the whole of what the program prints
};

void PrintTo(const NoXCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string Absent = AbsentXDisplay();
const std::string NoLayerShell = "the Wayland compositor \"wayland-weston\" offers no layer shell";

class WestonWithoutX : public testing::TestWithParam<NoXCase> {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = WestonMissing()) GTEST_SKIP() << *missing;
  }
};

TEST_P(WestonWithoutX, TheProgramNamesWhatIsMissingInOneLine) {
  WestonSession weston;
  const std::unique_ptr<ChildProcess> program =
      weston.Launch({PEEKSTRIP_BINARY}, {{"DISPLAY", GetParam().display}});
  const std::optional<int> status = program->WaitForExit(std::chrono::milliseconds(10000));
  ASSERT_TRUE(status) << "still running; output:\n" << weston.OutputOf(PEEKSTRIP_BINARY);
  EXPECT_EQ(desktop::ExitCode(*status), 1);
  EXPECT_EQ(weston.OutputOf(PEEKSTRIP_BINARY), "peekstrip: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WestonWithoutX,
    testing::Values(NoXCase{"DisplayNotSet", "",
                            NoLayerShell +
                                ", and DISPLAY is not set for its Xwayland; start the compositor "
                                "with Xwayland, or use one that offers the layer shell"},
                    NoXCase{"NoServerAtDisplay", Absent,
                            NoLayerShell + ", and cannot open display \"" + Absent +
                                "\": no X server answered there, or it refused the connection"}),
    [](const testing::TestParamInfo<NoXCase>& param) { return std::string(param.param.name); });

// Headless weston has no pointer: the strip's read fails and gives (0, 0), away from it.
TEST(StripOnWeston, StartsHiddenAtTheTopCentreThroughXwayland) {
  if (const std::optional<std::string> missing = WestonMissing()) GTEST_SKIP() << *missing;
  WestonSession weston({.xwayland = true});
  Display* display = weston.X();
  const std::unique_ptr<ChildProcess> program = weston.Launch({PEEKSTRIP_BINARY});
  std::optional<Window> strip;
  WaitUntil(
      [&] {
        strip = desktop::FindOverrideWindow(display, "peekstrip");
        return strip || program->WaitForExit(std::chrono::milliseconds(0));
      },
      Seconds(15));
  ASSERT_TRUE(strip) << "no strip window; program output:\n" << weston.OutputOf(PEEKSTRIP_BINARY);
  const auto top = [&] { return desktop::WindowBox(display, *strip).y; };
  const std::optional<Seconds> hidden = WaitUntil([&] { return top() == HiddenTop; }, Seconds(4));
  ASSERT_TRUE(hidden) << "top stopped at " << top();
  EXPECT_LE(hidden->count(), 1.5);
  EXPECT_TRUE(HoldsFor([&] { return top() == HiddenTop; }, Seconds(0.5)));
  const desktop::Box box = desktop::WindowBox(display, *strip);
  EXPECT_EQ(box.x, Left);
  EXPECT_EQ(box.width, Width);
  EXPECT_EQ(box.height, Height);
}

}  // namespace
}  // namespace wayland
