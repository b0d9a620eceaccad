// The strip under Wine while nothing moves: it must still keep its clock, answer the pointer at
// once and stay on top, whether it ticks on a fixed grid or sleeps between the ticks that can
// change something.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "StripOnWine.h"

namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;
using winetest::Area;
using winetest::BackColour;
using winetest::HiddenTop;
using winetest::Placement;
using winetest::ScreenImage;
using winetest::Shown;
using winetest::StripOnWine;
using winetest::TimeLabel;
using winetest::XPosLabel;
using winetest::YPosLabel;

// How soon the strip answers what the pointer does: its first slide step, its readout.
constexpr Milliseconds PointerResponse = 150ms;
// Long enough for a strip that sleeps between seconds to be asleep when the pointer comes.
constexpr Milliseconds Rest = 1200ms;
constexpr Area Readout{XPosLabel.left, XPosLabel.top, YPosLabel.right, YPosLabel.bottom};

using StripAtRestOnWine = StripOnWine;

TEST_F(StripAtRestOnWine, ShownUnderAStillPointerItsTimeChangesOnceASecondOnTheSecond) {
  Start(500, 10);
  // Its first tick's paint is a change of the time label that no second made.
  ASSERT_TRUE(ShowsTheTime(10s)) << "the time label never showed the time";
  // When the time label's pixels changed, by the wall clock the strip reads too: after the
  // last look that found them as they were, and by the end of the look that found them changed.
  using WallClock = std::chrono::system_clock;
  struct Change {
    WallClock::time_point after, by;
  };
  std::vector<Change> changes;
  WallClock::time_point looked = WallClock::now();
  ScreenImage last = PixelsOf(TimeLabel);
  const auto end = std::chrono::steady_clock::now() + 5500ms;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(5ms);
    const WallClock::time_point looking = WallClock::now();
    ScreenImage now = PixelsOf(TimeLabel);
    if (now != last) changes.push_back({looked, WallClock::now()});
    looked = looking;
    last = std::move(now);
  }
  EXPECT_GE(changes.size(), 5u);
  EXPECT_LE(changes.size(), 6u);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE("change " + std::to_string(i));
    const auto second = std::chrono::floor<std::chrono::seconds>(changes[i].by);
    const auto late = std::chrono::duration_cast<Milliseconds>(changes[i].after - second);
    EXPECT_LT(late, PointerResponse)
        << "still the old time " << late.count() << " ms into the second, seen changed "
        << std::chrono::duration_cast<Milliseconds>(changes[i].by - changes[i].after).count()
        << " ms later";
    if (i > 0) {
      EXPECT_EQ((second - std::chrono::floor<std::chrono::seconds>(changes[i - 1].by)).count(), 1);
    }
  }
}

// Rests of different lengths before the touch, so that it comes at different points between
// the strip's seconds and its topmost ticks.
class StripAtRestOnWineTouched : public StripOnWine,
                                 public testing::WithParamInterface<Milliseconds> {};

TEST_P(StripAtRestOnWineTouched, TheFirstSlideStepComesWithin150msOfTouchingTheSliver) {
  Start(500, 10);
  screen_->MovePointer(10, 600);
  ASSERT_TRUE(TopReaches(HiddenTop, 5s));
  std::this_thread::sleep_for(GetParam());
  screen_->MovePointer(500, 0);
  const std::optional<Milliseconds> moved = Within(1s, [&] { return Geometry().y != HiddenTop; });
  ASSERT_TRUE(moved) << "still hidden 1 s after the touch";
  EXPECT_LE(*moved, PointerResponse);
  EXPECT_GT(Geometry().y, HiddenTop);
  RecordProperty("first_step_ms", static_cast<int>(moved->count()));
}

INSTANTIATE_TEST_SUITE_P(AfterARestOf, StripAtRestOnWineTouched,
                         testing::Values(400ms, 1300ms, 2500ms),
                         [](const testing::TestParamInfo<Milliseconds>& param) {
                           return std::to_string(param.param.count()) + "ms";
                         });

TEST_F(StripAtRestOnWine, ItsReadoutFollowsAPointerMovingWithinTheShownStrip) {
  Start(500, 10);
  struct Point {
    int x, y;
  };
  // Each point differs from the one before in both coordinates, and misses the Exit button.
  for (const Point p : {Point{420, 30}, Point{600, 12}, Point{371, 41}}) {
    SCOPED_TRACE("pointer to " + std::to_string(p.x) + ", " + std::to_string(p.y));
    std::this_thread::sleep_for(Rest);
    const ScreenImage before = PixelsOf(Readout);
    screen_->MovePointer(p.x, p.y);
    const std::optional<Milliseconds> redrawn =
        Within(1s, [&] { return PixelsOf(Readout) != before; });
    ASSERT_TRUE(redrawn) << "readout unchanged 1 s after the move";
    EXPECT_LE(*redrawn, PointerResponse);
    const winetest::TextAt x{XPosLabel, std::to_string(p.x)};
    const winetest::TextAt y{YPosLabel, std::to_string(p.y)};
    const std::vector<std::optional<Area>> found = Shows({x, y});
    winetest::ExpectPlaced(found[0], x, Placement::Left);
    winetest::ExpectPlaced(found[1], y, Placement::Left);
  }
  EXPECT_EQ(Geometry(), Shown);
}

// Another program's always-on-top window comes up over the strip, shown or hidden: the strip's
// topmost tick, every 2.01 s, puts it back over that window. A hidden strip's clock is off the
// screen, so this is what shows that a strip resting hidden still ticks.
struct CoverCase {
  const char* name;
  int pointerX, pointerY;
  int top;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
  *out << c.name;
}

class StripAtRestOnWineCovered : public StripOnWine,
                                 public testing::WithParamInterface<CoverCase> {};

TEST_P(StripAtRestOnWineCovered, AWindowRaisedOverItIsCoveredAgainWithin2200ms) {
  const CoverCase c = GetParam();
  Start(500, 10);
  screen_->MovePointer(c.pointerX, c.pointerY);
  ASSERT_TRUE(TopReaches(c.top, 5s));
  std::this_thread::sleep_for(Rest);
  // A background pixel of the strip on its last rows, on screen shown and hidden.
  const int x = Shown.x + 200;
  const int y = c.top + Shown.height - 3;
  const auto pixel = [&] { return screen_->Capture(x, y, 1, 1).At(0, 0); };
  ASSERT_EQ(pixel(), BackColour);

  // The cover stays 5 s, longer than the wait for the strip below.
  constexpr std::uint32_t CoverColour = 0x204060;
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", CoverColour);
  std::future<std::string> cover = std::async(std::launch::async, [&] {
    return session_->Probe({"cover", std::to_string(Shown.x - 8), "0",
                            std::to_string(Shown.x + Shown.width + 8),
                            std::to_string(Shown.height + 8), colour, "5000"});
  });
  const bool covered = Within(30s, [&] { return pixel() == CoverColour; }).has_value();
  const std::optional<Milliseconds> back =
      covered ? Within(4s, [&] { return pixel() == BackColour; }) : std::nullopt;
  cover.get();
  ASSERT_TRUE(covered) << "the cover never showed";
  ASSERT_TRUE(back) << "still covered 4 s later";
  EXPECT_LE(*back, 2200ms);
  EXPECT_EQ(Geometry().y, c.top);
  RecordProperty("covered_ms", static_cast<int>(back->count()));
}

INSTANTIATE_TEST_SUITE_P(Strip, StripAtRestOnWineCovered,
                         testing::Values(CoverCase{"ShownUnderAStillPointer", 500, 10, Shown.y},
                                         CoverCase{"HiddenWithThePointerAway", 10, 600, HiddenTop}),
                         [](const testing::TestParamInfo<CoverCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
