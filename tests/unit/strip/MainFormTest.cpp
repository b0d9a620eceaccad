/*
 * Checks the main window as a whole on a headless toolkit: its layout, its captions before any
 * tick, the Exit button and the two ways the program ends. Each test builds its own fixture, and
 * what it sees depends on how far it goes: the bare object has only its layout, Start shows the
 * window, and Tick lets the timer handler run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "HeadlessStripFixture.h"
#include "form/AppConstants.h"

namespace {

// Its handlers hold the window object itself: a copy or a move would leave them behind.
static_assert(!std::is_copy_constructible_v<MainForm> && !std::is_copy_assignable_v<MainForm> &&
              !std::is_move_constructible_v<MainForm> && !std::is_move_assignable_v<MainForm>);

TEST(MainForm, IsBuiltFromItsLayout) {
  HeadlessStripFixture strip;
  toolkit::DrawnForm& window = strip.Window();
  EXPECT_EQ(window.BorderStyle(), 0);
  EXPECT_EQ(window.Image().At(100, 20), (toolkit::Rgb{255, 224, 192}));
  std::vector<std::string> names;
  for (toolkit::Control* control : window.Controls()) names.push_back(control->Name());
  // The comparison covers order as well as names, so reordering the controls in the layout fails
  // here too.
  EXPECT_EQ(names, (std::vector<std::string>{"ClockTimer", "ExitButton", "YPos", "XPos", "Label2",
                                             "Label1", "TimeLabel", "DateLabel", "VersionLabel"}));
  // At 15 twips per pixel every laid-out measure is a whole pixel.
  toolkit::Control& exit = window.ControlNamed("ExitButton");
  EXPECT_EQ(exit.GetProperty("Left"), 308);
  EXPECT_EQ(exit.GetProperty("Top"), 32);
  EXPECT_EQ(exit.GetProperty("Width"), 61);
  EXPECT_EQ(exit.GetProperty("Height"), 17);
  // Start has not run, so these are the laid-out values: the timer is off and its interval is 100,
  // while the running strip ticks every 30 ms.
  EXPECT_FALSE(window.TimerNamed("ClockTimer").Enabled());
  EXPECT_EQ(window.TimerNamed("ClockTimer").Interval(), 100);
}

TEST(MainForm, ShowsLaidOutCaptionsUntilTheFirstTick) {
  HeadlessStripFixture strip;
  strip.Start();
  EXPECT_EQ(strip.Caption("VersionLabel"), "Ver. 2.6.4");  // replaced before it is first shown
  EXPECT_EQ(strip.Caption("DateLabel"), "Date");
  EXPECT_EQ(strip.Caption("TimeLabel"), "Time");
  EXPECT_EQ(strip.Caption("XPos"), "");
  EXPECT_EQ(strip.Caption("YPos"), "");
  EXPECT_EQ(strip.Caption("Label1"), "X:");
  EXPECT_EQ(strip.Caption("Label2"), "Y:");
}

TEST(MainForm, ExitButtonFollowsTheBuildSwitch) {
  HeadlessStripFixture strip;
  strip.Start();
  toolkit::Button& exit = strip.Window().ButtonNamed("ExitButton");
  // Written against the constant, so the test holds in both builds.
  EXPECT_EQ(exit.Visible(), !HideExitButton);
  EXPECT_EQ(exit.Enabled(), !HideExitButton);
  // A hidden button offers no way out.
  strip.toolkit.Click("ExitButton");
  EXPECT_EQ(strip.toolkit.ExitStatus().has_value(), !HideExitButton);
}

TEST(MainForm, ExitStopsTheTimerBeforeUnloadingWhereverTheSlideStands) {
  if (HideExitButton) GTEST_SKIP() << "built without an Exit button";
  HeadlessStripFixture strip;
  strip.Start();
  // Away from the very start there is no wait before the slide. The full way of 660 twips takes 24
  // ticks, so five stop it short of the end.
  strip.toolkit.Driver().SetPointer(10, 600);
  strip.Tick(5);  // half-way up
  ASSERT_GT(strip.State().SlideOffset, 0);
  strip.toolkit.Click("ExitButton");

  EXPECT_EQ(strip.toolkit.ExitStatus(), std::optional<int>(0));
  const std::deque<std::string>& trace = strip.toolkit.Trace();
  const auto click = std::find(trace.begin(), trace.end(), "ExitButton_Click");
  ASSERT_NE(click, trace.end());
  // Comparing everything from the click to the end of the trace fixes the order and also rules out
  // a stray event in between.
  EXPECT_EQ(std::vector<std::string>(click, trace.end()),
            (std::vector<std::string>{"ExitButton_Click", "ClockTimer.Enabled=false",
                                      "MainForm.Unload", "MainForm_Terminate"}));
  strip.Tick(100);
  // The trace is held by reference, so a tick among these 100 would show up as a newer last entry.
  EXPECT_EQ(trace.back(), "MainForm_Terminate");  // no tick after the click
  EXPECT_FALSE(strip.Window().Shown());
}

TEST(MainForm, RunDeliversEventsUntilTheProgramEnds) {
  // Run loads, shows and ticks on until a handler's error ends the program with status 1.
  HeadlessStripFixture strip;
  // The absurd scale provokes the error: three rows alone come to 3e9 twips, more than a 32-bit
  // integer holds.
  strip.toolkit.SetScreen({.twipsPerPixelY = 1e9f});
  // Keeps what the failing run writes to stderr out of the test output; the text itself is not
  // checked.
  testing::internal::CaptureStderr();
  EXPECT_EQ(strip.toolkit.Run(strip.mainForm.Window()), 1);
  testing::internal::GetCapturedStderr();
}

}  // namespace
