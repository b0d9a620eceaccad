#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "SwaySession.h"

namespace wayland {

// The strip's back colour, which covers most of it.
inline constexpr desktop::Rgb Back{255, 224, 192};
// At 1024 x 768, scale 1: 0.33 of the width is 338 pixels, centred at 343; the height keeps
// the design's proportions, 47 pixels. Hidden, its last 3 rows stay.
inline constexpr desktop::Box Shown{343, 0, 338, 47};
inline constexpr desktop::Box Hidden{343, 0, 338, 3};
// The pointer where it touches nothing of the strip: below it.
inline constexpr int AwayX = 500;
inline constexpr int AwayY = 400;

// The strip on its native Wayland backend, on a headless sway of the test's own, seen through
// the compositor's screenshots and moved past by its pointer.
class NativeStripFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = SwayMissing()) GTEST_SKIP() << *missing;
  }

  void StartSway(int width, int height, int scale) {
    session_ = std::make_unique<SwaySession>(SwayOptions{width, height});
    if (scale != 1) session_->Command("output HEADLESS-1 scale " + std::to_string(scale));
    scale_ = scale;
    bandWidth_ = width / scale;
  }

  // The strip on the Wayland backend, whatever else the environment says.
  void StartStrip() {
    strip_ = session_->Launch({PEEKSTRIP_BINARY}, {{"PEEKSTRIP_BACKEND", "wayland"}});
  }

  // The band along the output's top where the strip lives, `bandWidth_` surface pixels wide
  // and 64 high, in the output's own pixels: at scale 2 each surface pixel is a square of
  // four. Small, so that polling it can time a slide.
  Screenshot Capture() {
    const std::string path =
        (session_->RuntimeDirectory() / ("native-" + std::to_string(++shots_) + ".ppm")).string();
    const std::string band = "0,0 " + std::to_string(bandWidth_) + "x64";
    const std::unique_ptr<desktop::ChildProcess> grim =
        session_->Launch({"grim", "-t", "ppm", "-g", band, path});
    const std::optional<int> status = grim->WaitForExit(std::chrono::milliseconds(5000));
    if (!status || desktop::ExitCode(*status) != 0) {
      throw std::runtime_error("grim failed: " + session_->OutputOf("grim"));
    }
    Screenshot shot = ReadPpm(path, 0, 0);
    std::filesystem::remove(path);
    return shot;
  }

  // How long until the strip stands as `box`, polled from screenshots.
  std::optional<desktop::Seconds> TimeUntil(const desktop::Box& box, desktop::Seconds timeout) {
    return desktop::WaitUntil([&] { return Drawn(Capture()) == box; }, timeout);
  }

  static std::string Print(const desktop::Box& box) {
    return std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) +
           "x" + std::to_string(box.height);
  }

  std::unique_ptr<SwaySession> session_;
  std::unique_ptr<desktop::ChildProcess> strip_;
  int scale_ = 1;
  int bandWidth_ = 0;  // the output's width in surface pixels
  int shots_ = 0;
};

}  // namespace wayland
