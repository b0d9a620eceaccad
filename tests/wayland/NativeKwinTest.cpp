// The strip on its own Wayland backend on a headless KWin: at a fractional scale, through a live
// change of scale, and when its output goes away.
// First: it includes GoogleTest before Xlib.
#include "NativeStripFixture.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "desktop/DesktopSession.h"

namespace wayland {
namespace {

using desktop::Box;
using desktop::HoldsFor;
using desktop::WaitUntil;
using std::chrono::milliseconds;

// At 1.25 the strip's 338 x 47 surface pixels are 422 x 59 of the 1280 x 960 mode, at (429, 0).
// At scale 2 the 1024 x 768 mode has a 512 x 384 layout: 0.33 of it is 169 surface pixels, 338 x
// 46 of the output's.
constexpr Box ShownAtOneAndAQuarter{429, 0, 422, 59};
constexpr Box ShownAtTwo{344, 0, 338, 46};
constexpr Box HiddenAtTwo{344, 0, 338, 6};

class NativeKwin : public NativeStripFixture {
 protected:
  void SetUp() override { SkipWithout(NativeDesktop::Kwin); }

  void StartKwin(const KwinOptions& options) {
    auto kwin = std::make_unique<KwinSession>(options);
    kwin_ = kwin.get();
    session_ = std::move(kwin);
    scale_ = options.scale;
    bandWidth_ = options.width;
  }

  // Why the strip is not where it should be: where it is, and what it said.
  std::string Report() {
    return "the strip stands at " + Print(Drawn(Capture())) + "\n" +
           session_->OutputOf(PEEKSTRIP_BINARY);
  }

  // Puts the pointer away, starts the strip and waits until it has hidden.
  void StartHidden(const Box& hidden) {
    MoveTo(AwayX, AwayY);
    StartStrip();
    ASSERT_TRUE(TimeUntil(hidden, desktop::Seconds(5))) << Report();
  }

  KwinSession* kwin_ = nullptr;  // the session
};

// Which columns of the band of rows [top, bottom) of the strip at `left` hold dark ink, as a
// line of '|' and ' ', over the strip's first `width` columns.
std::string InkColumns(const Screenshot& shot, int left, int top, int bottom, int width) {
  std::string columns;
  for (int x = left; x < left + width; ++x) {
    bool ink = false;
    for (int y = top; y < bottom && !ink; ++y) {
      const desktop::Rgb pixel = shot.At(x, y);
      ink = pixel.red + pixel.green + pixel.blue < 3 * 128;
    }
    columns += ink ? '|' : ' ';
  }
  return columns;
}

// The version text and the pointer readouts with their captions ("X:" right-aligned against
// `XPos`, "Y:" against `YPos`), one band of rows each, over the strip's left quarter.
std::string ReadoutColumns(const Screenshot& shot, int left) {
  return InkColumns(shot, left, 4, 22, 100) + "\n" + InkColumns(shot, left, 24, 40, 100) + "\n" +
         InkColumns(shot, left, 40, 56, 100);
}

// The tests that read the strip's texts, once in each font.
class NativeKwinText : public NativeKwin, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    NativeKwin::SetUp();
    if (const std::optional<std::string> missing = desktop::FontMissing(GetParam())) {
      GTEST_SKIP() << *missing;
    }
  }
};

TEST_P(NativeKwinText, TheReadoutsHaveTheColumnsOfAnXScreenOfTheSamePixels) {
  // A 1024 x 768 layout at 1.25 has the 1280 x 960 pixels of a 120-dpi X screen, at 1 those of
  // a 96-dpi one: both give the strip the same pixels, and its texts must stand in the same
  // columns there, in the same font.
  const struct {
    const char* name;
    double scale;
    desktop::SessionOptions x;
    Box shown;
    int hiddenRows;
  } cases[] = {
      {"at 1.25", 1.25, {.width = 1280, .height = 960, .dpi = 120}, ShownAtOneAndAQuarter, 4},
      {"at 1", 1, {.width = 1024, .height = 768, .dpi = 96}, Shown, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartKwin({.scale = c.scale});
    session_->UseFont(GetParam());
    MoveTo(AwayX, AwayY);
    StartStrip();
    ASSERT_TRUE(
        WaitUntil([&] { return Drawn(Capture()).height == c.hiddenRows; }, desktop::Seconds(5)))
        << Report();
    MoveTo(500, 1);
    ASSERT_TRUE(TimeUntil(c.shown, desktop::Seconds(3))) << Report();
    const std::string wayland = ReadoutColumns(Capture(), c.shown.x);

    // The same pointer point on the X screen: the readouts say "X: 500" and "Y: 1" on both.
    desktop::SessionOptions options = c.x;
    options.font = GetParam();
    desktop::DesktopSession x(options);
    x.MovePointer(AwayX, AwayY);
    const std::unique_ptr<desktop::ChildProcess> program =
        x.Launch({PEEKSTRIP_BINARY}, {{"PEEKSTRIP_BACKEND", "x11"}});
    ASSERT_TRUE(x.WaitForOverrideWindow("peekstrip", desktop::Seconds(15)))
        << x.OutputOf(PEEKSTRIP_BINARY);
    x.MovePointer(500, 1);
    std::string onX;
    const bool same = WaitUntil(
                          [&] {
                            onX = ReadoutColumns(CaptureRoot(x.Dpy(), c.shown), c.shown.x);
                            return onX == wayland;
                          },
                          desktop::Seconds(3))
                          .has_value();
    EXPECT_TRUE(same) << "on KWin:\n" << wayland << "\non X:\n" << onX;
    strip_.reset();
    session_.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, NativeKwinText,
                         testing::Values(desktop::DejaVuSans, desktop::NotoSans),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return desktop::FontName(param.param);
                         });

TEST_F(NativeKwin, ALiveChangeOfScaleFitsItAgainAsAFreshStartThere) {
  // A fresh start at scale 2 gives these figures; the change must give the same.
  StartKwin({});
  kwin_->KscreenDoctor({"output.Virtual-0.scale.2"});
  bandWidth_ = 512;
  ASSERT_NO_FATAL_FAILURE(StartHidden(HiddenAtTwo));
  MoveTo(256, 1);
  EXPECT_TRUE(TimeUntil(ShownAtTwo, desktop::Seconds(3))) << Report();
}

TEST_F(NativeKwin, ALiveChangeOfScaleKeepsItShownOrHidden) {
  // The pointer ends where the re-fitted strip stands shown, below its sliver: a strip that
  // was shown stays so under it, a hidden one stays hidden.
  const struct {
    const char* state;
    bool shown;
  } cases[] = {{"shown", true}, {"hidden", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    StartKwin({});
    if (c.shown) {
      MoveTo(512, 10);
      StartStrip();
      ASSERT_TRUE(TimeUntil(Shown, desktop::Seconds(5))) << Report();
    } else {
      ASSERT_NO_FATAL_FAILURE(StartHidden(Hidden));
    }
    // KWin tells a surface that comes to lie under a still pointer nothing until the pointer
    // moves, and kscreen-doctor may return later than a strip that knows of no pointer over it
    // waits and climbs away. So the pointer is nudged on the spot, a pixel there and back, all
    // the while the change is put in force, wherever the new scale puts it.
    std::atomic<bool> changing = true;
    std::thread nudger([&] {
      for (int step = 0; changing; ++step) {
        session_->Pointer().MoveBy(step % 2 == 0 ? 1 : -1, 0);
        std::this_thread::sleep_for(milliseconds(50));
      }
    });
    kwin_->KscreenDoctor({"output.Virtual-0.scale.2"});
    changing = false;
    nudger.join();
    bandWidth_ = 512;
    // And on every look after.
    int nudge = 0;
    const Box expected = c.shown ? ShownAtTwo : HiddenAtTwo;
    const auto standsAsExpected = [&] {
      MoveTo(256, 5 + (++nudge % 2));
      return Drawn(Capture()) == expected;
    };
    ASSERT_TRUE(WaitUntil(standsAsExpected, desktop::Seconds(3))) << Report();
    EXPECT_TRUE(HoldsFor(standsAsExpected, desktop::Seconds(1))) << Report();
    EXPECT_FALSE(strip_->WaitForExit(milliseconds(0)));
    strip_.reset();
    session_.reset();
  }
}

TEST_F(NativeKwin, WhenItsOutputGoesAwayItComesBackOnTheOtherAndKeepsWorking) {
  // Two outputs side by side; the second at scale 2, so that a strip fitted to it differs from
  // one fitted to the first.
  StartKwin({.outputs = 2});
  kwin_->KscreenDoctor({"output.Virtual-1.scale.2"});
  ASSERT_NO_FATAL_FAILURE(StartHidden(Hidden));
  kwin_->KscreenDoctor({"output.Virtual-0.disable"});
  // The second output now stands at the layout's origin, 512 x 384.
  bandWidth_ = 512;
  ASSERT_TRUE(TimeUntil(HiddenAtTwo, desktop::Seconds(3))) << Report();
  MoveTo(256, 1);
  ASSERT_TRUE(TimeUntil(ShownAtTwo, desktop::Seconds(3))) << Report();
  MoveTo(256, 200);
  ASSERT_TRUE(TimeUntil(HiddenAtTwo, desktop::Seconds(3))) << Report();
  // Down again, and a click on the middle of Exit: its face is (255, 192, 128).
  MoveTo(256, 1);
  ASSERT_TRUE(TimeUntil(ShownAtTwo, desktop::Seconds(3))) << Report();
  const Screenshot shot = Capture();
  long sumX = 0, sumY = 0, count = 0;
  for (int y = 0; y < ShownAtTwo.height; ++y) {
    for (int x = ShownAtTwo.x; x < ShownAtTwo.x + ShownAtTwo.width; ++x) {
      if (shot.At(x, y) != desktop::Rgb{255, 192, 128}) continue;
      sumX += x;
      sumY += y;
      ++count;
    }
  }
  ASSERT_GT(count, 200) << "no Exit button on the strip";
  MoveTo(static_cast<int>(sumX / count / 2), static_cast<int>(sumY / count / 2));
  session_->Pointer().Press();
  session_->Pointer().Release();
  const std::optional<int> status = strip_->WaitForExit(milliseconds(2000));
  ASSERT_TRUE(status) << "the strip did not end on Exit";
  EXPECT_EQ(desktop::ExitCode(*status), 0) << session_->OutputOf(PEEKSTRIP_BINARY);
}

}  // namespace
}  // namespace wayland
