// The Win32 driver on the system's own windows (under Wine in the test run): what of the form's
// placements reaches the window manager, and what the driver reports of a move by another.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/Win32Driver.h"
#include "platform/win32/Windows.h"

namespace {

using toolkit::PixelRect;
using toolkit::WindowId;

// Every SetWindowPos sends WM_WINDOWPOSCHANGING to the window first, even one that changes
// nothing, so the count of those is the count of placements asked of the window manager.
class PlacementRequests {
 public:
  PlacementRequests()
      : hook_(SetWindowsHookExW(WH_CALLWNDPROC, Seen, nullptr, GetCurrentThreadId())) {
    count = 0;
  }
  ~PlacementRequests() { UnhookWindowsHookEx(hook_); }
  PlacementRequests(const PlacementRequests&) = delete;
  PlacementRequests& operator=(const PlacementRequests&) = delete;

  static inline int count = 0;

 private:
  static LRESULT CALLBACK Seen(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION &&
        reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_WINDOWPOSCHANGING) {
      ++count;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK hook_;
};

// The moves the driver reports.
struct Moves final : toolkit::DriverEvents {
  struct Move {
    WindowId window;
    int x, y;
  };
  std::vector<Move> moves;
  void EventArrived() override {}
  void Exposed(WindowId, const PixelRect&) override {}
  void Moved(WindowId window, int x, int y) override { moves.push_back({window, x, y}); }
  void Pressed(WindowId, int, int) override {}
  void Dragged(WindowId, int, int) override {}
  void Released(WindowId, int, int) override {}
  void Closed(WindowId) override {}
  void ScreenChanged() override {}
};

PixelRect WindowRect(WindowId window) {
  RECT rect{};
  GetWindowRect(win32::ToSystemHandle(window), &rect);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

constexpr PixelRect Start{341, 0, 341, 47};

class Win32Window : public testing::Test {
 protected:
  Win32Window() : window(driver.NewWindow({"strip", Start})) { driver.Show(window); }
  ~Win32Window() override { driver.DeleteWindow(window); }

  win32::Win32Driver driver;
  WindowId window;
};

struct PlaceCase {
  const char* name;
  PixelRect to;
  int requests;  // of the window manager
};

class Win32Placement : public Win32Window, public testing::WithParamInterface<PlaceCase> {};

TEST_P(Win32Placement, ReachesTheWindowManagerOnlyWhenItChangesSomething) {
  const PlaceCase& c = GetParam();
  PlacementRequests requests;
  driver.Place(window, c.to);
  EXPECT_EQ(requests.count, c.requests);
  EXPECT_EQ(WindowRect(window), c.to);
}

INSTANTIATE_TEST_SUITE_P(Places, Win32Placement,
                         testing::Values(PlaceCase{"WhereItStands", Start, 0},
                                         PlaceCase{"Hidden", {341, -44, 341, 47}, 1},
                                         PlaceCase{"Taller", {341, 0, 341, 70}, 1}),
                         [](const auto& place) { return std::string(place.param.name); });

TEST_F(Win32Window, AMoveByAnotherIsReportedAndUndoneByTheNextPlacement) {
  SetWindowPos(win32::ToSystemHandle(window), nullptr, 200, 10, 0, 0,
               toolkit::SWP_NOSIZE | SWP_NOZORDER | toolkit::SWP_NOACTIVATE);
  Moves events;
  driver.Dispatch(events);
  ASSERT_EQ(events.moves.size(), 1u);
  EXPECT_EQ(events.moves[0].window, window);
  EXPECT_EQ(events.moves[0].x, 200);
  EXPECT_EQ(events.moves[0].y, 10);

  PlacementRequests requests;
  driver.Place(window, Start);
  EXPECT_EQ(requests.count, 1);
  EXPECT_EQ(WindowRect(window), Start);
}

}  // namespace
