// The X11 driver's pointer under a resting strip: a reading taken while raw motion is heard
// stands, without asking the server, until the server reports that the pointer moved.
#include "DesktopSession.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "XPointer.h"
#include "XWindows.h"
#include "platform/x11/X11Driver.h"
#include "unit/platform/NoDriverEvents.h"

namespace desktop {
namespace {

// Counts what the driver delivers; the test only needs to know that something came.
class Arrivals final : public NoDriverEvents {
 public:
  long count = 0;
  void EventArrived() override { ++count; }
};

// A device moves the pointer (XTest: raw motion), or another client warps it (none), on screen
// 0 or onto screen 1.
enum class Move { Device, Warp, WarpToScreen1 };

struct PointerCase {
  const char* name;
  bool resting;  // raw motion selected before the first reading
  toolkit::POINT from;
  toolkit::POINT to;
  Move move;
  bool readsTheMove;          // the first reading after the move finds the pointer where it went
  bool secondScreen = false;  // the server has an X screen 1 beside screen 0
};

inline void PrintTo(const PointerCase& c, std::ostream* out) {
  *out << c.name;
}

// The driver's one window covers columns 100 to 399 and rows 0 to 39.
constexpr toolkit::PixelRect WindowPlace{100, 0, 300, 40};

class X11Pointer : public testing::TestWithParam<PointerCase> {
 protected:
  void SetUp() override {
    session_ =
        std::make_unique<DesktopSession>(SessionOptions{.secondScreen = GetParam().secondScreen});
    setenv("DISPLAY", session_->DisplayName().c_str(), 1);
    setenv("FONTCONFIG_FILE", session_->FontConfig().c_str(), 1);
    driver_ = std::make_unique<x11::X11Driver>(toolkit::AppInfo{"x11_pointer_test", 1, 0, 0});
    driver_->NewWindow({"pointer test", WindowPlace});
    driver_->Show();
    Settle();
  }
  void TearDown() override {
    if (driver_ != nullptr) driver_->DeleteWindow();
    driver_.reset();
  }

  void MoveTo(Move move, toolkit::POINT to) {
    if (move == Move::Device) {
      FakeMotion(session_->Dpy(), to.x, to.y);
    } else if (move == Move::WarpToScreen1) {
      session_->MovePointerToScreen(1, to.x, to.y);
    } else {
      XWarpPointer(session_->Dpy(), None, DefaultRootWindow(session_->Dpy()), 0, 0, 0, 0, to.x,
                   to.y);
    }
    Settle();
  }

  // The driver's requests reach the server and what it sent back is dispatched, until nothing
  // more comes for a while.
  void Settle() {
    XSync(session_->Dpy(), False);
    for (int quiet = 0; quiet < 3;) {
      const long before = arrivals_.count;
      driver_->Wait(driver_->Now() + std::chrono::milliseconds(40), arrivals_);
      driver_->Dispatch(arrivals_);
      quiet = arrivals_.count == before ? quiet + 1 : 0;
    }
  }

  std::unique_ptr<DesktopSession> session_;
  std::unique_ptr<x11::X11Driver> driver_;
  Arrivals arrivals_;
};

// A reading as the failure messages show it.
std::string Text(const std::optional<toolkit::POINT>& point) {
  if (!point) return "none";
  return "(" + std::to_string(point->x) + ", " + std::to_string(point->y) + ")";
}

TEST_P(X11Pointer, ARestingReadingStandsUntilTheServerReportsAMove) {
  const PointerCase& c = GetParam();
  MoveTo(Move::Warp, c.from);
  if (c.resting) driver_->WakeOnMotion(true);
  // The first reading asks the server, the selection of raw motion already in force there.
  EXPECT_EQ(Text(driver_->ReadPointer()), Text(c.from));
  Settle();
  EXPECT_EQ(Text(driver_->ReadPointer()), Text(c.from));

  MoveTo(c.move, c.to);
  std::optional<toolkit::POINT> moved = c.to;
  if (c.move == Move::WarpToScreen1) {
    // Not on the driver's screen: no place there.
    moved.reset();
  } else {
    const PointerReport server = QueryPointer(session_->Dpy());
    ASSERT_EQ(server.x, c.to.x);
    ASSERT_EQ(server.y, c.to.y);
  }
  // A reading that still finds the pointer where it was is one the server was not asked for.
  EXPECT_EQ(Text(driver_->ReadPointer()), Text(c.readsTheMove ? moved : c.from));
  EXPECT_EQ(Text(driver_->ReadPointer()), Text(c.readsTheMove ? moved : c.from));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, X11Pointer,
    testing::Values(
        // Not resting, every reading asks: even a warp that nothing reports is found.
        PointerCase{
            "WarpOffTheWindowWhileTicking", false, {600, 400}, {700, 500}, Move::Warp, true},
        // Nothing reports a warp between two points off the window: the only move a resting
        // reading misses, and it changes nothing on screen.
        PointerCase{"WarpOffTheWindowAtRest", true, {600, 400}, {700, 500}, Move::Warp, false},
        PointerCase{
            "DeviceMotionOffTheWindowAtRest", true, {600, 400}, {650, 450}, Move::Device, true},
        PointerCase{
            "DeviceMotionOntoTheWindowAtRest", true, {600, 400}, {200, 1}, Move::Device, true},
        PointerCase{"WarpOntoTheWindowAtRest", true, {600, 400}, {200, 1}, Move::Warp, true},
        PointerCase{"WarpWithinTheWindowAtRest", true, {150, 20}, {300, 30}, Move::Warp, true},
        PointerCase{"WarpOffOfTheWindowAtRest", true, {150, 20}, {700, 500}, Move::Warp, true},
        // A warp onto another X screen reports nothing to this one's windows.
        PointerCase{"WarpFromTheWindowToAnotherScreenAtRest",
                    true,
                    {150, 20},
                    {150, 20},
                    Move::WarpToScreen1,
                    true,
                    true}),
    [](const testing::TestParamInfo<PointerCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace desktop
