// Before Xlib, whose macros (None, Bool) would rename some of its words.
#include "DesktopStripFixture.h"

#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "XRequests.h"
#include "XWindows.h"

namespace desktop {
namespace {

// The pointer reaches the strip as a device moves it (XTest: raw motion) or by a warp from
// another client (no raw motion: only the strip's own window hears of it).
enum class Move { Device, Warp };

std::string MoveName(Move move) {
  return move == Move::Device ? "device motion" : "warp";
}

// A strip at rest sleeps between the ticks that can change something; every one of them must
// still come on time. A tick is 30 ms; a rest that missed its wake-up would end only at the
// next second or topmost tick, so several tries tell the two apart.
class StripRestTest : public StripTest {
 protected:
  void MoveTo(Move move, Point to) {
    Display* display = session_->Dpy();
    if (move == Move::Warp) {
      XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, to.x, to.y);
    } else {
      // Straight along one axis, so that acceleration cannot bend the path; the other axis
      // was set by a warp before.
      XTestFakeRelativeMotionEvent(display, 0, to.y < QueryPointer(display).y ? -4000 : 4000,
                                   CurrentTime);
    }
    XSync(display, False);
  }

  // The pixels of a part of the strip's client area.
  std::vector<unsigned long> Pixels(const Box& area) const {
    XImage* image = XGetImage(
        session_->Dpy(), DefaultRootWindow(session_->Dpy()), Env().left + area.x, Top() + area.y,
        static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (image == nullptr) return pixels;
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) pixels.push_back(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return pixels;
  }
};

TEST_P(StripRestTest, HiddenAtRestComesDownInTheNextTicks) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Away()));
  for (Move move : {Move::Device, Move::Warp, Move::Device, Move::Warp}) {
    SCOPED_TRACE(MoveName(move));
    // Below the strip, where a warp sends it nothing, then still for a while.
    MoveTo(Move::Warp, {Over().x, 300});
    ASSERT_TRUE(TimeUntilTop(Env().hiddenTop, Seconds(4))) << "top stopped at " << Top();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    MoveTo(move, {Over().x, 0});
    const std::optional<Seconds> step =
        WaitUntil([&] { return Top() > Env().hiddenTop; }, Seconds(3));
    ASSERT_TRUE(step) << "the strip never came down";
    // Two ticks and what a busy machine adds; a missed wake-up waits for the next second.
    EXPECT_LE(step->count(), 0.15);
  }
}

// While another client holds the pointer (a drag, an open menu), the strip's window hears of no
// motion and no crossing: only raw motion from the device wakes a resting strip.
TEST_P(StripRestTest, HiddenAtRestComesDownWhileAnotherClientHoldsThePointer) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Away()));
  Display* other = XOpenDisplay(session_->DisplayName().c_str());
  ASSERT_NE(other, nullptr);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  const Window holder = XCreateWindow(other, DefaultRootWindow(other), 0, 400, 10, 10, 0, 0,
                                      InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
  XMapWindow(other, holder);
  XSync(other, False);
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    MoveTo(Move::Warp, {Over().x, 300});
    ASSERT_TRUE(TimeUntilTop(Env().hiddenTop, Seconds(4))) << "top stopped at " << Top();
    ASSERT_EQ(XGrabPointer(other, holder, False, PointerMotionMask | ButtonPressMask, GrabModeAsync,
                           GrabModeAsync, None, None, CurrentTime),
              GrabSuccess);
    XSync(other, False);
    // At rest for a while, at another phase of the second each time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100 + 300 * attempt));

    MoveTo(Move::Device, {Over().x, 0});
    const std::optional<Seconds> step =
        WaitUntil([&] { return Top() > Env().hiddenTop; }, Seconds(3));
    XUngrabPointer(other, CurrentTime);
    XSync(other, False);
    ASSERT_TRUE(step) << "the strip never came down";
    // Two ticks and what a busy machine adds; unheard, the motion waits for the next second.
    EXPECT_LE(step->count(), 0.15);
  }
  XDestroyWindow(other, holder);
  XCloseDisplay(other);
}

TEST_P(StripRestTest, HiddenAtRestAsksNothingOfTheServerAndStillComesDownInTheNextTicks) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Away()));
  ASSERT_TRUE(TimeUntilTop(Env().hiddenTop, Seconds(4))) << "top stopped at " << Top();
  // Resting: raw motion is selected and the pointer read once since. A warp below the strip
  // reports nothing, and a resting strip may go on showing the place it read before; then three
  // seconds of second and topmost ticks.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  MoveTo(Move::Warp, {Over().x, 300});
  const long switchesBefore = program_->ContextSwitches();
  const std::map<int, long> requests =
      RecordCoreRequests(session_->DisplayName(), strip_, Seconds(3));
  const long switches = program_->ContextSwitches() - switchesBefore;
  const auto sent = [&](int kind) {
    const auto found = requests.find(kind);
    return found == requests.end() ? 0L : found->second;
  };
  EXPECT_EQ(sent(X_QueryPointer), 0) << "a resting tick asked the server for the pointer";
  // The topmost ticks, 2.01 s apart, still raise it, and they are all it wakes for: the new
  // seconds and the time the topmost tick writes stand above the screen's top edge.
  EXPECT_GE(sent(X_ConfigureWindow), 1);
  EXPECT_EQ(sent(X_PutImage), 0) << "a hidden strip presented what is off screen";
  EXPECT_LE(switches, 3) << "a hidden strip woke for more than its topmost ticks";

  // A device moves it up to the sliver: raw motion, and the next tick asks the server.
  MoveTo(Move::Device, {Over().x, 0});
  const std::optional<Seconds> step =
      WaitUntil([&] { return Top() > Env().hiddenTop; }, Seconds(3));
  ASSERT_TRUE(step) << "the strip never came down";
  EXPECT_LE(step->count(), 0.15);
}

// The tests that read the readouts' texts, once in each font.
using StripReadoutRestTest = StripRestTest;

TEST_P(StripReadoutRestTest, ShownAtRestShowsEachNewSecondAndSleepsBetween) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  ASSERT_TRUE(HoldsFor([&] { return Top() == 0; }, Seconds(0.5)));
  const Box time = Layout().Control("TimeLabel");
  const long switchesBefore = program_->ContextSwitches();
  std::vector<double> changes;
  const auto start = std::chrono::steady_clock::now();
  std::vector<unsigned long> shown = Pixels(time);
  while (std::chrono::steady_clock::now() - start < Seconds(4.5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<unsigned long> now = Pixels(time);
    if (now == shown) continue;
    changes.push_back(Seconds(std::chrono::steady_clock::now() - start).count());
    shown = std::move(now);
  }
  const double switchesPerSecond =
      static_cast<double>(program_->ContextSwitches() - switchesBefore) / 4.5;
  ASSERT_GE(changes.size(), 4u);
  ASSERT_LE(changes.size(), 5u);
  for (std::size_t i = 1; i < changes.size(); ++i) {
    EXPECT_NEAR(changes[i] - changes[i - 1], 1.0, 0.1) << "change " << i;
  }
  // Ticking every 30 ms costs 33 wake-ups a second or more.
  EXPECT_LE(switchesPerSecond, 10) << "the strip does not rest";
}

TEST_P(StripReadoutRestTest, PointerMovedWithinTheRestingStripShowsInItsCoordinatesByTheNextTicks) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  // The coordinate texts: a warp changes both, a device moving straight up only the y.
  const Box coordinates = Layout().Around("XPos", "YPos");
  // Each move lands somewhere else on the strip's top rows: a device moves straight up.
  const struct {
    Move move;
    int x;
    int y;
  } moves[] = {{Move::Warp, Env().width / 4, 10},
               {Move::Device, Env().width / 4, 0},
               {Move::Warp, Env().width / 2, 5}};
  for (const auto& step : moves) {
    SCOPED_TRACE(MoveName(step.move));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    const std::vector<unsigned long> before = Pixels(coordinates);
    MoveTo(step.move, {Env().left + step.x, step.y});
    const std::optional<Seconds> shown =
        WaitUntil([&] { return Pixels(coordinates) != before; }, Seconds(3));
    ASSERT_TRUE(shown) << "the coordinates stayed as they were";
    EXPECT_LE(shown->count(), 0.15);
  }
}

TEST_P(StripRestTest, WindowRaisedOverTheRestingStripIsCoveredByTheNextTopmostTick) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Display* display = session_->Dpy();
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  const Window other = XCreateWindow(
      display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(Env().session.width), 200, 0,
      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
  XMapRaised(display, other);
  XSync(display, False);
  auto stripAbove = [&] {
    const std::vector<Window> stacking = session_->Stacking();
    const auto strip = std::find(stacking.begin(), stacking.end(), strip_);
    const auto frame = std::find(stacking.begin(), stacking.end(), other);
    return strip != stacking.end() && frame != stacking.end() && strip > frame;
  };
  // Raised just after one of the strip's own raises, if the first attempt met one.
  if (stripAbove()) XRaiseWindow(display, other);
  XSync(display, False);
  ASSERT_FALSE(stripAbove()) << "the strip was not covered";
  const std::optional<Seconds> above = WaitUntil(stripAbove, Seconds(4));
  ASSERT_TRUE(above) << "the strip stayed covered";
  EXPECT_LE(above->count(), 2.2);
  XDestroyWindow(display, other);
}

TEST_P(StripRestTest, MovedWhileRestingItIsPutBackByTheNextTick) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Away()));
  ASSERT_TRUE(TimeUntilTop(Env().hiddenTop, Seconds(4))) << "top stopped at " << Top();
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    XMoveWindow(session_->Dpy(), strip_, Env().left, 200);
    XSync(session_->Dpy(), False);
    const std::optional<Seconds> back =
        WaitUntil([&] { return Top() == Env().hiddenTop; }, Seconds(3));
    ASSERT_TRUE(back) << "the strip stayed at " << Top();
    EXPECT_LE(back->count(), 0.15);
  }
}

// Without a window manager and under one, which may answer a move or a raise itself.
INSTANTIATE_TEST_SUITE_P(Environments, StripRestTest,
                         testing::Values(StripEnvironments()[0], StripEnvironments()[1]),
                         EnvironmentName);
INSTANTIATE_TEST_SUITE_P(Environments, StripReadoutRestTest,
                         testing::ValuesIn(InEachFont({StripEnvironments()[0],
                                                       StripEnvironments()[1]})),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
