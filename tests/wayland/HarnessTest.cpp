// The compositor harness itself: the pointer moved through the compositor reaches the X
// clients of its Xwayland, and screenshots show what they draw.
#include "KwinSession.h"
#include "SwaySession.h"
#include "desktop/XWindows.h"

namespace wayland {
namespace {

// Covers x 100 to 299 and y 120 to 269, so the tests' (150, 160) lies inside it and (600, 500)
// well outside.
constexpr desktop::Box Square{100, 120, 200, 150};
constexpr desktop::Rgb Red{255, 0, 0};

// An override-redirect window of a flat red, where Square says, once the compositor shows it.
Window MapRedSquare(Compositor& session) {
  Display* display = session.X();
  XSetWindowAttributes attributes{};
  // Keeps a window manager from moving or framing the window, so Square's coordinates hold on the
  // screen.
  attributes.override_redirect = True;
  attributes.background_pixel = 0xFF0000;
  const Window window = XCreateWindow(
      display, DefaultRootWindow(display), Square.x, Square.y, Square.width, Square.height, 0,
      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapWindow(display, window);
  // This waits until the X server has handled the requests, not until the compositor has drawn the
  // window; hence the polling of screenshots below.
  XSync(display, False);
  const bool shown =
      desktop::WaitUntil(
          [&] { return session.Capture(Square).At(Square.x + 5, Square.y + 5) == Red; }, Seconds(5))
          .has_value();
  // ASSERT_TRUE would not compile here, as it returns no value from a function that must give a
  // Window.
  EXPECT_TRUE(shown) << "the compositor did not show the X window";
  return window;
}

class SwayHarness : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test's body from running, so the bodies can use session_ without a
    // null check.
    if (const std::optional<std::string> missing = SwayMissing()) GTEST_SKIP() << *missing;
    session_ = std::make_unique<SwaySession>();
  }

  // The qualified name is needed: inside the class, the member hides the function of the same
  // name.
  Window MapRedSquare() { return wayland::MapRedSquare(*session_); }
  desktop::PointerReport XPointer() { return desktop::QueryPointer(session_->X()); }

  std::unique_ptr<SwaySession> session_;
};

TEST_F(SwayHarness, TheOutputHasTheAskedSize) {
  const std::string outputs = session_->Message("get_outputs");
  EXPECT_NE(outputs.find("\"width\": 1024"), std::string::npos) << outputs;
  EXPECT_NE(outputs.find("\"height\": 768"), std::string::npos) << outputs;
  EXPECT_EQ(session_->Capture().width, 1024);
  EXPECT_EQ(session_->Capture().height, 768);
}

TEST_F(SwayHarness, XwaylandFollowsTheVirtualPointerOverItsWindows) {
  const Window window = MapRedSquare();
  session_->Pointer().MoveTo(150, 160);
  // The move travels through the compositor to Xwayland, so its effect is polled for rather than
  // read at once.
  EXPECT_TRUE(
      desktop::WaitUntil([&] { return XPointer().x == 150 && XPointer().y == 160; }, Seconds(2)));
  EXPECT_EQ(XPointer().child, window);
  // Relative steps from there, one pixel at a time as well as larger.
  session_->Pointer().MoveBy(1, 0);
  // From (150, 160) the two steps add up to x 150 + 1 + 10 = 161 and y 160 - 3 = 157, still inside
  // the square.
  session_->Pointer().MoveBy(10, -3);
  EXPECT_TRUE(
      desktop::WaitUntil([&] { return XPointer().x == 161 && XPointer().y == 157; }, Seconds(2)));
}

TEST_F(SwayHarness, XwaylandLosesThePointerOffItsWindows) {
  const Window window = MapRedSquare();
  session_->Pointer().MoveTo(150, 160);
  // Xwayland must have seen the pointer inside first; otherwise the later wait for no window could
  // pass without the pointer ever having left one.
  ASSERT_TRUE(desktop::WaitUntil([&] { return XPointer().child == window; }, Seconds(2)));
  session_->Pointer().MoveTo(600, 500);
  // What the strip must cope with: Xwayland keeps the last point it saw and names no window.
  EXPECT_TRUE(desktop::WaitUntil([&] { return XPointer().child == None; }, Seconds(2)));
  EXPECT_EQ(XPointer().x, 150);
  EXPECT_EQ(XPointer().y, 160);
}

class KwinHarness : public testing::Test {
 protected:
  // The session is left to each test, because they need different options.
  void SetUp() override {
    if (const std::optional<std::string> missing = KwinMissing()) GTEST_SKIP() << *missing;
  }
};

TEST_F(KwinHarness, ScreenshotsAreInTheOutputsOwnPixels) {
  // At 1.25 the default 1024 x 768 becomes 1280 x 960. The area below scales likewise: 200 x 160
  // to 250 x 200, and its corner (100, 120) to (125, 150). All these products are whole, so
  // rounding plays no part.
  KwinSession session({.scale = 1.25});
  const Screenshot whole = session.Capture();
  EXPECT_EQ(whole.width, 1280);
  EXPECT_EQ(whole.height, 960);
  const Screenshot part = session.Capture({100, 120, 200, 160});
  EXPECT_EQ(part.width, 250);
  EXPECT_EQ(part.height, 200);
  EXPECT_EQ(part.left, 125);
  EXPECT_EQ(part.top, 150);
}

TEST_F(KwinHarness, FakeInputMovesThePointerOverXwaylandWindows) {
  KwinSession session({.xwayland = true});
  const Window window = MapRedSquare(session);
  const auto pointer = [&] { return desktop::QueryPointer(session.X()); };
  session.Pointer().MoveTo(150, 160);
  EXPECT_TRUE(
      desktop::WaitUntil([&] { return pointer().x == 150 && pointer().y == 160; }, Seconds(2)));
  EXPECT_EQ(pointer().child, window);
  // 150 + 10 = 160 and 160 - 3 = 157.
  session.Pointer().MoveBy(10, -3);
  EXPECT_TRUE(
      desktop::WaitUntil([&] { return pointer().x == 160 && pointer().y == 157; }, Seconds(2)));
}

TEST_F(KwinHarness, KscreenDoctorScalesTheOutput) {
  KwinSession session;
  ASSERT_EQ(session.Capture().width, 1024);
  session.KscreenDoctor({"output.Virtual-0.scale.2"});
  // The mode stays; the layout halves.
  EXPECT_TRUE(desktop::WaitUntil(
      [&] {
        // At scale 2 the 512 logical pixels fill 1024 of the output's own; until the change takes
        // effect the same area gives a shot 512 wide.
        return session.Capture({0, 0, 512, 384}).width == 1024;
      },
      Seconds(5)));
}

}  // namespace
}  // namespace wayland
