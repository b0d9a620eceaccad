// Rest: which ticks can only repeat the last one, and proof that leaving them out changes
// nothing the strip shows or does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "HeadlessStripFixture.h"
#include "strip/Rest.h"
#include "strip/SlideController.h"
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
  toolkit::POINT at = Over;  // the still cursor
  bool reader = false;       // assistive technology reads the strip
};

class TicksToPassTable : public testing::TestWithParam<PassCase> {};

TEST_P(TicksToPassTable, StopsBeforeTheNewSecondAndTheTopmostTick) {
  const PassCase& c = GetParam();
  HeadlessStripFixture strip;
  strip.toolkit.Clock().Set({2026, 6, 1, 12, 0, 0});
  strip.toolkit.Driver().SetServesAccessible(c.reader);
  strip.Start();
  strip.toolkit.Driver().SetPointer(c.at.x, c.at.y);
  strip.Tick(30);
  // The next tick reads the clock at `clockMillisecond`.
  strip.toolkit.Clock().Set({2026, 6, 1, 12, 0, 0}, c.clockMillisecond - TickIntervalMs);
  strip.Tick();
  strip.mainForm.Strip().state.TopMostCountdown = c.countdown;
  EXPECT_EQ(TicksToPass(strip.mainForm.Strip(), c.untilNextTickUs), c.ticks);
}

// A tick less than 2 ms before the new second runs: it may start late enough to show it; so
// does one due exactly 2 ms before it. Hidden, the new second shows nothing, unless assistive
// technology reads the strip.
INSTANTIATE_TEST_SUITE_P(
    Bounds, TicksToPassTable,
    testing::Values(PassCase{"CountdownAt1", 1, 0, 30000, 0},
                    PassCase{"CountdownAt2", 2, 0, 30000, 1},
                    PassCase{"CountdownFarOff", 67, 100, 30000, 29},
                    PassCase{"CountdownAtZeroStaysOut", 0, 100, 30000, 29},
                    PassCase{"TwoTicksBeforeTheSecond", 67, 910, 30000, 2},
                    PassCase{"TickDueSoon", 67, 910, 1000, 3},
                    PassCase{"TwoTicksThenOneOnTheMargin", 67, 908, 30000, 2},
                    PassCase{"OneTickBeforeTheSecond", 67, 940, 30000, 1},
                    PassCase{"TickJustInsideTheMargin", 67, 969, 30000, 0},
                    PassCase{"NextTickShowsTheNewSecond", 67, 990, 30000, 0},
                    PassCase{"HiddenPassesTheSecond", 67, 990, 30000, 66, Away},
                    PassCase{"HiddenUntilTheTopmostTick", 2, 990, 30000, 1, Away},
                    PassCase{"HiddenAndReadStopsBeforeTheSecond", 67, 910, 30000, 2, Away, true}),
    [](const testing::TestParamInfo<PassCase>& row) { return std::string(row.param.name); });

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

// What a tick leaves on view of the rested run: the window's top and the four texts that
// change.
struct Sample {
  int topPx;
  std::string date, time, x, y;
};

// Something the test does 7 ms after a tick, in both runs alike.
using Action = std::function<void(HeadlessStripFixture&)>;

// The rested run of a script, sampled after every tick.
struct ScriptedRun {
  std::vector<Sample> samples;
  std::int64_t timerEvents;
};

// Whether the strip rests hidden: away, and raised to where only its sliver shows.
bool Hidden(HeadlessStripFixture& strip) {
  const StripState& state = strip.State();
  return !state.MouseOver &&
         HiddenOffset(strip.Window().Height(), strip.toolkit.TheScreen().TwipsPerPixelY()) <=
             state.SlideOffset;
}

// Whether two images hold the same pixels in `area`.
bool SamePixels(const toolkit::FormImage& a, const toolkit::FormImage& b,
                const toolkit::PixelRect& area) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = area.y; y < area.y + area.height; ++y) {
    if (!std::equal(a.Row(y) + area.x, a.Row(y) + area.x + area.width, b.Row(y) + area.x)) {
      return false;
    }
  }
  return true;
}

// Where two runs of one script part after a tick that began at `sinceMs`; empty while they
// agree. What the screen shows must be the same, and must be the form's frame: the window's
// rows on screen hold what was painted last, also those that came into view since, and nothing
// is presented above the screen's top edge. The texts must be the same while the strip shows
// them or assistive technology reads them; hidden and unread, they may wait.
std::string Difference(HeadlessStripFixture& plain, HeadlessStripFixture& rested,
                       std::int64_t sinceMs) {
  const headless::HeadlessDriver& p = plain.toolkit.Driver();
  const headless::HeadlessDriver& r = rested.toolkit.Driver();
  if (plain.Window().TopPx() != rested.Window().TopPx()) {
    return "top " + std::to_string(plain.Window().TopPx()) + " every 30 ms, " +
           std::to_string(rested.Window().TopPx()) + " with rest";
  }
  if (plain.toolkit.SetWindowPosCalls().size() != rested.toolkit.SetWindowPosCalls().size()) {
    return "SetWindowPos calls " + std::to_string(plain.toolkit.SetWindowPosCalls().size()) +
           " every 30 ms, " + std::to_string(rested.toolkit.SetWindowPosCalls().size()) +
           " with rest";
  }
  for (HeadlessStripFixture* run : {&plain, &rested}) {
    const headless::HeadlessDriver& driver = run->toolkit.Driver();
    const char* name = run == &plain ? " every 30 ms" : " with rest";
    if (!SamePixels(driver.OnScreen(), run->Window().Frame(), driver.SeenArea())) {
      return std::string("the screen shows other pixels than the frame") + name;
    }
    const auto& presented = driver.Presentations();
    for (auto at = presented.rbegin(); at != presented.rend() && at->atMs > sinceMs; ++at) {
      if (at->area.y < at->seen.y) {
        return "presented from row " + std::to_string(at->area.y) + " above the screen" + name;
      }
    }
  }
  if (p.SeenArea() != r.SeenArea() || !SamePixels(p.OnScreen(), r.OnScreen(), p.SeenArea())) {
    return "the screen shows other pixels";
  }
  if (Hidden(plain) && !plain.toolkit.ServesAccessible()) return "";
  for (const char* label : {"DateLabel", "TimeLabel", "XPos", "YPos"}) {
    if (plain.Caption(label) != rested.Caption(label)) {
      return std::string(label) + " \"" + plain.Caption(label) + "\" every 30 ms, \"" +
             rested.Caption(label) + "\" with rest";
    }
  }
  return "";
}

// Runs the script ticking every 30 ms and with rest side by side, and compares the two tick by
// tick; `prepare` sets up both drivers before the start.
ScriptedRun ExpectSameAsTickingEvery30Ms(
    const toolkit::LocalDateTime& start, int startMs,
    const std::vector<std::vector<Action>>& script,
    const std::function<void(headless::HeadlessDriver&)>& prepare = {}) {
  HeadlessStripFixture plain;
  HeadlessStripFixture rested;
  for (HeadlessStripFixture* run : {&plain, &rested}) {
    run->toolkit.Driver().SetWakeOnMotion(run == &rested);
    if (prepare) prepare(run->toolkit.Driver());
    run->toolkit.Clock().Set(start, startMs);
    run->Start();
  }
  ScriptedRun result;
  for (std::size_t tick = 0; tick < script.size(); ++tick) {
    const std::int64_t sinceMs = rested.toolkit.Driver().NowMs();
    for (HeadlessStripFixture* run : {&plain, &rested}) {
      run->toolkit.Advance(7);
      for (const Action& action : script[tick]) action(*run);
      run->toolkit.Advance(TickIntervalMs - 7);
    }
    if (const std::string difference = Difference(plain, rested, sinceMs); !difference.empty()) {
      ADD_FAILURE() << "tick " << tick + 1 << ": " << difference;
      break;
    }
    result.samples.push_back({rested.Window().TopPx(), rested.Caption("DateLabel"),
                              rested.Caption("TimeLabel"), rested.Caption("XPos"),
                              rested.Caption("YPos")});
  }
  std::vector<std::int64_t> plainTopMost, restedTopMost;
  for (const SetWindowPosCall& call : plain.toolkit.SetWindowPosCalls()) {
    plainTopMost.push_back(call.atMs);
  }
  for (const SetWindowPosCall& call : rested.toolkit.SetWindowPosCalls()) {
    restedTopMost.push_back(call.atMs);
  }
  EXPECT_EQ(plainTopMost, restedTopMost);
  EXPECT_EQ(plain.toolkit.TimerEvents(), static_cast<std::int64_t>(script.size()));
  result.timerEvents = rested.toolkit.TimerEvents();
  return result;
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

// A driver as a platform would have it before the strip starts.
using DriverSetup = std::function<void(headless::HeadlessDriver&)>;
const DriverSetup Reader = [](headless::HeadlessDriver& driver) {
  driver.SetServesAccessible(true);
};

struct StillCase {
  const char* name;
  toolkit::LocalDateTime start;
  int startMs;
  std::vector<Hold> path;  // still stretches, each starting with the move to it
  DriverSetup driver;
  std::int64_t maxTimerEvents;  // where every 30 ms delivers one a tick
  int lastTopPx;
  const char* lastDate;  // of the rested run; null where a hidden strip may show an old one
  friend void PrintTo(const StillCase& c, std::ostream* out) { *out << c.name; }
};

class StillStretches : public testing::TestWithParam<StillCase> {};

TEST_P(StillStretches, RestAsTickingEvery30MsWouldAndSleepInBetween) {
  const StillCase& c = GetParam();
  std::vector<std::vector<Action>> script;
  for (const Hold& hold : c.path) HoldStill(script, hold.at, hold.ticks);
  const ScriptedRun rested = ExpectSameAsTickingEvery30Ms(c.start, c.startMs, script, c.driver);
  ASSERT_EQ(rested.samples.size(), script.size());
  EXPECT_LE(rested.timerEvents, c.maxTimerEvents);
  EXPECT_EQ(rested.samples.back().topPx, c.lastTopPx);
  if (c.lastDate != nullptr) {
    EXPECT_EQ(rested.samples.back().date, c.lastDate);
  }
}

// 9 s hold midnight and four topmost ticks; the slide up takes 24 ticks from the start away.
// Hidden and unread the strip wakes only for the topmost ticks; shown, or read, also for each
// new second. A pointer that cannot be read is at (0, 0), away, and rests as still as any.
// Xwayland stops believing a still pointer after a while: the tick that finds that out runs
// where ticking every 30 ms would find it, though the second has not changed.
INSTANTIATE_TEST_SUITE_P(
    RestSchedule, StillStretches,
    testing::Values(
        StillCase{"OverTheShownStripAcrossMidnight",
                  NewYearsEve,
                  500,
                  {{Over, 300}},
                  {},
                  25,
                  0,
                  "01 Jan 2027"},
        StillCase{"AwayFromTheHiddenStripAcrossMidnight",
                  NewYearsEve,
                  990,
                  {{Away, 300}},
                  {},
                  24 + 6,
                  -44,
                  nullptr},
        StillCase{"AwayWithAReader",
                  NewYearsEve,
                  990,
                  {{Away, 300}},
                  Reader,
                  24 + 15,
                  -44,
                  "01 Jan 2027"},
        StillCase{"PointerReadsFailing",
                  NewYearsEve,
                  990,
                  {{Over, 300}},
                  [](headless::HeadlessDriver& driver) { driver.SetPointerReadFails(true); },
                  24 + 6,
                  -44,
                  nullptr},
        StillCase{"StillPointerDoubtedBeforeTheNextSecond",
                  {2026, 6, 1, 12, 0, 0},
                  100,
                  {{Over, 200}},
                  [](headless::HeadlessDriver& driver) { driver.SetPointerBelievedFor(400); },
                  40,
                  -44,
                  "01 Jun 2026"},
        // A whole hide, a minute hidden across midnight, and a show.
        StillCase{"HideRestAMinuteAndShow",
                  {2026, 12, 31, 23, 59, 30},
                  250,
                  {{Over, 40}, {Away, 2000}, {Sliver, 60}},
                  {},
                  4 + 34 + 31 + 24 + 4,
                  0,
                  "01 Jan 2027"},
        StillCase{"HideRestAMinuteAndShowWithAReader",
                  {2026, 12, 31, 23, 59, 30},
                  250,
                  {{Over, 40}, {Away, 2000}, {Sliver, 60}},
                  Reader,
                  4 + 34 + 31 + 61 + 24 + 4,
                  0,
                  "01 Jan 2027"}),
    [](const testing::TestParamInfo<StillCase>& row) { return std::string(row.param.name); });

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
      // Now and then a reader comes or goes, as an assistive technology starts or stops.
      if (uniform(0, 9) == 0) {
        const bool reads = uniform(0, 1) == 0;
        script.push_back({[reads](HeadlessStripFixture& strip) {
          strip.toolkit.Driver().SetServesAccessible(reads);
        }});
      }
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
