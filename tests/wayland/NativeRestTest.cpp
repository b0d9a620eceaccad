// The strip on its native Wayland backend at rest: between the ticks that can change something
// it sleeps, yet every one of them comes on time; and it fits itself again when its output
// changes under it. On headless sway, read from the compositor's screenshots.
#include <thread>
#include <vector>

#include "NativeStripFixture.h"
#include "desktop/StripLayout.h"

namespace wayland {
namespace {

using desktop::Seconds;
using std::chrono::milliseconds;

class NativeRest : public NativeStripFixture {
 protected:
  // Context switches a second while the strip is left alone for `period`.
  double SwitchesPerSecond(Seconds period) {
    const long before = strip_->ContextSwitches();
    std::this_thread::sleep_for(period);
    return static_cast<double>(strip_->ContextSwitches() - before) / period.count();
  }

  // The pixels of an area of a screenshot.
  static std::vector<desktop::Rgb> Pixels(const Screenshot& shot, const desktop::Box& area) {
    std::vector<desktop::Rgb> pixels;
    for (int y = area.y; y < area.y + area.height; ++y) {
      for (int x = area.x; x < area.x + area.width; ++x) pixels.push_back(shot.At(x, y));
    }
    return pixels;
  }
};

// A wake-up for each new second of the clock and one for each topmost tick, every 2 s; the
// frame of a new second sends its buffer back once. Ticking every 30 ms costs 33 or more.
constexpr double RestingSwitches = 3.5;

// The tests that read the strip's texts, once in each font.
class NativeRestText : public NativeRest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    NativeRest::SetUp();
    if (const std::optional<std::string> missing = desktop::FontMissing(GetParam())) {
      GTEST_SKIP() << *missing;
    }
  }
};

TEST_P(NativeRestText, ShownAtRestShowsEachNewSecondAndSleepsBetween) {
  StartSway(1024, 768, 1);
  session_->UseFont(GetParam());
  // The compositor need not tell a surface that appears under a still pointer that the pointer
  // is over it, and then the strip hides: it is brought down by touching its sliver instead,
  // and held from over the strip, left of the time it shows.
  session_->Pointer().MoveTo(AwayX, AwayY);
  StartStrip();
  ASSERT_TRUE(TimeUntil(Hidden, Seconds(5))) << Print(Drawn(Capture()));
  session_->Pointer().MoveTo(400, 1);
  ASSERT_TRUE(TimeUntil(Shown, Seconds(3))) << Print(Drawn(Capture()));
  session_->Pointer().MoveTo(400, 5);
  std::this_thread::sleep_for(milliseconds(500));
  const desktop::Box label = desktop::StripLayout(1024, 768, 96).Control("TimeLabel");
  const desktop::Box time{Shown.x + label.x, label.y, label.width, label.height};
  const long switchesBefore = strip_->ContextSwitches();
  // A change shows in one shot and not in the shot before: it came after that one started and
  // before this one ended, however long shots take on a loaded machine.
  struct Change {
    double after;
    double before;
  };
  std::vector<Change> changes;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return Seconds(std::chrono::steady_clock::now() - start).count(); };
  double previousShot = elapsed();
  std::vector<desktop::Rgb> shown = Pixels(Capture(), time);
  while (elapsed() < 4.5) {
    const double shot = elapsed();
    std::vector<desktop::Rgb> now = Pixels(Capture(), time);
    if (now != shown) {
      changes.push_back({previousShot, elapsed()});
      shown = std::move(now);
    }
    previousShot = shot;
  }
  const double switches = static_cast<double>(strip_->ContextSwitches() - switchesBefore) / 4.5;
  std::printf("shown at rest: %.2f context switches a second\n", switches);
  ASSERT_GE(changes.size(), 4u);
  ASSERT_LE(changes.size(), 5u);
  for (std::size_t i = 1; i < changes.size(); ++i) {
    // The gap between two changes lies between these two: it can be a second, give or take.
    const double shortest = changes[i].after - changes[i - 1].before;
    const double longest = changes[i].before - changes[i - 1].after;
    EXPECT_LE(shortest, 1.2) << "change " << i;
    EXPECT_GE(longest, 0.8) << "change " << i;
  }
  EXPECT_LE(switches, RestingSwitches) << "the strip does not rest";
}

TEST_F(NativeRest, HiddenAtRestSleepsAndComesDownInTheNextTicks) {
  StartSway(1024, 768, 1);
  session_->Pointer().MoveTo(AwayX, AwayY);
  StartStrip();
  ASSERT_TRUE(TimeUntil(Hidden, Seconds(5))) << Print(Drawn(Capture()));
  std::this_thread::sleep_for(milliseconds(300));
  const double switches = SwitchesPerSecond(Seconds(4));
  std::printf("hidden at rest: %.2f context switches a second\n", switches);
  EXPECT_LE(switches, RestingSwitches) << "the strip does not rest";

  // A rest that missed the pointer's arrival would end only at the next second or topmost
  // tick: several tries tell the two apart.
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    session_->Pointer().MoveTo(AwayX, 1);
    const std::optional<Seconds> step = desktop::WaitUntil(
        [&] { return Drawn(Capture(), AwayX).height > Hidden.height; }, Seconds(3));
    ASSERT_TRUE(step) << "the strip never came down";
    std::printf("first step after %.3f s\n", step->count());
    // Two ticks and a screenshot's time.
    EXPECT_LE(step->count(), 0.2);
    session_->Pointer().MoveTo(AwayX, AwayY);
    ASSERT_TRUE(TimeUntil(Hidden, Seconds(4)));
    std::this_thread::sleep_for(milliseconds(1500));
  }
}

// A change of the output's mode or scale, made while the strip rests hidden: it fits itself to
// the new logical width (a third of it, centred, its last three rows showing) within a few
// ticks.
TEST_F(NativeRest, FitsItselfAgainWhenItsOutputChanges) {
  const struct {
    const char* command;
    int logicalWidth;  // of the output afterwards, in surface pixels
    int scale;
  } changes[] = {{"mode 1280x720", 1280, 1}, {"scale 2", 512, 2}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.command);
    StartSway(1024, 768, 1);
    session_->Pointer().MoveTo(AwayX, AwayY);
    StartStrip();
    ASSERT_TRUE(TimeUntil(Hidden, Seconds(5))) << Print(Drawn(Capture()));
    std::this_thread::sleep_for(milliseconds(1200));

    sway_->Command("output HEADLESS-1 " + std::string(change.command));
    bandWidth_ = change.logicalWidth;
    const int s = change.scale;
    const double width = 0.33 * change.logicalWidth;
    desktop::Box drawn{};
    auto fitted = [&] {
      drawn = Drawn(Capture());
      return std::abs(drawn.width - width * s) <= s && drawn.y == 0 &&
             std::abs(2 * drawn.x + drawn.width - change.logicalWidth * s) <= 2 * s &&
             drawn.height == 3 * s;
    };
    const std::optional<Seconds> refit = desktop::WaitUntil(fitted, Seconds(3));
    ASSERT_TRUE(refit) << "the strip stands at " << Print(drawn) << "\n"
                       << session_->OutputOf(PEEKSTRIP_BINARY);
    std::printf("fitted to %s after %.3f s: %s\n", change.command, refit->count(),
                Print(drawn).c_str());
    // The settle time of 100 ms, the tick after it and a screenshot's time.
    EXPECT_LE(refit->count(), 0.5);
    EXPECT_FALSE(strip_->WaitForExit(milliseconds(0)));
    strip_.reset();
    session_.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, NativeRestText,
                         testing::Values(desktop::DejaVuSans, desktop::NotoSans),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return desktop::FontName(param.param);
                         });

}  // namespace
}  // namespace wayland
