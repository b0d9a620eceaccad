/*
 * Checks which pixels the toolkit's lines paint, by starting the line probe on a private desktop
 * and reading the screen back. SetUp waits for the probe's window and first paint, and ExpectLines
 * then compares fixed points with the expected colours. One test does this on the fresh window,
 * the other after another window has covered it.
 */
#include <gtest/gtest.h>

#include "DesktopSession.h"

namespace desktop {
namespace {

class LineDrawingTest : public testing::Test {
 protected:
  static constexpr Rgb Back{16, 32, 48};  // the probe's back colour

  void SetUp() override {
    session_ = std::make_unique<DesktopSession>(SessionOptions{});
    // Parks the pointer well outside the 200 x 100 window.
    session_->MovePointer(500, 500);
    probe_ = session_->Launch(LINE_PROBE_BINARY);
    const std::optional<Window> window = session_->WaitForOverrideWindow("peekstrip", Seconds(15));
    ASSERT_TRUE(window) << session_->OutputOf(LINE_PROBE_BINARY);
    window_ = *window;
    // No Xft.dpi is set, so the probe's 3000 x 1500 twips come to 200 x 100 pixels at 15 twips
    // each.
    ASSERT_EQ(session_->Geometry(window_), (Box{0, 0, 200, 100}));
    // The first paint follows the window's first exposure.
    ASSERT_TRUE(WaitUntil([&] { return session_->PixelAt(100, 80) == Back; }, Seconds(2)));
  }

  void ExpectLines() {
    struct Case {
      const char* what;
      int x;
      int y;
      Rgb colour;
    };
    const Rgb back = Back;
    const Rgb white{255, 255, 255};
    // Each line is tested on both sides of its ends: from 10 to 20 it paints 10 to 19 and leaves
    // 20. Halves round to even before that rule applies, so 81.5 to 83.5 becomes 82 to 84 and
    // paints only 82 and 83.
    const Case cases[] = {
        {"rightwards: first point", 10, 10, white},
        {"rightwards: last point before the end", 19, 10, white},
        {"rightwards: end point", 20, 10, back},
        {"rightwards: before the start", 9, 10, back},
        {"upwards: first point", 30, 20, white},
        {"upwards: last point before the end", 30, 11, white},
        {"upwards: end point", 30, 10, back},
        {"diagonal: first point", 40, 10, white},
        {"diagonal: middle", 45, 15, white},
        {"diagonal: last point before the end", 49, 19, white},
        {"diagonal: end point", 50, 20, back},
        {"60.5 rounds to 60", 60, 30, white},
        {"70.5 rounds to 70, the end", 70, 30, back},
        {"81.5 rounds to 82", 81, 30, back},
        {"82 is the first point", 82, 30, white},
        {"83.5 rounds to 84, the end", 83, 30, white},
        {"84 is not painted", 84, 30, back},
        {"system colour", 15, 50, Rgb{64, 64, 64}},
        {"untouched", 100, 80, back},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(session_->PixelAt(c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y;
    }
  }

  void TearDown() override {
    // The probe is a client of the session's server, so it ends first.
    probe_.reset();
    session_.reset();
  }

  std::unique_ptr<DesktopSession> session_;
  std::unique_ptr<ChildProcess> probe_;
  Window window_ = None;
};

TEST_F(LineDrawingTest, LinesPaintTheirFirstPointAndStopBeforeTheirLast) {
  ExpectLines();
}

// Lines live in the persistent image: uncovering the window shows them again unchanged.
TEST_F(LineDrawingTest, LinesSurviveBeingCoveredAndUncovered) {
  Display* display = session_->Dpy();
  XSetWindowAttributes attributes{};
  // Keeps any window manager from framing or moving the cover, which at 300 x 150 hides the whole
  // probe.
  attributes.override_redirect = True;
  attributes.background_pixel = 0xFF00FF;
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), 0, 0, 300, 150, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  // Magenta appears nowhere in the probe, so this proves that a line's pixel really is covered.
  ASSERT_EQ(session_->PixelAt(15, 10), (Rgb{255, 0, 255}));
  XDestroyWindow(display, cover);
  XSync(display, False);

  // The probe repaints in its own process after the exposure, so its return has to be polled for.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return session_->PixelAt(100, 80) == (Rgb{16, 32, 48});
      },
      Seconds(2)));
  ExpectLines();
}

}  // namespace
}  // namespace desktop
