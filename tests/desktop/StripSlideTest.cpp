#include <signal.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "DesktopStripFixture.h"

namespace desktop {
namespace {

using StripSlideTest = StripTest;

// A tick is 30 ms. Leaving the fully shown strip waits 10 ticks, then the strip climbs 28 twips
// a tick (705 twips / 25 steps at 96 dpi): 24 steps to the hidden offset, 34 ticks = 1.02 s.
// The bounds leave room for a loaded machine; the end position is exact.
TEST_P(StripSlideTest, HidesAfterTheCursorLeavesKeepingThreeRowsOnScreen) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  ASSERT_TRUE(HoldsFor([&] { return Top() == 0; }, Seconds(0.2)));

  session_->MovePointer(Away().x, Away().y);
  const std::optional<Seconds> hidden = TimeUntilTop(Env().hiddenTop, Seconds(4));
  ASSERT_TRUE(hidden) << "top stopped at " << Top();
  EXPECT_GE(hidden->count(), 0.9);
  EXPECT_LE(hidden->count(), 2.0);
  EXPECT_EQ(Top() + Env().height, 3);
  EXPECT_TRUE(HoldsFor([&] { return Top() == Env().hiddenTop; }, Seconds(0.4)));
}

// A plain X server always knows where the pointer is: one resting on the strip, however long,
// keeps it shown (on Xwayland the strip stops believing a still pointer after three seconds).
TEST_P(StripSlideTest, APointerRestingOnItKeepsItShown) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  EXPECT_TRUE(HoldsFor([&] { return Top() == 0; }, Seconds(4)));
}

// The strip starts with the cursor counted as away, so the first tick already climbs: no wait,
// 24 steps = 0.72 s from the first tick.
TEST_P(StripSlideTest, StartedWithTheCursorAwayItClimbsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Away()));

  const std::optional<Seconds> moving = WaitUntil([&] { return Top() < 0; }, Seconds(2));
  ASSERT_TRUE(moving);
  EXPECT_LE(moving->count(), 0.3);
  const std::optional<Seconds> hidden = TimeUntilTop(Env().hiddenTop, Seconds(4));
  ASSERT_TRUE(hidden) << "top stopped at " << Top();
  EXPECT_GE(hidden->count(), 0.6);
  EXPECT_LE(hidden->count(), 1.5);
}

// A strip stopped mid-slide (or starved) for half a second drops the ticks it missed: it goes
// on a step a tick, instead of catching up in a burst that would make it jump. A step is the
// window's height / 25 in twips, under 2 pixels at 47 pixels high.
TEST_P(StripSlideTest, AfterAStallGoesOnAStepATick) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Away()));
  ASSERT_TRUE(WaitUntil([&] { return Top() <= -10; }, Seconds(2))) << "top stopped at " << Top();
  ASSERT_EQ(kill(program_->Pid(), SIGSTOP), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const int stoppedAt = Top();
  ASSERT_EQ(kill(program_->Pid(), SIGCONT), 0);
  const int stepPixels = static_cast<int>(std::ceil(Env().height / 25.0));
  ASSERT_GT(stoppedAt, Env().hiddenTop + 3 * stepPixels) << "stopped too late to tell";

  // However late the reads come, the strip can have moved at most a step for each tick that
  // fell between them, and one more.
  const Seconds tick(0.03);
  auto previousRead = std::chrono::steady_clock::now();
  int top = stoppedAt;
  const auto done = WaitUntil(
      [&] {
        const auto read = std::chrono::steady_clock::now();
        const int now = Top();
        const Seconds since = std::chrono::steady_clock::now() - previousRead;
        const int ticks = static_cast<int>(since / tick) + 1;
        EXPECT_LE(top - now, stepPixels * ticks)
            << "from " << top << " to " << now << " in " << since.count() << " s";
        EXPECT_LE(now, top) << "the strip went back down";
        top = now;
        previousRead = read;
        return now == Env().hiddenTop;
      },
      Seconds(2));
  EXPECT_TRUE(done) << "stopped at " << stoppedAt << ", went on to " << Top();
}

// Of the three rows a hidden strip keeps on screen, the top two bring it back and the last one
// does not: the strip's own last row never counts as over it.
TEST_P(StripSlideTest, OnlyTheTopTwoRowsOfTheSliverBringItBack) {
  struct Case {
    int row;
    bool returns;
  };
  const Case cases[] = {{2, false}, {1, true}, {0, true}};
  ASSERT_NO_FATAL_FAILURE(StartStrip(Away()));
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    session_->MovePointer(Away().x, Away().y);
    ASSERT_TRUE(TimeUntilTop(Env().hiddenTop, Seconds(4)));

    session_->MovePointer(Over().x, c.row);
    if (!c.returns) {
      EXPECT_TRUE(HoldsFor([&] { return Top() == Env().hiddenTop; }, Seconds(0.6)));
      continue;
    }
    // Coming back does not wait: 24 steps of 28 twips, 0.72 s.
    const std::optional<Seconds> shown = TimeUntilTop(0, Seconds(4));
    ASSERT_TRUE(shown) << "top stopped at " << Top();
    EXPECT_GE(shown->count(), 0.6);
    EXPECT_LE(shown->count(), 1.5);
    EXPECT_TRUE(HoldsFor([&] { return Top() == 0; }, Seconds(0.4)));
  }
}

// While shown, the strip counts columns left .. left + width - 1 and rows 0 .. height - 2 as
// over it. A point away starts the hide within 10 waiting ticks and a step.
TEST_P(StripSlideTest, HoverCoversTheStripButItsLastRow) {
  struct Case {
    const char* where;
    Point point;
    bool over;
  };
  const int right = Env().left + Env().width;
  const int middle = Over().x;
  const Case cases[] = {
      {"column left of it", {Env().left - 1, 10}, false},
      {"its first column", {Env().left, 10}, true},
      {"its last column", {right - 1, 10}, true},
      {"column right of it", {right, 10}, false},
      {"its last row but one", {middle, Env().height - 2}, true},
      {"its last row", {middle, Env().height - 1}, false},
  };
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    session_->MovePointer(c.point.x, c.point.y);
    if (c.over) {
      EXPECT_TRUE(HoldsFor([&] { return Top() == 0; }, Seconds(0.6)));
    } else {
      EXPECT_TRUE(WaitUntil([&] { return Top() < 0; }, Seconds(1)));
    }
    session_->MovePointer(Over().x, Over().y);
    ASSERT_TRUE(TimeUntilTop(0, Seconds(4)));
  }
}

INSTANTIATE_TEST_SUITE_P(Environments, StripSlideTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
