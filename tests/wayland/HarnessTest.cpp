// The compositor harness itself: the pointer moved through the compositor reaches the X
// clients of its Xwayland, and screenshots show what they draw.
#include "SwaySession.h"
#include "desktop/XWindows.h"

namespace wayland {
namespace {

constexpr desktop::Box Square{100, 120, 200, 150};

class SwayHarness : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = SwayMissing()) GTEST_SKIP() << *missing;
    session_ = std::make_unique<SwaySession>();
  }

  // An override-redirect window of a flat red, where Square says, once sway shows it.
  Window MapRedSquare() {
    Display* display = session_->X();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF0000;
    const Window window = XCreateWindow(
        display, DefaultRootWindow(display), Square.x, Square.y, Square.width, Square.height, 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(display, window);
    XSync(display, False);
    const bool shown =
        desktop::WaitUntil(
            [&] { return session_->Capture(Square).At(Square.x + 5, Square.y + 5) == Red; },
            Seconds(5))
            .has_value();
    EXPECT_TRUE(shown) << "sway did not show the X window";
    return window;
  }

  desktop::PointerReport XPointer() { return desktop::QueryPointer(session_->X()); }

  static constexpr desktop::Rgb Red{255, 0, 0};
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
  EXPECT_TRUE(
      desktop::WaitUntil([&] { return XPointer().x == 150 && XPointer().y == 160; }, Seconds(2)));
  EXPECT_EQ(XPointer().child, window);
  // Relative steps from there, one pixel at a time as well as larger.
  session_->Pointer().MoveBy(1, 0);
  session_->Pointer().MoveBy(10, -3);
  EXPECT_TRUE(
      desktop::WaitUntil([&] { return XPointer().x == 161 && XPointer().y == 157; }, Seconds(2)));
}

TEST_F(SwayHarness, XwaylandLosesThePointerOffItsWindows) {
  const Window window = MapRedSquare();
  session_->Pointer().MoveTo(150, 160);
  ASSERT_TRUE(desktop::WaitUntil([&] { return XPointer().child == window; }, Seconds(2)));
  session_->Pointer().MoveTo(600, 500);
  // What the strip must cope with: Xwayland keeps the last point it saw and names no window.
  EXPECT_TRUE(desktop::WaitUntil([&] { return XPointer().child == None; }, Seconds(2)));
  EXPECT_EQ(XPointer().x, 150);
  EXPECT_EQ(XPointer().y, 160);
}

}  // namespace
}  // namespace wayland
