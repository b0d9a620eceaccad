#include "DesktopStripFixture.h"

namespace desktop {
namespace {

using StripExitTest = StripTest;

// A sanitized build checks the whole heap for leaks on its way out: some 100 ms on a quiet
// machine, three times that with every CPU busy, and more beside a full parallel test run.
constexpr std::chrono::seconds ExitTimeout{3};

TEST_P(StripExitTest, ClickOnExitEndsTheProgramWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));

  Click(Middle("ExitButton"));
  const std::optional<int> status = program_->WaitForExit(ExitTimeout);
  ASSERT_TRUE(status) << "still running after a click on Exit";
  EXPECT_EQ(ExitCode(*status), 0) << session_->OutputOf(PEEKSTRIP_BINARY);
}

// A press taken off the button before the release is no click; the button works afterwards.
TEST_P(StripExitTest, PressOnExitReleasedElsewhereDoesNotEndIt) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  const Point button = Middle("ExitButton");
  const Point blank = OnStrip(Env().blank);

  session_->MovePointer(button.x, button.y);
  session_->PressButton();
  session_->MovePointer(blank.x, blank.y);
  session_->ReleaseButton();
  EXPECT_FALSE(program_->WaitForExit(std::chrono::seconds(1)));

  Click(button);
  const std::optional<int> status = program_->WaitForExit(ExitTimeout);
  ASSERT_TRUE(status);
  EXPECT_EQ(ExitCode(*status), 0);
}

// The button answers on its own pixels and on none beside them: a click just outside any of its
// sides leaves the strip as it is, one on its last column ends the program.
TEST_P(StripExitTest, OnlyClicksOnTheButtonsOwnPixelsEndIt) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  const Box button = Layout().Control("ExitButton");
  const int middleX = button.x + button.width / 2;
  const int middleY = button.y + button.height / 2;
  const struct {
    const char* where;
    Point client;
  } outside[] = {{"right of its last column", {button.x + button.width, middleY}},
                 {"below its last row", {middleX, button.y + button.height}},
                 {"above its first row", {middleX, button.y - 1}},
                 {"left of its first column", {button.x - 1, middleY}}};
  Display* display = session_->Dpy();
  const auto viewable = [&] {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, strip_, &attributes) != 0 &&
           attributes.map_state == IsViewable;
  };
  for (const auto& click : outside) {
    SCOPED_TRACE(click.where);
    Click(OnStrip(click.client));
    // An Exit unloads the window at once, long before the program has ended.
    ASSERT_FALSE(WaitUntil([&] { return !viewable(); }, Seconds(0.5))) << "the click ended it";
  }

  Click(OnStrip({button.x + button.width - 1, middleY}));
  const std::optional<int> status = program_->WaitForExit(ExitTimeout);
  ASSERT_TRUE(status) << "still running after a click on the button's last column";
  EXPECT_EQ(ExitCode(*status), 0);
}

TEST_P(StripExitTest, LosingTheServerEndsItWithStatusOneAndOneLine) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));

  session_->StopServer();
  const std::optional<int> status = program_->WaitForExit(ExitTimeout);
  ASSERT_TRUE(status) << "still running without its server";
  EXPECT_EQ(ExitCode(*status), 1);
  EXPECT_EQ(session_->OutputOf(PEEKSTRIP_BINARY), "peekstrip: X connection lost\n");
}

INSTANTIATE_TEST_SUITE_P(Environments, StripExitTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
