// The strip on its native Wayland backend, as a layer surface of a headless sway: where it
// stands, how it hides and shows, that it ends on Exit and never takes the keyboard, at scale 1
// and 2. The pointer moves through the compositor and the pixels come from its screenshots.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "SwaySession.h"

namespace wayland {
namespace {

using desktop::Seconds;
using std::chrono::milliseconds;

// The strip's back colour, which covers most of it.
constexpr desktop::Rgb Back{255, 224, 192};

class NativeStrip : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = SwayMissing()) GTEST_SKIP() << *missing;
  }

  void StartSway(int width, int height, int scale) {
    session_ = std::make_unique<SwaySession>(SwayOptions{width, height});
    if (scale != 1) session_->Command("output HEADLESS-1 scale " + std::to_string(scale));
    scale_ = scale;
  }

  // The strip on the Wayland backend, whatever else the environment says.
  void StartStrip() {
    strip_ = session_->Launch({PEEKSTRIP_BINARY}, {{"PEEKSTRIP_BACKEND", "wayland"}});
  }

  // The band along the output's top where the strip lives, 64 surface pixels high, in the
  // output's own pixels: at scale 2 each surface pixel is a square of four. Small, so that
  // polling it can time a slide.
  Screenshot Capture() {
    const std::string path =
        (session_->RuntimeDirectory() / ("native-" + std::to_string(++shots_) + ".ppm")).string();
    const std::string band = "0,0 " + std::to_string(session_->Width() / scale_) + "x64";
    const std::unique_ptr<desktop::ChildProcess> grim =
        session_->Launch({"grim", "-t", "ppm", "-g", band, path});
    const std::optional<int> status = grim->WaitForExit(milliseconds(5000));
    if (!status || desktop::ExitCode(*status) != 0) {
      throw std::runtime_error("grim failed: " + session_->OutputOf("grim"));
    }
    Screenshot shot = ReadPpm(path, 0, 0);
    std::filesystem::remove(path);
    return shot;
  }

  // The box of everything in the band that is not the empty desktop's colour (its bottom-left
  // pixel), in output pixels; empty when nothing is shown. The pointer, which the screenshots
  // show, stays out of it while it is away.
  // Columns within 40 pixels of `pointerX` are left out: the pointer is drawn there.
  static desktop::Box Drawn(const Screenshot& shot, int pointerX = -100) {
    const desktop::Rgb desktop = shot.At(0, shot.height - 1);
    int left = shot.width, top = shot.height, right = -1, bottom = -1;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        if (shot.At(x, y) == desktop || std::abs(x - pointerX) < 40) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
  }

  // How long until the strip stands as `box`, polled from screenshots.
  std::optional<desktop::Seconds> TimeUntil(const desktop::Box& box, desktop::Seconds timeout) {
    return desktop::WaitUntil([&] { return Drawn(Capture()) == box; }, timeout);
  }

  static std::string Print(const desktop::Box& box) {
    return std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) +
           "x" + std::to_string(box.height);
  }

  // What has the seat's keyboard focus: sway's number for it.
  std::string Focus() {
    const std::string seats = session_->Message("get_seats");
    const std::size_t at = seats.find("\"focus\": ");
    if (at == std::string::npos) return "none";
    return seats.substr(at, seats.find(',', at) - at);
  }

  std::unique_ptr<SwaySession> session_;
  std::unique_ptr<desktop::ChildProcess> strip_;
  int scale_ = 1;
  int shots_ = 0;
};

// At 1024 x 768, scale 1: 0.33 of the width is 338 pixels, centred at 343; the height keeps
// the design's proportions, 47 pixels. Hidden, its last 3 rows stay.
constexpr desktop::Box Shown{343, 0, 338, 47};
constexpr desktop::Box Hidden{343, 0, 338, 3};
// The pointer where it touches nothing of the strip: below it.
constexpr int AwayX = 500;
constexpr int AwayY = 400;

TEST_F(NativeStrip, StandsAtTheTopCentreAndHidesToItsLastThreeRows) {
  StartSway(1024, 768, 1);
  session_->Pointer().MoveTo(AwayX, AwayY);
  StartStrip();
  ASSERT_TRUE(TimeUntil(Hidden, Seconds(5))) << session_->OutputOf(PEEKSTRIP_BINARY);
  const Screenshot hidden = Capture();

  // Touching the sliver brings it down in 24 steps of 30 ms.
  session_->Pointer().MoveTo(AwayX, 1);
  const std::optional<desktop::Seconds> showing = TimeUntil(Shown, Seconds(3));
  ASSERT_TRUE(showing) << "the touched sliver did not show the strip";
  std::printf("shown after %.3f s\n", showing->count());
  EXPECT_GT(showing->count(), 0.5);
  EXPECT_LT(showing->count(), 1.1);
  // It stays down while the pointer is over it, here on the readouts' columns, which the
  // comparison below leaves out.
  session_->Pointer().MoveTo(Shown.x + 30, 2);
  EXPECT_FALSE(TimeUntil(Hidden, Seconds(1.5)));
  const Screenshot shown = Capture();

  // Leaving: 300 ms of waiting, then 24 steps up.
  session_->Pointer().MoveTo(AwayX, AwayY);
  const std::optional<desktop::Seconds> hiding = TimeUntil(Hidden, Seconds(3));
  ASSERT_TRUE(hiding) << "the strip did not hide when the pointer left";
  std::printf("hidden after %.3f s\n", hiding->count());
  EXPECT_GT(hiding->count(), 0.85);
  EXPECT_LT(hiding->count(), 1.45);

  // The sliver is the strip's own last three rows, left of the coordinate readouts, whose
  // texts differ between the two.
  for (int row = 0; row < 3; ++row) {
    for (int x = Shown.x; x < Shown.x + Shown.width; ++x) {
      if (x >= Shown.x + 20 && x < Shown.x + 70) continue;
      ASSERT_EQ(hidden.At(x, row), shown.At(x, Shown.height - 3 + row)) << x << "," << row;
    }
  }
  EXPECT_EQ(shown.At(Shown.x + Shown.width / 2, 20), Back);
}

TEST_F(NativeStrip, EveryWayOfLeavingHidesIt) {
  StartSway(1024, 768, 1);
  session_->Pointer().MoveTo(AwayX, AwayY);
  StartStrip();
  ASSERT_TRUE(TimeUntil(Hidden, Seconds(5)));
  struct Leave {
    const char* how;
    int x;
    int y;
  };
  // Off its right and left edges, and onto its last row, which counts as away. The pointer
  // stays where it left to.
  for (const Leave& leave :
       {Leave{"right", 681, 10}, Leave{"left", 342, 10}, Leave{"onto its last row", 500, 46}}) {
    session_->Pointer().MoveTo(AwayX, 1);
    ASSERT_TRUE(TimeUntil(Shown, Seconds(3))) << leave.how;
    session_->Pointer().MoveTo(leave.x, leave.y);
    const auto hidden = desktop::WaitUntil(
        [&] { return Drawn(Capture(), leave.x).height == Hidden.height; }, Seconds(3));
    EXPECT_TRUE(hidden) << "leaving " << leave.how;
  }
}

TEST_F(NativeStrip, ExitEndsItWithStatusZero) {
  StartSway(1024, 768, 1);
  session_->Pointer().MoveTo(AwayX, 1);
  StartStrip();
  ASSERT_TRUE(TimeUntil(Shown, Seconds(5)));
  // The button's face has its own colour: its middle is where to click.
  const Screenshot shot = Capture();
  int sumX = 0, sumY = 0, count = 0;
  for (int y = 0; y < Shown.height; ++y) {
    for (int x = Shown.x; x < Shown.x + Shown.width; ++x) {
      if (shot.At(x, y) != desktop::Rgb{255, 192, 128}) continue;
      sumX += x;
      sumY += y;
      ++count;
    }
  }
  ASSERT_GT(count, 200) << "no Exit button on the strip";
  session_->Pointer().MoveTo(sumX / count, sumY / count);
  session_->Pointer().Press();
  session_->Pointer().Release();
  const std::optional<int> status = strip_->WaitForExit(milliseconds(2000));
  ASSERT_TRUE(status) << "the strip did not end on Exit";
  EXPECT_EQ(desktop::ExitCode(*status), 0) << session_->OutputOf(PEEKSTRIP_BINARY);
}

TEST_F(NativeStrip, NeverTakesTheKeyboardFocus) {
  StartSway(1024, 768, 1);
  const std::string before = Focus();
  session_->Pointer().MoveTo(AwayX, 1);
  StartStrip();
  ASSERT_TRUE(TimeUntil(Shown, Seconds(5)));
  // A click on the strip, away from its button.
  session_->Pointer().MoveTo(Shown.x + 100, 10);
  session_->Pointer().Press();
  session_->Pointer().Release();
  EXPECT_EQ(Focus(), before);
  EXPECT_EQ(session_->Message("get_tree").find("peekstrip"), std::string::npos);
  EXPECT_FALSE(strip_->WaitForExit(milliseconds(0)));
}

TEST_F(NativeStrip, AtScaleTwoItHasTheFiguresOf192Dpi) {
  // 1024 x 768 surface pixels, each two by two pixels of the output: the strip has the same
  // place and size in surface pixels as at scale 1, drawn at twice the resolution.
  // The virtual pointer moves in the output's own pixels.
  StartSway(2048, 1536, 2);
  session_->Pointer().MoveTo(2 * AwayX, 2 * AwayY);
  StartStrip();
  ASSERT_TRUE(TimeUntil({686, 0, 676, 6}, Seconds(5))) << session_->OutputOf(PEEKSTRIP_BINARY);
  session_->Pointer().MoveTo(2 * AwayX, 2);
  ASSERT_TRUE(TimeUntil({686, 0, 676, 94}, Seconds(3))) << Print(Drawn(Capture()));
  // Sharp text: the readouts hold pixels of ink that no two-by-two block would give.
  const Screenshot shot = Capture();
  bool halfBlock = false;
  for (int y = 0; y + 1 < 94 && !halfBlock; y += 2) {
    for (int x = 686; x + 1 < 686 + 676 && !halfBlock; x += 2) {
      halfBlock = shot.At(x, y) != shot.At(x + 1, y) || shot.At(x, y) != shot.At(x, y + 1);
    }
  }
  EXPECT_TRUE(halfBlock) << "the strip was drawn at scale 1 and stretched";
}

TEST_F(NativeStrip, ACompositorThatGoesAwayEndsItWithStatusOne) {
  StartSway(1024, 768, 1);
  session_->Pointer().MoveTo(AwayX, AwayY);
  StartStrip();
  ASSERT_TRUE(TimeUntil(Hidden, Seconds(5)));
  // Its output file goes with the compositor's directory; a second name keeps it.
  const std::filesystem::path kept =
      std::filesystem::temp_directory_path() / ("peekstrip-lost-" + std::to_string(getpid()));
  std::filesystem::create_hard_link(session_->RuntimeDirectory() / "peekstrip.log", kept);
  session_.reset();
  const std::optional<int> status = strip_->WaitForExit(milliseconds(1000));
  std::ifstream file(kept);
  const std::string output((std::istreambuf_iterator<char>(file)), {});
  std::filesystem::remove(kept);
  ASSERT_TRUE(status) << "the strip outlived its compositor by a second";
  EXPECT_EQ(desktop::ExitCode(*status), 1);
  EXPECT_EQ(output, "peekstrip: Wayland connection lost (Broken pipe)\n");
}

}  // namespace
}  // namespace wayland
