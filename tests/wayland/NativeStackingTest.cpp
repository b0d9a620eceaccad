// The strip on its native Wayland backend stays above what covers the top of the output: a
// fullscreen window and a surface of the top layer (where panels live), both there before it
// starts. Hidden and shown, its pixels over them are the ones it shows on the empty desktop,
// and touching its sliver still shows it. On sway and on KWin at scales 1, 2 and 1.25; the
// pointer moves through the compositor and the pixels come from its screenshots.
#include <linux/input-event-codes.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "NativeStripFixture.h"
#include "desktop/StripLayout.h"

namespace wayland {
namespace {

using std::chrono::milliseconds;

// The pointer over the strip's readouts.
constexpr int OverX = Shown.x + 30;
constexpr int OverY = 2;

bool Contains(const desktop::Box& box, int x, int y) {
  return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

// The pixels of `box` that differ between the two shots, but for those of `leftOut`.
int Differences(const Screenshot& shot, const Screenshot& reference, const desktop::Box& box,
                const desktop::Box& leftOut = {}) {
  int differences = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      if (Contains(leftOut, x, y)) continue;
      differences += shot.At(x, y) != reference.At(x, y);
    }
  }
  return differences;
}

class NativeStacking;

// What covers the top of the output: how it is started, and the colour of the band's corners
// once it covers the band.
struct Cover {
  const char* name;
  std::function<std::unique_ptr<desktop::ChildProcess>(NativeStacking&)> start;
  desktop::Rgb corners;
};

class NativeStacking : public NativeStripOn {
 public:
  // A terminal in one colour, its cursor hidden, made fullscreen once sway has its window.
  std::unique_ptr<desktop::ChildProcess> StartFullscreenTerminal() {
    std::unique_ptr<desktop::ChildProcess> foot = session_->Launch(
        {"foot", "--config=/dev/null", "--app-id=peekstrip-cover",
         "--override=colors.background=208030", "sh", "-c", "printf '\\033[?25l'; exec sleep 600"});
    const bool mapped =
        desktop::WaitUntil(
            [&] {
              return sway_->Message("get_tree").find("\"peekstrip-cover\"") != std::string::npos;
            },
            desktop::Seconds(5))
            .has_value();
    if (!mapped) throw std::runtime_error("foot did not map: " + session_->OutputOf("foot"));
    sway_->Command("[app_id=peekstrip-cover] fullscreen enable");
    return foot;
  }

  // Weston's fullscreen demo, which goes fullscreen on its F key; KWin gives a new window the
  // keyboard. Fullscreen, a blue frame runs round the output's edges.
  std::unique_ptr<desktop::ChildProcess> StartFullscreenDemo() {
    std::unique_ptr<desktop::ChildProcess> demo = session_->Launch({"weston-fullscreen"});
    // Up once its window shows in the middle of the output.
    const bool mapped = desktop::WaitUntil(
                            [&] {
                              return Drawn(session_->Capture({0, 0, 1024, 768})).width > 0;
                            },
                            desktop::Seconds(5))
                            .has_value();
    if (!mapped) {
      throw std::runtime_error("weston-fullscreen did not map: " +
                               session_->OutputOf("weston-fullscreen"));
    }
    session_->Pointer().TypeKey(KEY_F);
    return demo;
  }

  // A rectangle over the output's whole width and the strip's rows, on the top layer.
  std::unique_ptr<desktop::ChildProcess> StartTopLayerFill() {
    return session_->Launch({LAYER_FILL_BINARY, "1024", "100", "2030a0"});
  }

 protected:
  desktop::Box ShownBox() const { return OnOutput(Shown); }
  desktop::Box HiddenBox() const { return OnOutput(Hidden); }
  // The band's part around the strip, in output pixels: what the checks look at, leaving out
  // what a cover shows further off (the fullscreen demo's texts).
  desktop::Box Around() const { return OnOutput({Shown.x - 40, 0, Shown.width + 80, 64}); }

  // Whether the pixels of the shot around the strip that differ from the cover's own span
  // `box` and lie in it: the strip stands there and what is around it is the cover. (Its ink
  // may have the cover's colour.)
  bool StandsOver(const Screenshot& shot, const desktop::Box& box) const {
    const desktop::Box around = Around();
    int left = around.x + around.width, top = around.y + around.height, right = -1, bottom = -1;
    for (int y = around.y; y < around.y + around.height; ++y) {
      for (int x = around.x; x < around.x + around.width; ++x) {
        if (shot.At(x, y) == cover_.At(x, y)) continue;
        if (!Contains(box, x, y)) return false;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    return desktop::Box{left, top, right - left + 1, bottom - top + 1} == box;
  }

  // Until the strip stands as `box` over the cover: the last shot, or nothing when it does not
  // within the time.
  std::optional<Screenshot> WaitUntilStands(const desktop::Box& box, desktop::Seconds timeout) {
    std::optional<Screenshot> shot;
    const bool stands = desktop::WaitUntil(
                            [&] {
                              shot = Capture();
                              return StandsOver(*shot, box);
                            },
                            timeout)
                            .has_value();
    return stands ? shot : std::nullopt;
  }

  // Once the shots of the band stay alike for a while but for `leftOut`: the last.
  std::optional<Screenshot> Settled(const desktop::Box& box, const desktop::Box& leftOut) {
    Screenshot shot;
    const bool settled = desktop::WaitUntil(
                             [&] {
                               shot = Capture();
                               return desktop::HoldsFor(
                                   [&] { return Differences(Capture(), shot, box, leftOut) == 0; },
                                   desktop::Seconds(0.3));
                             },
                             desktop::Seconds(3))
                             .has_value();
    return settled ? std::optional(shot) : std::nullopt;
  }

  // The strip shown and hidden on the empty desktop, with the pointer over it and away; the
  // strip ends after.
  void TakeReferences() {
    MoveTo(AwayX, AwayY);
    cover_ = Capture();  // the empty desktop
    StartStrip();
    std::optional<Screenshot> hidden = WaitUntilStands(HiddenBox(), desktop::Seconds(5));
    ASSERT_TRUE(hidden) << session_->OutputOf(PEEKSTRIP_BINARY);
    hidden_ = std::move(*hidden);
    MoveTo(AwayX, 1);
    ASSERT_TRUE(WaitUntilStands(ShownBox(), desktop::Seconds(3)))
        << "the touched sliver did not show the strip on the empty desktop\n"
        << session_->OutputOf(PEEKSTRIP_BINARY);
    MoveTo(OverX, OverY);
    // Once its readouts show where the pointer is.
    std::optional<Screenshot> shown = Settled(ShownBox(), Clock());
    ASSERT_TRUE(shown) << "the shown strip did not settle";
    shown_ = std::move(*shown);
    MoveTo(AwayX, AwayY);
    strip_.reset();
  }

  // The shown strip's date and time: their texts change between shots.
  desktop::Box Clock() const {
    static const desktop::Box labels =
        desktop::StripLayout(1024, 768, 96).Around("DateLabel", "TimeLabel");
    return OnOutput({Shown.x + labels.x, labels.y, labels.width, labels.height});
  }

  // The strip hidden and shown over the cover. The cover starts first: sway puts a surface
  // that comes later into the same layer below those that are there.
  void ExpectAbove(const Cover& cover) {
    ASSERT_NO_FATAL_FAILURE(TakeReferences());
    coverProcess_ = cover.start(*this);
    // The cover is up once the band's corners show its colour and the band keeps still.
    const auto cornered = [&](const Screenshot& shot) {
      for (int y : {0, shot.height - 1}) {
        for (int x : {0, shot.width - 1}) {
          if (shot.At(x, y) != cover.corners) return false;
        }
      }
      return true;
    };
    ASSERT_TRUE(desktop::WaitUntil([&] { return cornered(Capture()); }, desktop::Seconds(5)))
        << cover.name << " did not show";
    std::optional<Screenshot> alone = Settled(Around(), {});
    ASSERT_TRUE(alone) << cover.name << " did not keep still";
    cover_ = std::move(*alone);

    StartStrip();
    const std::optional<Screenshot> hidden = WaitUntilStands(HiddenBox(), desktop::Seconds(5));
    ASSERT_TRUE(hidden) << "the sliver is not above " << cover.name;
    EXPECT_EQ(Differences(*hidden, hidden_, HiddenBox()), 0) << cover.name;

    // Touching the sliver reaches the strip, not what is below it.
    MoveTo(AwayX, 1);
    ASSERT_TRUE(WaitUntilStands(ShownBox(), desktop::Seconds(3)))
        << "the strip did not show above " << cover.name;
    MoveTo(OverX, OverY);
    int differences = 0;
    EXPECT_TRUE(desktop::WaitUntil(
        [&] { return (differences = Differences(Capture(), shown_, ShownBox(), Clock())) == 0; },
        desktop::Seconds(1)))
        << "the shown strip over " << cover.name
        << " is not as on the empty desktop: " << differences << " pixels differ";

    MoveTo(AwayX, AwayY);
    EXPECT_TRUE(WaitUntilStands(HiddenBox(), desktop::Seconds(3)))
        << "the strip did not hide again above " << cover.name;
    EXPECT_FALSE(strip_->WaitForExit(milliseconds(0)));
  }

  std::unique_ptr<desktop::ChildProcess> coverProcess_;
  Screenshot cover_;  // the band with the cover alone, or the empty desktop
  Screenshot hidden_;
  Screenshot shown_;
};

TEST_P(NativeStacking, StaysAboveAFullscreenWindow) {
  if (GetParam().kind == NativeDesktop::Sway) {
    if (!Installed("foot")) {
      GTEST_SKIP() << "foot is not installed (scripts/setup test installs it)";
    }
    ASSERT_NO_FATAL_FAILURE(ExpectAbove(
        {"a fullscreen terminal", &NativeStacking::StartFullscreenTerminal, {0x20, 0x80, 0x30}}));
    EXPECT_NE(sway_->Message("get_tree").find("\"fullscreen_mode\": 1"), std::string::npos)
        << "the terminal was not fullscreen";
    return;
  }
  if (!Installed("weston-fullscreen")) {
    GTEST_SKIP() << "weston-fullscreen is not installed (scripts/setup test installs weston)";
  }
  // A failure there leaves no cover to look at.
  ASSERT_NO_FATAL_FAILURE(
      ExpectAbove({"a fullscreen window", &NativeStacking::StartFullscreenDemo, {0, 0, 0xff}}));
}

TEST_P(NativeStacking, StaysAboveASurfaceOfTheTopLayer) {
  ASSERT_NO_FATAL_FAILURE(ExpectAbove(
      {"a surface of the top layer", &NativeStacking::StartTopLayerFill, {0x20, 0x30, 0xa0}}));
  EXPECT_FALSE(coverProcess_->WaitForExit(milliseconds(0)))
      << session_->OutputOf(LAYER_FILL_BINARY);
}

INSTANTIATE_TEST_SUITE_P(Desktops, NativeStacking, testing::ValuesIn(NativeDesktops()),
                         NativeDesktopName);

}  // namespace
}  // namespace wayland
