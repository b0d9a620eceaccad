// The Win32 driver on the system's own windows (under Wine in the test run): what of the form's
// placements reaches the window manager, what the driver reports of a move by another, which
// messages end its wait, and the strip's re-fit when the primary monitor's DPI changes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "form/MainForm.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Win32Driver.h"
#include "platform/win32/Win32Toolkit.h"
#include "platform/win32/Windows.h"
#include "resources/Version.h"
#include "toolkit/kit/DisplaySettle.h"

namespace {

using toolkit::PixelRect;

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

// What the driver reports.
struct Recorder final : toolkit::DriverEvents {
  struct Move {
    int x, y;
  };
  std::vector<Move> moves;
  int arrivals = 0;
  int screenChanges = 0;
  void EventArrived() override { ++arrivals; }
  void Exposed(const PixelRect&) override {}
  void Moved(int x, int y) override { moves.push_back({x, y}); }
  void Pressed(int, int) override {}
  void Dragged(int, int) override {}
  void Released(int, int) override {}
  void Invoked(std::size_t) override {}
  void Closed() override {}
  void ScreenChanged() override { ++screenChanges; }
};

PixelRect WindowRect(::HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

constexpr PixelRect Start{341, 0, 341, 47};

// The program's form window as the system has it: this thread's top-level window of the form's
// class (the driver's raw-input sink is message-only, which no enumeration lists).
::HWND ProgramWindow() {
  ::HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](::HWND window, LPARAM into) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (std::wstring_view(name) != L"PeekstripForm") return TRUE;
        *reinterpret_cast<::HWND*>(into) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

class Win32Window : public testing::Test {
 protected:
  // The pointer away from the window, whose own mouse messages would end any wait.
  Win32Window() {
    driver.NewWindow({"strip", Start});
    window = driver.SystemWindow();
    SetCursorPos(900, 700);
    driver.Show();
  }
  ~Win32Window() override { driver.DeleteWindow(); }

  win32::Win32Driver driver;
  ::HWND window = nullptr;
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
  driver.Place(c.to);
  EXPECT_EQ(requests.count, c.requests);
  EXPECT_EQ(WindowRect(window), c.to);
}

INSTANTIATE_TEST_SUITE_P(Places, Win32Placement,
                         testing::Values(PlaceCase{"WhereItStands", Start, 0},
                                         PlaceCase{"Hidden", {341, -44, 341, 47}, 1},
                                         PlaceCase{"Taller", {341, 0, 341, 70}, 1}),
                         [](const auto& place) { return std::string(place.param.name); });

TEST_F(Win32Window, AMoveByAnotherIsReportedAndUndoneByTheNextPlacement) {
  SetWindowPos(window, nullptr, 200, 10, 0, 0,
               toolkit::SWP_NOSIZE | SWP_NOZORDER | toolkit::SWP_NOACTIVATE);
  Recorder events;
  driver.Dispatch(events);
  ASSERT_EQ(events.moves.size(), 1u);
  EXPECT_EQ(events.moves[0].x, 200);
  EXPECT_EQ(events.moves[0].y, 10);

  PlacementRequests requests;
  driver.Place(Start);
  EXPECT_EQ(requests.count, 1);
  EXPECT_EQ(WindowRect(window), Start);
}

// The topmost tick asks the window manager only when another window above the strip covers
// some of it.
struct RaiseCase {
  const char* name;
  std::optional<PixelRect> other;  // another program's topmost window, shown after the strip
  int requests;                    // of the window manager
  bool stillBelow;                 // the other window stays above the strip
};

class Win32Raise : public Win32Window, public testing::WithParamInterface<RaiseCase> {};

TEST_P(Win32Raise, ReachesTheWindowManagerOnlyUnderACoveringWindow) {
  const RaiseCase& c = GetParam();
  ::HWND strip = window;
  // Above whatever the system made before the test.
  SetWindowPos(strip, win32::ToSystemHandle(toolkit::HWND_TOPMOST), 0, 0, 0, 0,
               toolkit::SWP_NOMOVE | toolkit::SWP_NOSIZE | toolkit::SWP_NOACTIVATE);
  ASSERT_EQ(GetWindow(strip, GW_HWNDPREV), nullptr);
  ::HWND other = nullptr;
  if (c.other) {
    other = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC",
                            L"other", WS_POPUP | WS_VISIBLE, c.other->x, c.other->y, c.other->width,
                            c.other->height, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(GetWindow(strip, GW_HWNDPREV), other);
  }
  PlacementRequests requests;
  driver.Raise();
  EXPECT_EQ(requests.count, c.requests);
  EXPECT_EQ(GetWindow(strip, GW_HWNDPREV), c.stillBelow ? other : nullptr);
  if (other != nullptr) DestroyWindow(other);
}

INSTANTIATE_TEST_SUITE_P(
    Strip, Win32Raise,
    testing::Values(RaiseCase{"OnTop", std::nullopt, 0, false},
                    RaiseCase{"UnderAWindowOverlappingIt", PixelRect{300, 0, 400, 60}, 1, false},
                    // One pixel row below the strip, or one column right of it.
                    RaiseCase{"UnderAWindowBelowIt", PixelRect{300, 47, 400, 60}, 0, true},
                    RaiseCase{"UnderAWindowBesideIt", PixelRect{682, 0, 100, 47}, 0, true},
                    RaiseCase{"UnderAWindowCoveringOnePixel", PixelRect{681, 46, 100, 47}, 1,
                              false}),
    [](const auto& raise) { return std::string(raise.param.name); });

// Raw input of the pointer's motion ends a rest. It stays asked for while each report is
// followed by a read of the pointer, and no longer once two come before one: a mouse moving
// faster than the ticks would only add wake-ups.
struct MotionCase {
  const char* name;
  bool readBetween;  // the pointer is read between the two reports
  bool stillAsked;
};

class Win32Motion : public Win32Window, public testing::WithParamInterface<MotionCase> {};

TEST_P(Win32Motion, RawInputEndsARestAndIsAskedForAsLongAsTheTicksKeepUp) {
  const MotionCase& c = GetParam();
  ::HWND sink = FindWindowExW(HWND_MESSAGE, nullptr, L"PeekstripForm", nullptr);
  ASSERT_NE(sink, nullptr);
  ASSERT_TRUE(driver.CanWakeOnMotion());
  driver.WakeOnMotion(true);
  ASSERT_TRUE(driver.WakesOnMotion());
  Recorder first;
  driver.Dispatch(first);
  SendMessageW(sink, WM_INPUT, RIM_INPUT, 0);
  driver.Dispatch(first);
  EXPECT_GT(first.arrivals, 0);
  EXPECT_TRUE(driver.WakesOnMotion());

  if (c.readBetween) driver.ReadPointer();
  Recorder second;
  SendMessageW(sink, WM_INPUT, RIM_INPUT, 0);
  driver.Dispatch(second);
  EXPECT_GT(second.arrivals, 0);
  EXPECT_EQ(driver.WakesOnMotion(), c.stillAsked);
}

INSTANTIATE_TEST_SUITE_P(Reports, Win32Motion,
                         testing::Values(MotionCase{"OneATick", true, true},
                                         MotionCase{"TwoBeforeATick", false, false}),
                         [](const auto& motion) { return std::string(motion.param.name); });

// A message to the strip's window: whether the driver's wait ends for it, and whether it ends
// a rest (the driver tells the toolkit that something arrived).
struct WakeCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  bool posted;  // as the system posts it; else sent past the queue, as broadcasts are
  bool endsWait;
  bool endsRest;
  int screenChanges;
};

class Win32Wake : public Win32Window, public testing::WithParamInterface<WakeCase> {};

TEST_P(Win32Wake, EndsARestOnlyForWhatCanChangeTheStrip) {
  const WakeCase& c = GetParam();
  Recorder before;
  driver.Dispatch(before);  // what making and showing the window brought
  ::HWND system = window;
  if (c.posted) {
    PostMessageW(system, c.message, c.wParam, 0);
  } else {
    SendMessageW(system, c.message, c.wParam, 0);
  }
  const auto limit = c.endsWait ? std::chrono::seconds(5) : std::chrono::milliseconds(300);
  const auto start = toolkit::MonotonicClock::now();
  Recorder events;
  driver.Wait(start + limit, events);
  const auto slept = toolkit::MonotonicClock::now() - start;
  driver.Dispatch(events);
  if (c.endsWait) {
    EXPECT_LT(slept, std::chrono::seconds(2));
  } else {
    EXPECT_GE(slept, limit);
  }
  EXPECT_EQ(events.arrivals > 0, c.endsRest) << events.arrivals << " arrivals";
  EXPECT_EQ(events.screenChanges, c.screenChanges);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Win32Wake,
    testing::Values(
        WakeCase{"PointerOverTheWindow", WM_MOUSEMOVE, 0, true, true, true, 0},
        WakeCase{"PointerLeaving", WM_MOUSELEAVE, 0, true, true, true, 0},
        // The system's own timers (Wine tracks the pointer's leaving by one) change nothing.
        WakeCase{"ATimerOfTheSystems", WM_TIMER, 7, true, true, false, 0},
        WakeCase{"ClockSet", WM_TIMECHANGE, 0, false, true, true, 0},
        WakeCase{"ResumedFromSleep", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, false, true, true,
                 0},
        WakeCase{"GoingToSleep", WM_POWERBROADCAST, PBT_APMSUSPEND, false, false, false, 0},
        WakeCase{"DisplayChanged", WM_DISPLAYCHANGE, 32, false, true, true, 1},
        WakeCase{"SettingChanged", WM_SETTINGCHANGE, 0, false, true, true, 1},
        WakeCase{"DpiChanged", WM_DPICHANGED, 0, false, true, true, 1}),
    [](const auto& wake) { return std::string(wake.param.name); });

// A wait that ran out leaves the queue unread until the next one: a message that came in between
// must end that next wait at once, and reach the toolkit.
TEST_F(Win32Window, AMessageAfterAWaitRanOutEndsTheNextWait) {
  Recorder before;
  driver.Dispatch(before);
  driver.Wait(toolkit::MonotonicClock::now() + std::chrono::milliseconds(50), before);
  PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  Recorder events;
  driver.Dispatch(events);
  const auto start = toolkit::MonotonicClock::now();
  driver.Wait(start + std::chrono::seconds(5), events);
  EXPECT_LT(toolkit::MonotonicClock::now() - start, std::chrono::seconds(2));
  driver.Dispatch(events);
  EXPECT_GT(events.arrivals, 0);
}

// The strip's window as the system has it, and as the strip reads it in twips, with its version
// label's font size.
struct Fit {
  PixelRect window;
  float widthTwips;
  float heightTwips;
  long fontCentipoints;  // hundredths of a point
  bool operator==(const Fit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fit& fit) {
  return out << fit.window.x << "," << fit.window.y << " " << fit.window.width << "x"
             << fit.window.height << ", " << fit.widthTwips << "x" << fit.heightTwips
             << " twips, font " << fit.fontCentipoints << "/100 pt";
}

// On a monitor of the same pixels the strip keeps its pixels at any DPI: what a change of DPI
// must change is the twips the strip reads and writes, and the fonts' point sizes.
TEST(Win32Dpi, AChangeFrom96To144DpiRefitsTheStripAsAFreshStartThere) {
  toolkit::ScreenMetrics screen{1024, 768, 96, 96};
  const auto made = win32::NewWin32Toolkit(ProgramInfo, [&screen] { return screen; });
  toolkit::DriverToolkit& toolkit = *made;
  // Over the strip, so that it stays shown.
  SetCursorPos(500, 10);
  MainForm strip(toolkit);
  ASSERT_TRUE(toolkit.Start(strip.Window()));
  const ::HWND window = ProgramWindow();
  const auto fit = [&] {
    toolkit::Form& form = strip.Window();
    return Fit{WindowRect(window), form.Width(), form.Height(),
               std::lround(form.LabelNamed("VersionLabel").GetProperty("FontSize") * 100)};
  };
  const auto runFor = [&](std::chrono::milliseconds span) {
    toolkit.Loop().RunUntil(toolkit::MonotonicClock::now() + span);
  };
  runFor(std::chrono::milliseconds(100));
  const Fit at96 = fit();
  EXPECT_EQ(at96, (Fit{{343, 0, 338, 47}, 5070, 705, 723}));

  screen = {1024, 768, 144, 144};
  RECT suggested{0, 0, 507, 71};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  // Nothing changes before the display has settled.
  runFor(std::chrono::milliseconds(toolkit::DisplaySettleMs / 2));
  EXPECT_EQ(fit(), at96);
  runFor(std::chrono::milliseconds(toolkit::DisplaySettleMs));
  EXPECT_EQ(fit(), (Fit{{343, 0, 338, 47}, 3380, 470, 482}));
}

}  // namespace
