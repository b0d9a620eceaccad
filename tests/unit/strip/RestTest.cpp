// Rest: which ticks can only repeat the last one, and proof that leaving them out changes
// nothing the strip shows or does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "HeadlessStripFixture.h"
#include "strip/Rest.h"
#include "toolkit/kit/TimerGrid.h"

namespace {

// At 1024 pixels and 15 twips per pixel the strip covers columns 343 to 680; shown, rows 0 to
// 45 are over it; hidden (top -44 px), rows 0 and 1.
constexpr toolkit::POINT Away{10, 600};
constexpr toolkit::POINT Over{500, 10};
constexpr toolkit::POINT Sliver{500, 0};

// The cursor held at a point for a number of ticks.
struct Hold {
  toolkit::POINT at;
  int ticks;
};

struct AtRestCase {
  const char* name;
  std::vector<Hold> before;
  toolkit::POINT during;  // the cursor in the tick under test
  bool movedByAnotherClient;
  bool atRest;
};

class RestDecision : public testing::TestWithParam<AtRestCase> {};

TEST_P(RestDecision, HoldsOnlyWhenTheTickChangedNothingButTheCountdown) {
  const AtRestCase& c = GetParam();
  HeadlessStripFixture strip;
  strip.Start();
  for (const Hold& hold : c.before) {
    strip.toolkit.Driver().SetPointer(hold.at.x, hold.at.y);
    strip.Tick(hold.ticks);
  }
  if (c.movedByAnotherClient) strip.Window().SetTop(0);
  strip.toolkit.Driver().SetPointer(c.during.x, c.during.y);
  const TickStart start = TickStartOf(strip.mainForm.Strip());
  strip.Tick();
  EXPECT_EQ(AtRest(start, strip.mainForm.Strip()), c.atRest)
      << "HideDelay " << strip.State().HideDelay << ", SlideOffset " << strip.State().SlideOffset;
}

// 10 ticks of wait after leaving the shown strip, then 23 steps of 28 twips and one of 16.
INSTANTIATE_TEST_SUITE_P(
    StateTable, RestDecision,
    testing::Values(
        AtRestCase{"Shown", {{Over, 5}}, Over, false, true},
        AtRestCase{"LeavingArmsTheWait", {{Over, 5}}, Away, false, false},
        AtRestCase{"Waiting", {{Over, 5}, {Away, 3}}, Away, false, false},
        AtRestCase{"WaitingWithTheCursorBack", {{Over, 5}, {Away, 3}}, Over, false, false},
        AtRestCase{"LastTickOfTheWait", {{Over, 5}, {Away, 9}}, Away, false, false},
        AtRestCase{"Hiding", {{Over, 5}, {Away, 15}}, Away, false, false},
        AtRestCase{"LastShortenedStep", {{Over, 5}, {Away, 33}}, Away, false, false},
        AtRestCase{"JustHidden", {{Over, 5}, {Away, 34}}, Away, false, true},
        AtRestCase{"Hidden", {{Away, 40}}, Away, false, true},
        AtRestCase{"Showing", {{Away, 40}}, Sliver, false, false},
        AtRestCase{"LastStepDown", {{Away, 40}, {Sliver, 23}}, Over, false, false},
        AtRestCase{"JustShown", {{Away, 40}, {Sliver, 24}}, Over, false, true},
        AtRestCase{"HiddenPutBackAfterAMove", {{Away, 40}}, Away, true, false},
        AtRestCase{"HiddenAfterThePutBack", {{Away, 40}, {Away, 1}}, Away, false, true}),
    [](const testing::TestParamInfo<AtRestCase>& row) { return std::string(row.param.name); });

struct PassCase {
  const char* name;
  std::int32_t countdown;
  int clockMillisecond;          // of the second the labels show
  std::int64_t untilNextTickUs;  // when the timer's next tick is due
  std::int32_t ticks;
};

class TicksToPassTable : public testing::TestWithParam<PassCase> {};

TEST_P(TicksToPassTable, StopsBeforeTheNewSecondAndTheTopmostTick) {
  const PassCase& c = GetParam();
  HeadlessStripFixture strip;
  strip.toolkit.Clock().Set({2026, 6, 1, 12, 0, 0});
  strip.Start();
  strip.toolkit.Driver().SetPointer(Over.x, Over.y);
  strip.Tick(5);
  // The next tick reads the clock at `clockMillisecond`.
  strip.toolkit.Clock().Set({2026, 6, 1, 12, 0, 0}, c.clockMillisecond - TickIntervalMs);
  strip.Tick();
  strip.mainForm.Strip().state.TopMostCountdown = c.countdown;
  EXPECT_EQ(TicksToPass(strip.mainForm.Strip(), c.untilNextTickUs), c.ticks);
}

// A tick less than 2 ms before the new second runs: it may start late enough to show it.
INSTANTIATE_TEST_SUITE_P(Bounds, TicksToPassTable,
                         testing::Values(PassCase{"CountdownAt1", 1, 0, 30000, 0},
                                         PassCase{"CountdownAt2", 2, 0, 30000, 1},
                                         PassCase{"CountdownFarOff", 67, 100, 30000, 29},
                                         PassCase{"CountdownAtZeroStaysOut", 0, 100, 30000, 29},
                                         PassCase{"TwoTicksBeforeTheSecond", 67, 910, 30000, 2},
                                         PassCase{"TickDueSoon", 67, 910, 1000, 3},
                                         PassCase{"OneTickBeforeTheSecond", 67, 940, 30000, 1},
                                         PassCase{"TickJustInsideTheMargin", 67, 969, 30000, 0},
                                         PassCase{"NextTickShowsTheNewSecond", 67, 990, 30000, 0}),
                         [](const testing::TestParamInfo<PassCase>& row) {
                           return std::string(row.param.name);
                         });

TEST(TicksToPass, NoneWhileTheTicksReadingsShowTwoDays) {
  HeadlessStripFixture strip;
  strip.Start();
  strip.toolkit.Driver().SetPointer(Over.x, Over.y);
  strip.Tick(5);
  // The next tick reads the date at 23:59:59.999 and the time at midnight.
  strip.toolkit.Clock().Set({2026, 12, 31, 23, 59, 59}, 999 - TickIntervalMs);
  strip.toolkit.Clock().SetStepPerReading(1);
  strip.Tick();
  ASSERT_EQ(strip.Caption("DateLabel"), "31 Dec 2026");
  strip.mainForm.Strip().state.TopMostCountdown = 67;
  EXPECT_EQ(TicksToPass(strip.mainForm.Strip(), 30000), 0);
  // The tick after mends the date, 32 ms into the new second.
  strip.Tick();
  ASSERT_EQ(strip.Caption("DateLabel"), "01 Jan 2027");
  strip.mainForm.Strip().state.TopMostCountdown = 67;
  EXPECT_EQ(TicksToPass(strip.mainForm.Strip(), 30000), 32);
}

TEST(PassTicks, CountsTheTopmostCountdownDownAndLeavesZeroAlone) {
  HeadlessStripFixture strip;
  strip.Start();
  StripState& state = strip.mainForm.Strip().state;
  state.TopMostCountdown = 67;
  PassTicks(strip.mainForm.Strip(), 66);
  EXPECT_EQ(state.TopMostCountdown, 1);
  state.TopMostCountdown = 0;
  PassTicks(strip.mainForm.Strip(), 5);
  EXPECT_EQ(state.TopMostCountdown, 0);
}

TEST(TicksPassedByWake, CountsTheTicksLeftOutThatHaveComeByTheWakeUp) {
  // Ticks 30 apart, the first of 10 left out due at 0; the wake-up comes at `sinceDue`.
  const struct {
    std::int64_t sinceDue;
    std::int32_t passed;
  } cases[] = {{-5, 0}, {0, 1}, {29, 1}, {30, 2}, {95, 4}, {269, 9}, {270, 10}, {10000, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(toolkit::TicksPassedByWake(c.sinceDue, 30, 10), c.passed) << "at " << c.sinceDue;
  }
}

// What a tick leaves on view: the window's top and the four texts that change.
struct Sample {
  int topPx;
  std::string date, time, x, y;
  std::size_t setWindowPosCalls;
  bool operator==(const Sample&) const = default;
};

// Something the test does 7 ms after a tick, in both runs alike.
using Action = std::function<void(HeadlessStripFixture&)>;

// One run of the strip under a script of actions, sampled after every tick.
struct ScriptedRun {
  std::vector<Sample> samples;
  std::vector<std::int64_t> topMostAtMs;
  std::int64_t timerEvents;
};

ScriptedRun RunScript(bool rest, const toolkit::LocalDateTime& start, int startMs,
                      const std::vector<std::vector<Action>>& actionsAfterTick) {
  HeadlessStripFixture strip;
  strip.toolkit.Driver().SetWakeOnMotion(rest);
  strip.toolkit.Clock().Set(start, startMs);
  strip.Start();
  ScriptedRun run;
  for (const std::vector<Action>& actions : actionsAfterTick) {
    strip.toolkit.Advance(7);
    for (const Action& action : actions) action(strip);
    strip.toolkit.Advance(TickIntervalMs - 7);
    run.samples.push_back({strip.Window().TopPx(), strip.Caption("DateLabel"),
                           strip.Caption("TimeLabel"), strip.Caption("XPos"), strip.Caption("YPos"),
                           strip.toolkit.SetWindowPosCalls().size()});
  }
  for (const SetWindowPosCall& call : strip.toolkit.SetWindowPosCalls()) {
    run.topMostAtMs.push_back(call.atMs);
  }
  run.timerEvents = strip.toolkit.TimerEvents();
  return run;
}

// Runs the script ticking every 30 ms and with rest, and compares the two tick by tick.
ScriptedRun ExpectSameAsTickingEvery30Ms(const toolkit::LocalDateTime& start, int startMs,
                                         const std::vector<std::vector<Action>>& script) {
  const ScriptedRun plain = RunScript(false, start, startMs, script);
  const ScriptedRun rested = RunScript(true, start, startMs, script);
  for (std::size_t tick = 0; tick < script.size(); ++tick) {
    const Sample& p = plain.samples[tick];
    const Sample& r = rested.samples[tick];
    if (p == r) continue;
    ADD_FAILURE() << "tick " << tick + 1 << ": every 30 ms top " << p.topPx << " " << p.date << " "
                  << p.time << " (" << p.x << ", " << p.y << ") " << p.setWindowPosCalls
                  << " SetWindowPos; with rest top " << r.topPx << " " << r.date << " " << r.time
                  << " (" << r.x << ", " << r.y << ") " << r.setWindowPosCalls;
    break;
  }
  EXPECT_EQ(plain.topMostAtMs, rested.topMostAtMs);
  EXPECT_EQ(plain.timerEvents, static_cast<std::int64_t>(script.size()));
  return rested;
}

Action CursorTo(toolkit::POINT at) {
  return [at](HeadlessStripFixture& strip) { strip.toolkit.Driver().SetPointer(at.x, at.y); };
}

// A still cursor for `ticks` ticks, starting with the move to it.
void HoldStill(std::vector<std::vector<Action>>& script, toolkit::POINT at, int ticks) {
  script.push_back({CursorTo(at)});
  script.resize(script.size() + static_cast<std::size_t>(ticks - 1));
}

constexpr toolkit::LocalDateTime NewYearsEve{2026, 12, 31, 23, 59, 57};

TEST(RestSchedule, StillOverTheShownStripAcrossMidnightAndTopmostTicks) {
  std::vector<std::vector<Action>> script;
  HoldStill(script, Over, 300);  // 9 s: midnight, the new year and four topmost ticks
  const ScriptedRun rested = ExpectSameAsTickingEvery30Ms(NewYearsEve, 500, script);
  EXPECT_EQ(rested.samples.back().date, "01 Jan 2027");
  // About one tick a second and one per topmost tick, where every 30 ms is 300.
  EXPECT_LE(rested.timerEvents, 25);
}

TEST(RestSchedule, StillAwayFromTheHiddenStripAcrossMidnightAndTopmostTicks) {
  std::vector<std::vector<Action>> script;
  HoldStill(script, Away, 300);
  const ScriptedRun rested = ExpectSameAsTickingEvery30Ms(NewYearsEve, 990, script);
  EXPECT_EQ(rested.samples.back().topPx, -44);
  EXPECT_LE(rested.timerEvents, 34 + 25);  // the slide up runs every tick
}

TEST(RestSchedule, StillOnTheSliverThenOffItAgain) {
  std::vector<std::vector<Action>> script;
  HoldStill(script, {500, 2}, 150);  // the third row shows the strip but counts as away
  HoldStill(script, Sliver, 100);
  HoldStill(script, {500, 46}, 100);  // the shown strip's last row counts as away
  ExpectSameAsTickingEvery30Ms(NewYearsEve, 0, script);
}

TEST(RestSchedule, AClockSetWhileRestingShowsAtTheSameTick) {
  std::vector<std::vector<Action>> script;
  HoldStill(script, Over, 100);
  script[60].push_back([](HeadlessStripFixture& strip) {
    strip.toolkit.Clock().Set({2027, 3, 28, 1, 59, 59}, 980);
  });
  const ScriptedRun rested = ExpectSameAsTickingEvery30Ms(NewYearsEve, 300, script);
  EXPECT_EQ(rested.samples[61].time, "02:00:00");
}

TEST(RestSchedule, AWindowMovedWhileRestingIsPutBackAtTheSameTick) {
  std::vector<std::vector<Action>> script;
  HoldStill(script, Away, 120);
  script[80].push_back([](HeadlessStripFixture& strip) {
    strip.Window().SetTop(300 * 15);  // another client moves it; its configure event wakes
    strip.toolkit.Driver().QueueWake();
  });
  const ScriptedRun rested = ExpectSameAsTickingEvery30Ms(NewYearsEve, 300, script);
  // The next tick puts it back, where a rest that slept through the move would leave it.
  EXPECT_EQ(rested.samples[80].topPx, -44);
}

// Seeded random paths: long still stretches away, over, on the sliver and on the edges of
// the hover bounds, between bursts of motion, from a minute before midnight.
TEST(RestSchedule, RandomPathsWithLongStillStretches) {
  const std::vector<toolkit::POINT> edges = {{342, 10}, {343, 10}, {680, 10}, {681, 10},
                                             {500, 45}, {500, 46}, {500, 1},  {500, 2}};
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto uniform = [&random](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto point = [&]() -> toolkit::POINT {
      switch (uniform(0, 3)) {
        case 0:
          return {uniform(343, 680), uniform(0, 45)};
        case 1:
          return edges[static_cast<std::size_t>(uniform(0, 7))];
        default:
          return {uniform(0, 1023), uniform(0, 767)};
      }
    };
    std::vector<std::vector<Action>> script;
    while (script.size() < 2000) {
      if (uniform(0, 2) == 0) {
        for (int tick = uniform(1, 40); tick > 0; --tick) script.push_back({CursorTo(point())});
      } else {
        HoldStill(script, point(), uniform(2, 250));
      }
    }
    const ScriptedRun rested = ExpectSameAsTickingEvery30Ms({2026, 12, 31, 23, 59, uniform(0, 59)},
                                                            uniform(0, 999), script);
    EXPECT_LT(rested.timerEvents, static_cast<std::int64_t>(script.size()) / 2);
  }
}

}  // namespace
