// The real program as an X client of a Wayland desktop's Xwayland, the pointer moved through
// the compositor as a user's mouse would move it. Xwayland knows the pointer only over X
// windows: where the pointer goes elsewhere, it keeps the last point it saw, and the strip must
// not trust it.
// First: it includes GoogleTest before Xlib.
#include "KwinSession.h"
#include "MutterSession.h"
#include "SwaySession.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <functional>

#include "desktop/StripLayout.h"
#include "desktop/XWindows.h"

namespace wayland {
namespace {

using desktop::HoldsFor;
using desktop::WaitUntil;

struct Point {
  int x;
  int y;
};

// The strip on the 1024 x 768 output at 96 dpi: 338 x 47 pixels at (343, 0), hidden at -44.
constexpr int Left = 343;
constexpr int Width = 338;
constexpr int Height = 47;
constexpr int HiddenTop = -44;
constexpr Point Over{512, 10};
constexpr Point Bare{100, 600};  // no X window there: the compositor's bare background

// A strip that leaves waits 10 ticks and climbs in 24 (1.02 s); one that comes back needs 24
// ticks. The bounds leave room for a loaded machine.
constexpr Seconds ShowWithin{2.0};

// A desktop the strip is tried on.
struct DesktopKind {
  const char* name;
  std::optional<std::string> (*missing)();
  std::unique_ptr<Compositor> (*start)();
  // How soon after the pointer has left for a place that is no X window the strip's pointer
  // read fails: at once where the server says the pointer is on no X window (sway), three
  // seconds later where it may say nothing (mutter, and KWin, whose Xwayland keeps the last point
  // it saw over an X window).
  Seconds readFailsWithin;
};

void PrintTo(const DesktopKind& kind, std::ostream* out) {
  *out << kind.name;
}

const DesktopKind Sway{"Sway", SwayMissing,
                       [] { return std::unique_ptr<Compositor>(new SwaySession()); },
                       Seconds(0.25)};
const DesktopKind Mutter{"Mutter", MutterMissing,
                         [] { return std::unique_ptr<Compositor>(new MutterSession()); },
                         Seconds(3.3)};
const DesktopKind Kwin{
    "Kwin", KwinMissing,
    [] { return std::unique_ptr<Compositor>(new KwinSession({.xwayland = true})); }, Seconds(3.3)};

// From the pointer leaving to the strip hidden: the failed read, the wait and the climb.
Seconds HideWithin(const DesktopKind& kind) {
  return kind.readFailsWithin + Seconds(2.0);
}

constexpr Point Blank{200, 30};  // a pixel of the strip no text or button covers

// The strip on a desktop of its own, and what the tests read of it.
class StripOnDesktop {
 protected:
  // Starts the desktop and connects to its Xwayland.
  void Open(const DesktopKind& kind) {
    session_ = kind.start();
    display_ = session_->X();
  }

  void Close() {
    program_.reset();
    session_.reset();
  }

  VirtualPointer& Pointer() { return session_->Pointer(); }

  // Leaves Xwayland believing the pointer is at `point`: the pointer crosses an X window there,
  // then goes on to the desktop, and the window is gone again before the strip starts.
  void LeaveStalePoint(Point point) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // Drawn, so that the compositor shows it and gives it the pointer.
    attributes.background_pixel = 0;
    const Window window = XCreateWindow(
        display_, DefaultRootWindow(display_), point.x - 20, point.y - 5, 40, 40, 0, CopyFromParent,
        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(display_, window);
    XSync(display_, False);
    // The window may not be on the output yet: cross it until Xwayland sees the pointer on it.
    ASSERT_TRUE(WaitUntil(
        [&] {
          Pointer().MoveTo(Bare.x, Bare.y);
          Pointer().MoveTo(point.x, point.y);
          return XPointerAt().child == window;
        },
        Seconds(5)));
    Pointer().MoveTo(Bare.x, Bare.y);
    XDestroyWindow(display_, window);
    XSync(display_, False);
    const desktop::PointerReport stale = XPointerAt();
    ASSERT_EQ(stale.x, point.x);
    ASSERT_EQ(stale.y, point.y);
  }

  desktop::PointerReport XPointerAt() { return desktop::QueryPointer(display_); }

  void StartStrip() {
    // The X11 backend through Xwayland, also where the compositor would take the strip natively.
    program_ = session_->Launch({PEEKSTRIP_BINARY}, {{"PEEKSTRIP_BACKEND", "x11"}});
    const auto found = WaitUntil(
        [&] { return (strip_ = desktop::FindOverrideWindow(display_, "peekstrip")); }, Seconds(15));
    ASSERT_TRUE(found) << "no strip window; program output:\n"
                       << session_->OutputOf(PEEKSTRIP_BINARY);
    const desktop::Box box = desktop::WindowBox(display_, *strip_);
    ASSERT_EQ(box.x, Left);
    ASSERT_EQ(box.width, Width);
    ASSERT_EQ(box.height, Height);
  }

  int Top() { return desktop::WindowBox(display_, *strip_).y; }
  std::optional<Seconds> TimeUntilTop(int top, Seconds timeout) {
    return WaitUntil([&] { return Top() == top; }, timeout);
  }

  // Starts the strip with the pointer on the desktop and brings it down by touching the sliver.
  void StartAndShow() {
    Pointer().MoveTo(Bare.x, Bare.y);
    ASSERT_NO_FATAL_FAILURE(StartStrip());
    ASSERT_TRUE(TimeUntilTop(HiddenTop, Seconds(4))) << "top stopped at " << Top();
    Pointer().MoveTo(Over.x, 1);
    ASSERT_TRUE(TimeUntilTop(0, ShowWithin)) << "top stopped at " << Top();
    Pointer().MoveTo(Over.x, Over.y);
  }

  // The columns of a readout's ink, row by row.
  using Ink = std::vector<std::vector<int>>;
  static Ink InkOf(XImage* image, const desktop::Box& area) {
    const unsigned long back = XGetPixel(image, Blank.x, Blank.y);
    Ink rows(static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        if (XGetPixel(image, area.x + x, area.y + y) != back) {
          rows[static_cast<std::size_t>(y)].push_back(x);
        }
      }
    }
    return rows;
  }

  // Whether XPos and YPos show one and the same text of one character: "0" and "0". Both are
  // left-aligned in the same font, XPos above YPos. Only the fully shown strip can be read: the
  // server refuses to read a window partly off the screen.
  bool ReadoutShowsZeroZero() {
    XImage* image = XGetImage(display_, *strip_, 0, 0, Width, Height, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    // The layout's boxes overlap: YPos's text may reach into the last rows of XPos's box. Each
    // readout is read over the rows from its top to where YPos's box starts below XPos's.
    desktop::Box xPos = layout_.Control("XPos");
    desktop::Box yPos = layout_.Control("YPos");
    xPos.height = yPos.height = yPos.y - xPos.y;
    const Ink x = InkOf(image, xPos);
    const Ink y = InkOf(image, yPos);
    XDestroyImage(image);
    if (x != y) return false;
    int first = layout_.Control("XPos").width;
    int last = -1;
    for (const std::vector<int>& row : x) {
      if (row.empty()) continue;
      first = std::min(first, row.front());
      last = std::max(last, row.back());
    }
    // One digit of the 10-pixel font is at most 7 columns wide; "10" would take twice that.
    return last >= first && last - first < 8;
  }

  // The strip's controls on the 1024 x 768 output at 96 dpi.
  const desktop::StripLayout layout_{1024, 768, 96};
  std::unique_ptr<Compositor> session_;
  Display* display_ = nullptr;
  std::unique_ptr<ChildProcess> program_;
  std::optional<Window> strip_;
};

class StripOnWayland : public testing::TestWithParam<DesktopKind>, public StripOnDesktop {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = GetParam().missing()) GTEST_SKIP() << *missing;
    Open(GetParam());
  }
  void TearDown() override { Close(); }
};

TEST_P(StripOnWayland, StartsHidingWithThePointerAway) {
  Pointer().MoveTo(Bare.x, Bare.y);
  ASSERT_NO_FATAL_FAILURE(StartStrip());
  const std::optional<Seconds> hidden = TimeUntilTop(HiddenTop, Seconds(4));
  ASSERT_TRUE(hidden) << "top stopped at " << Top();
  EXPECT_LE(hidden->count(), 1.5);
  EXPECT_TRUE(HoldsFor([&] { return Top() == HiddenTop; }, Seconds(0.5)));
}

// Xwayland still reports the last point it saw, inside the strip's rectangle, though the
// pointer has long gone to the desktop.
TEST_P(StripOnWayland, AStalePointInsideItAtStartDoesNotShowIt) {
  ASSERT_NO_FATAL_FAILURE(LeaveStalePoint(Over));
  ASSERT_NO_FATAL_FAILURE(StartStrip());
  ASSERT_TRUE(TimeUntilTop(HiddenTop, Seconds(4))) << "top stopped at " << Top();
  EXPECT_TRUE(HoldsFor([&] { return Top() == HiddenTop; }, Seconds(0.5)));
}

TEST_P(StripOnWayland, ShowsWhenTheSliverIsTouched) {
  ASSERT_NO_FATAL_FAILURE(StartAndShow());
  EXPECT_TRUE(HoldsFor([&] { return Top() == 0; }, Seconds(0.5)));
}

// Ways a pointer leaves the shown strip, from where it stood on the strip.
struct Leaving {
  const char* name;
  Point from;
  std::function<void(VirtualPointer&)> leave;
};

void PrintTo(const Leaving& leaving, std::ostream* out) {
  *out << leaving.name;
}

std::function<void(VirtualPointer&)> Jump(Point to) {
  return [to](VirtualPointer& pointer) { pointer.MoveTo(to.x, to.y); };
}

std::function<void(VirtualPointer&)> Steps(int dx, int dy, int count) {
  return [=](VirtualPointer& pointer) {
    for (int i = 0; i < count; ++i) pointer.MoveBy(dx, dy);
  };
}

std::string LeavingName(const testing::TestParamInfo<std::tuple<DesktopKind, Leaving>>& param) {
  return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
}

std::string DesktopName(const testing::TestParamInfo<DesktopKind>& param) {
  return param.param.name;
}

class StripLeaving : public testing::TestWithParam<std::tuple<DesktopKind, Leaving>>,
                     public StripOnDesktop {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = Kind().missing()) GTEST_SKIP() << *missing;
    Open(Kind());
  }
  void TearDown() override { Close(); }
  const DesktopKind& Kind() const { return std::get<0>(GetParam()); }
  const Leaving& Way() const { return std::get<1>(GetParam()); }
};

TEST_P(StripLeaving, HidesAfterThePointerLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartAndShow());
  Pointer().MoveTo(Way().from.x, Way().from.y);
  ASSERT_TRUE(HoldsFor([&] { return Top() == 0; }, Seconds(0.4)));
  Way().leave(Pointer());
  const std::optional<Seconds> hidden = TimeUntilTop(HiddenTop, HideWithin(Kind()));
  ASSERT_TRUE(hidden) << "top stopped at " << Top() << "; Xwayland's pointer at " << XPointerAt().x
                      << ", " << XPointerAt().y;
  EXPECT_GE(hidden->count(), 0.9);
  EXPECT_TRUE(HoldsFor([&] { return Top() == HiddenTop; }, Seconds(0.5)));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StripLeaving,
    testing::Combine(
        testing::Values(Sway, Mutter, Kwin),
        testing::Values(Leaving{"JumpOntoTheDesktop", Over, Jump(Bare)},
                        Leaving{"JumpAlongTheTopEdge", {Over.x, 0}, Jump({950, 0})},
                        Leaving{"TenPixelStepsDown", Over, Steps(0, 10, 8)},
                        Leaving{"OnePixelStepsRight", {Left + Width - 12, 20}, Steps(1, 0, 20)},
                        Leaving{"OnePixelStepsLeft", {Left + 12, 20}, Steps(-1, 0, 20)},
                        Leaving{"ThreePixelStepsDown", {Over.x, 30}, Steps(0, 3, 10)})),
    LeavingName);

// A window of a Wayland client below the strip: sway tiles it over the whole output.
TEST_P(StripOnWayland, HidesWhenThePointerGoesOntoANativeWindow) {
  auto* sway = dynamic_cast<SwaySession*>(session_.get());
  if (sway == nullptr) GTEST_SKIP() << "only on sway, which says where the window goes";
  if (!Installed("foot")) {
    GTEST_SKIP() << "foot is not installed (scripts/setup test installs it)";
  }
  const std::unique_ptr<ChildProcess> terminal =
      session_->Launch({"foot", "--app-id=native", "sleep", "60"});
  ASSERT_TRUE(
      WaitUntil([&] { return sway->Message("get_tree").find("\"native\"") != std::string::npos; },
                Seconds(10)))
      << session_->OutputOf("foot");
  ASSERT_NO_FATAL_FAILURE(StartAndShow());
  Pointer().MoveTo(Over.x, 300);
  const std::optional<Seconds> hidden = TimeUntilTop(HiddenTop, HideWithin(GetParam()));
  ASSERT_TRUE(hidden) << "top stopped at " << Top();
}

// The strip's readouts read on each desktop in each font.
class StripReadoutOnWayland : public testing::TestWithParam<std::tuple<DesktopKind, const char*>>,
                              public StripOnDesktop {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = Kind().missing()) GTEST_SKIP() << *missing;
    if (const std::optional<std::string> missing = desktop::FontMissing(Font())) {
      GTEST_SKIP() << *missing;
    }
    Open(Kind());
    session_->UseFont(Font());
  }
  void TearDown() override { Close(); }
  const DesktopKind& Kind() const { return std::get<0>(GetParam()); }
  const char* Font() const { return std::get<1>(GetParam()); }
};

// The readout of a read that failed is the point (0, 0): it shows while the strip waits to hide.
TEST_P(StripReadoutOnWayland, TheReadoutShowsTheFailedReadWhileAway) {
  ASSERT_NO_FATAL_FAILURE(StartAndShow());
  ASSERT_FALSE(ReadoutShowsZeroZero()) << "the readout shows 0, 0 over the strip";
  Pointer().MoveTo(Bare.x, Bare.y);
  EXPECT_TRUE(WaitUntil([&] { return ReadoutShowsZeroZero(); }, Kind().readFailsWithin));
}

// Where the compositor says nothing of a pointer that rests, the strip cannot tell it from one
// that has gone: after three seconds without motion the strip hides, and the pointer's next
// touch of the sliver brings it back.
TEST_P(StripOnWayland, APointerStillForThreeSecondsHidesItUntilItMoves) {
  ASSERT_NO_FATAL_FAILURE(StartAndShow());
  const std::optional<Seconds> hidden = TimeUntilTop(HiddenTop, Seconds(6));
  ASSERT_TRUE(hidden) << "top stopped at " << Top();
  EXPECT_GE(hidden->count(), 3.0);
  Pointer().MoveTo(Over.x + 5, 1);
  EXPECT_TRUE(TimeUntilTop(0, ShowWithin)) << "top stopped at " << Top();
}

INSTANTIATE_TEST_SUITE_P(Desktops, StripOnWayland, testing::Values(Sway, Mutter, Kwin),
                         DesktopName);
INSTANTIATE_TEST_SUITE_P(
    DesktopsAndFonts, StripReadoutOnWayland,
    testing::Combine(testing::Values(Sway, Mutter, Kwin),
                     testing::Values(desktop::DejaVuSans, desktop::NotoSans)),
    [](const testing::TestParamInfo<std::tuple<DesktopKind, const char*>>& param) {
      return std::get<0>(param.param).name + desktop::FontName(std::get<1>(param.param));
    });

}  // namespace
}  // namespace wayland
