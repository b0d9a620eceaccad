#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KwinSession.h"
#include "SwaySession.h"

namespace wayland {

// The strip's back colour, which covers most of it.
inline constexpr desktop::Rgb Back{255, 224, 192};
// At 1024 x 768, scale 1: 0.33 of the width is 338 pixels, centred at 343; the height keeps
// the design's proportions, 47 pixels. Hidden, its last 3 rows stay. At other scales it has the
// same place and size in logical pixels.
inline constexpr desktop::Box Shown{343, 0, 338, 47};
inline constexpr desktop::Box Hidden{343, 0, 338, 3};
// The pointer where it touches nothing of the strip: below it.
inline constexpr int AwayX = 500;
inline constexpr int AwayY = 400;

// A compositor the strip is tried on, and the scale of its one 1024 x 768 (logical) output.
struct NativeDesktop {
  enum Kind { Sway, Kwin } kind;
  double scale;
};

inline void PrintTo(const NativeDesktop& desktop, std::ostream* out) {
  *out << (desktop.kind == NativeDesktop::Sway ? "Sway" : "Kwin") << " at scale " << desktop.scale;
}

// Every compositor and scale the native strip's table runs on.
inline const std::vector<NativeDesktop>& NativeDesktops() {
  static const std::vector<NativeDesktop> all{{NativeDesktop::Sway, 1},
                                              {NativeDesktop::Kwin, 1},
                                              {NativeDesktop::Kwin, 2},
                                              {NativeDesktop::Kwin, 1.25}};
  return all;
}

// Test names: Sway1, Kwin2, Kwin1_25.
inline std::string NativeDesktopName(const testing::TestParamInfo<NativeDesktop>& info) {
  std::string scale = std::to_string(info.param.scale);
  scale.erase(scale.find_last_not_of('0') + 1);
  if (scale.back() == '.') scale.pop_back();
  std::replace(scale.begin(), scale.end(), '.', '_');
  return (info.param.kind == NativeDesktop::Sway ? "Sway" : "Kwin") + scale;
}

// The strip on its native Wayland backend, on a headless compositor of the test's own, seen
// through the compositor's screenshots and moved past by its pointer.
class NativeStripFixture : public testing::Test {
 protected:
  // Skips the test where the compositor is not installed.
  static void SkipWithout(NativeDesktop::Kind kind) {
    const std::optional<std::string> missing =
        kind == NativeDesktop::Sway ? SwayMissing() : KwinMissing();
    if (missing) GTEST_SKIP() << *missing;
  }

  void SetUp() override { SkipWithout(NativeDesktop::Sway); }

  // Sway's one output of `width` x `height` output pixels at the integral `scale`.
  void StartSway(int width, int height, int scale) {
    auto sway = std::make_unique<SwaySession>(SwayOptions{width, height});
    if (scale != 1) sway->Command("output HEADLESS-1 scale " + std::to_string(scale));
    sway_ = sway.get();
    session_ = std::move(sway);
    scale_ = scale;
    pointerScale_ = scale;
    bandWidth_ = width / scale;
  }

  void Start(const NativeDesktop& desktop) {
    if (desktop.kind == NativeDesktop::Sway) {
      const int scale = static_cast<int>(desktop.scale);
      StartSway(1024 * scale, 768 * scale, scale);
      return;
    }
    session_ = std::make_unique<KwinSession>(KwinOptions{.scale = desktop.scale});
    scale_ = desktop.scale;
    pointerScale_ = 1;  // fake input moves in logical pixels
    bandWidth_ = 1024;
  }

  // The strip on the Wayland backend, whatever else the environment says.
  void StartStrip() {
    strip_ = session_->Launch({PEEKSTRIP_BINARY}, {{"PEEKSTRIP_BACKEND", "wayland"}});
  }

  // The pointer to the logical pixel (x, y).
  void MoveTo(int x, int y) { session_->Pointer().MoveTo(x * pointerScale_, y * pointerScale_); }

  // Where a box of logical pixels lies in the output's pixels: each edge at the nearest pixel
  // boundary.
  desktop::Box OnOutput(const desktop::Box& box) const {
    const auto edge = [&](int at) { return static_cast<int>(std::lround(at * scale_)); };
    return {edge(box.x), edge(box.y), edge(box.x + box.width) - edge(box.x),
            edge(box.y + box.height) - edge(box.y)};
  }
  // The logical pixel that holds output pixel `at`.
  int Logical(int at) const { return static_cast<int>(at / scale_); }

  // The band along the output's top where the strip lives, `bandWidth_` logical pixels wide
  // and 64 high, in the output's own pixels: at scale 2 each logical pixel is a square of
  // four. Small, so that polling it can time a slide.
  Screenshot Capture() { return session_->Capture({0, 0, bandWidth_, 64}); }

  // How long until the strip stands as `box` (output pixels), polled from screenshots.
  std::optional<desktop::Seconds> TimeUntil(const desktop::Box& box, desktop::Seconds timeout) {
    return desktop::WaitUntil([&] { return Drawn(Capture()) == box; }, timeout);
  }

  static std::string Print(const desktop::Box& box) {
    return std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) +
           "x" + std::to_string(box.height);
  }

  std::unique_ptr<Compositor> session_;
  SwaySession* sway_ = nullptr;  // the session, where it is sway's
  std::unique_ptr<desktop::ChildProcess> strip_;
  double scale_ = 1;
  int pointerScale_ = 1;  // output pixels of the pointer's to a logical pixel
  int bandWidth_ = 0;     // the output's width in logical pixels
};

// The fixture over the compositors and scales of the test's parameter.
class NativeStripOn : public NativeStripFixture, public testing::WithParamInterface<NativeDesktop> {
 protected:
  void SetUp() override {
    SkipWithout(GetParam().kind);
    if (IsSkipped()) return;
    Start(GetParam());
  }
};

}  // namespace wayland
