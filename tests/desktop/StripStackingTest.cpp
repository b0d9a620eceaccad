#include <X11/Xatom.h>

#include <algorithm>

#include "DesktopStripFixture.h"

namespace desktop {
namespace {

// What may cover the strip: another program's window, left to the window manager (if any) or,
// like a menu or a notification, placed on its own.
enum class Other { Normal, Fullscreen, Popup };

class StripStackingTest : public StripTest {
 protected:
  // A window over the strip's area, mapped and, if managed, framed by the window manager.
  Window OpenWindow(Other kind) {
    Display* display = session_->Dpy();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = kind == Other::Popup;
    attributes.background_pixel = 0xFFFFFF;
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0,
                      static_cast<unsigned>(Env().session.width), 200, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    if (kind == Other::Fullscreen) {
      Atom state = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
      XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                      PropModeReplace, reinterpret_cast<unsigned char*>(&state), 1);
    }
    XMapRaised(display, window);
    XSync(display, False);
    const auto viewable = WaitUntil(
        [&] {
          XWindowAttributes now;
          return XGetWindowAttributes(display, window, &now) && now.map_state == IsViewable;
        },
        Seconds(5));
    EXPECT_TRUE(viewable) << "the other window was never shown";
    return window;
  }

  // Whether the strip is above `other`'s top-level window (its frame, under a window manager).
  bool StripAbove(Window other) const {
    const std::vector<Window> stacking = session_->Stacking();
    const auto strip = std::find(stacking.begin(), stacking.end(), strip_);
    const auto frame = std::find(stacking.begin(), stacking.end(), session_->TopLevelOf(other));
    return strip != stacking.end() && frame != stacking.end() && strip > frame;
  }
};

// The strip asserts itself as topmost every 67 ticks (2.01 s), so nothing stays above it
// longer. A window manager may keep the windows it manages below it all along; a popup of
// another program covers it until the strip raises itself again.
TEST_P(StripStackingTest, ComesBackAboveWindowsRaisedOverIt) {
  struct Case {
    const char* what;
    Other kind;
  };
  const Case cases[] = {{"normal window", Other::Normal},
                        {"fullscreen window", Other::Fullscreen},
                        {"popup", Other::Popup}};
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Window other = OpenWindow(c.kind);
    XRaiseWindow(session_->Dpy(), other);
    XSync(session_->Dpy(), False);
    if (c.kind == Other::Popup || Env().session.windowManager == nullptr) {
      // Raised just after one of the strip's own raises, if the first attempt met one.
      if (StripAbove(other)) XRaiseWindow(session_->Dpy(), other);
      ASSERT_FALSE(StripAbove(other)) << "the strip was not covered";
    }

    const std::optional<Seconds> above = WaitUntil([&] { return StripAbove(other); }, Seconds(4));
    ASSERT_TRUE(above);
    EXPECT_LE(above->count(), 2.6);
    EXPECT_TRUE(HoldsFor([&] { return StripAbove(other); }, Seconds(0.3)));
    XDestroyWindow(session_->Dpy(), other);
  }
}

// Clicking the strip leaves the keyboard focus where it was: the strip is never typed into.
TEST_P(StripStackingTest, NeverTakesTheFocus) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  Display* display = session_->Dpy();
  const Window other = OpenWindow(Other::Normal);
  XSetInputFocus(display, other, RevertToPointerRoot, CurrentTime);
  XSync(display, False);

  Click(OnStrip(Env().blank));
  EXPECT_TRUE(HoldsFor(
      [&] {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus == other;
      },
      Seconds(0.5)));
}

INSTANTIATE_TEST_SUITE_P(Environments, StripStackingTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
