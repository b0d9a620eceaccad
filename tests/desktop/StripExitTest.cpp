#include "StripFixture.h"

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
