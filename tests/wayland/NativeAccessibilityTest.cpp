// The strip on its native Wayland backend as a screen reader finds it: at-spi2-core's launcher
// and registry on a session bus of the test's own, pyatspi as the reader, headless sway as the
// desktop. Its boxes are relative to the strip's output, where no global position is known.
#include "NativeStripFixture.h"
#include "desktop/AccessibilityBus.h"
#include "desktop/StripLayout.h"

namespace wayland {
namespace {

using desktop::AccessibilityBus;
using desktop::Seconds;

class NativeAccessibility : public NativeStripFixture {
 protected:
  void SetUp() override {
    NativeStripFixture::SetUp();
    if (IsSkipped()) return;
    if (const std::optional<std::string> missing = desktop::AccessibilityMissing()) {
      GTEST_SKIP() << *missing;
    }
    StartSway(1024, 768, 1);
    bus_ = std::make_unique<AccessibilityBus>(AccessibilityBus::Launcher::On);
  }

  // The strip, started with the pointer away: it climbs at once, 24 steps of a tick.
  void Launch() {
    session_->Pointer().MoveTo(AwayX, AwayY);
    desktop::ChildProcess::Environment environment = bus_->Environment();
    environment.insert(environment.end(), {{"PEEKSTRIP_BACKEND", "wayland"},
                                           {"LC_ALL", "en_US.UTF-8"},
                                           {"LD_PRELOAD", FAKETIME_LIBRARY},
                                           {"FAKETIME", "@2027-01-04 09:08:00"},
                                           {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                           {"ASAN_OPTIONS", "verify_asan_link_order=0"}});
    strip_ = session_->Launch({PEEKSTRIP_BINARY}, environment);
    const std::optional<Seconds> hidden = TimeUntil(Hidden, Seconds(10));
    ASSERT_TRUE(hidden) << Print(Drawn(Capture()));
    // A sanitized start on a loaded machine takes seconds; a strip held up takes for ever.
    EXPECT_LE(hidden->count(), 5);
  }

  // A control's box as the hidden strip holds it: its top rows above the output's edge.
  static std::string HiddenExtents(const std::string& control) {
    const desktop::Box box = desktop::StripLayout(1024, 768, 96).Control(control);
    const int top = Hidden.height - Shown.height;
    return std::to_string(Shown.x + box.x) + "," + std::to_string(top + box.y) + "," +
           std::to_string(box.width) + "," + std::to_string(box.height);
  }

  std::unique_ptr<AccessibilityBus> bus_;
};

TEST_F(NativeAccessibility, ReaderFindsTheControlsOnTheStripsOutputAndPressesExit) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const AccessibilityBus::Answer tree = bus_->Client({"tree"}, Seconds(40));
  ASSERT_EQ(tree.status, 0) << strip_->Pid();
  ASSERT_EQ(tree.lines.size(), 10u);
  EXPECT_EQ(tree.lines[1], "window\tpeekstrip\t\t343,-44,338,47\tshowing visible\t");
  EXPECT_EQ(tree.lines[2], "push button\tExit\t\t" + HiddenExtents("ExitButton") +
                               "\tfocusable showing visible\t");
  EXPECT_EQ(tree.lines[4], "label\t04 Jan 2027\t04 Jan 2027\t" + HiddenExtents("DateLabel") +
                               "\tshowing visible\t");
  // Off every surface of the strip's, the pointer reads as 0, 0.
  EXPECT_EQ(tree.lines[8], "label\t0\t0\t" + HiddenExtents("XPos") + "\tshowing visible\tX:");

  const AccessibilityBus::Answer click = bus_->Client({"click"}, Seconds(40));
  ASSERT_EQ(click.lines, std::vector<std::string>{"1 click True"});
  const std::optional<int> status = strip_->WaitForExit(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "the strip still runs";
  EXPECT_EQ(desktop::ExitCode(*status), 0) << session_->OutputOf(PEEKSTRIP_BINARY);
}

// The Wayland driver's wait serves the buses as the X11 driver's does: a session bus that does
// not answer (stopped) holds nothing up, and once it runs again the strip is found.
TEST_F(NativeAccessibility, AStoppedSessionBusHoldsNothingUpAndIsJoinedWhenItRunsAgain) {
  bus_->Freeze(bus_->SessionDaemon());
  ASSERT_NO_FATAL_FAILURE(Launch());
  bus_->Thaw(bus_->SessionDaemon());
  const AccessibilityBus::Answer tree = bus_->Client({"tree"}, Seconds(40));
  EXPECT_EQ(tree.status, 0);
  EXPECT_EQ(tree.lines.size(), 10u);
}

}  // namespace
}  // namespace wayland
