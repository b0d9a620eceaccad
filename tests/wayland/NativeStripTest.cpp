// The strip on its native Wayland backend, as a layer surface of a headless sway or KWin: where
// it stands, how it hides and shows and that it ends on Exit, at scales 1, 2 and 1.25; on sway,
// that it never takes the keyboard and ends with its compositor. The pointer moves through the
// compositor and the pixels come from its screenshots.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "NativeStripFixture.h"

namespace wayland {
namespace {

using desktop::Seconds;
using std::chrono::milliseconds;

class NativeStrip : public NativeStripFixture {
 protected:
  // What has the seat's keyboard focus: sway's number for it.
  std::string Focus() {
    const std::string seats = sway_->Message("get_seats");
    const std::size_t at = seats.find("\"focus\": ");
    if (at == std::string::npos) return "none";
    return seats.substr(at, seats.find(',', at) - at);
  }
};

// At each scale the strip keeps its place and size in logical pixels, drawn at the output's
// resolution: its edges fall on the output pixels nearest to them.
TEST_P(NativeStripOn, StandsAtTheTopCentreAndHidesToItsLastThreeRows) {
  const desktop::Box shown = OnOutput(Shown);
  const desktop::Box hidden = OnOutput(Hidden);
  MoveTo(AwayX, AwayY);
  StartStrip();
  ASSERT_TRUE(TimeUntil(hidden, Seconds(5)))
      << Print(Drawn(Capture())) << session_->OutputOf(PEEKSTRIP_BINARY);
  const Screenshot hiddenShot = Capture();

  // Touching the sliver brings it down in 24 steps of 30 ms.
  MoveTo(AwayX, 1);
  const std::optional<desktop::Seconds> showing = TimeUntil(shown, Seconds(3));
  ASSERT_TRUE(showing) << "the touched sliver did not show the strip: " << Print(Drawn(Capture()));
  std::printf("shown after %.3f s\n", showing->count());
  EXPECT_GT(showing->count(), 0.5);
  EXPECT_LT(showing->count(), 1.1);
  // It stays down while the pointer is over it, here on the readouts' columns, which the
  // comparison below leaves out.
  MoveTo(Shown.x + 30, 2);
  EXPECT_FALSE(TimeUntil(hidden, Seconds(1.5)));
  const Screenshot shownShot = Capture();

  // Leaving: 300 ms of waiting, then 24 steps up.
  MoveTo(AwayX, AwayY);
  const std::optional<desktop::Seconds> hiding = TimeUntil(hidden, Seconds(3));
  ASSERT_TRUE(hiding) << "the strip did not hide when the pointer left";
  std::printf("hidden after %.3f s\n", hiding->count());
  EXPECT_GT(hiding->count(), 0.85);
  EXPECT_LT(hiding->count(), 1.45);

  // The sliver is the strip's own last rows, left of the coordinate readouts, whose texts
  // differ between the two.
  const desktop::Box readouts = OnOutput({Shown.x + 20, 0, 50, 0});
  for (int row = 0; row < hidden.height; ++row) {
    for (int x = shown.x; x < shown.x + shown.width; ++x) {
      if (x >= readouts.x && x < readouts.x + readouts.width) continue;
      ASSERT_EQ(hiddenShot.At(x, row), shownShot.At(x, shown.height - hidden.height + row))
          << x << "," << row;
    }
  }
  EXPECT_EQ(shownShot.At(shown.x + shown.width / 2, OnOutput({0, 20, 0, 0}).y), Back);
}

TEST_P(NativeStripOn, EveryWayOfLeavingHidesIt) {
  const desktop::Box shown = OnOutput(Shown);
  const desktop::Box hidden = OnOutput(Hidden);
  MoveTo(AwayX, AwayY);
  StartStrip();
  ASSERT_TRUE(TimeUntil(hidden, Seconds(5))) << Print(Drawn(Capture()));
  struct Leave {
    const char* how;
    int x;
    int y;
    bool hides;
  };
  // Off its right and left edges, and onto its last row, which counts as away; its first and
  // last columns and its first row are still the strip. The pointer stays where it went.
  for (const Leave& leave :
       {Leave{"off its right edge", 681, 10, true}, Leave{"off its left edge", 342, 10, true},
        Leave{"onto its last row", 500, 46, true}, Leave{"onto its first column", 343, 10, false},
        Leave{"onto its last column", 680, 10, false},
        Leave{"onto its first row", 500, 0, false}}) {
    MoveTo(AwayX, 1);
    ASSERT_TRUE(TimeUntil(shown, Seconds(3))) << leave.how;
    MoveTo(leave.x, leave.y);
    const int pointerX = OnOutput({leave.x, 0, 0, 0}).x;
    if (leave.hides) {
      EXPECT_TRUE(desktop::WaitUntil(
          [&] { return Drawn(Capture(), pointerX).height == hidden.height; }, Seconds(3)))
          << "moving " << leave.how;
    } else {
      EXPECT_TRUE(desktop::HoldsFor(
          [&] { return Drawn(Capture(), pointerX).height == shown.height; }, Seconds(1.5)))
          << "moving " << leave.how;
    }
  }
}

TEST_P(NativeStripOn, ExitEndsItWithStatusZero) {
  const desktop::Box shown = OnOutput(Shown);
  MoveTo(AwayX, 1);
  StartStrip();
  ASSERT_TRUE(TimeUntil(shown, Seconds(5))) << Print(Drawn(Capture()));
  // The button's face has its own colour: its middle is where to click.
  const Screenshot shot = Capture();
  int sumX = 0, sumY = 0, count = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = shown.x; x < shown.x + shown.width; ++x) {
      if (shot.At(x, y) != desktop::Rgb{255, 192, 128}) continue;
      sumX += x;
      sumY += y;
      ++count;
    }
  }
  ASSERT_GT(count, 200) << "no Exit button on the strip";
  MoveTo(Logical(sumX / count), Logical(sumY / count));
  session_->Pointer().Press();
  session_->Pointer().Release();
  const std::optional<int> status = strip_->WaitForExit(milliseconds(2000));
  ASSERT_TRUE(status) << "the strip did not end on Exit";
  EXPECT_EQ(desktop::ExitCode(*status), 0) << session_->OutputOf(PEEKSTRIP_BINARY);
}

INSTANTIATE_TEST_SUITE_P(Desktops, NativeStripOn, testing::ValuesIn(NativeDesktops()),
                         NativeDesktopName);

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
  EXPECT_EQ(sway_->Message("get_tree").find("peekstrip"), std::string::npos);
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
  std::filesystem::create_hard_link(sway_->RuntimeDirectory() / "peekstrip.log", kept);
  session_.reset();
  const std::optional<int> status = strip_->WaitForExit(milliseconds(1000));
  std::ifstream file(kept);
  const std::string output((std::istreambuf_iterator<char>(file)), {});
  std::filesystem::remove(kept);
  ASSERT_TRUE(status) << "the strip outlived its compositor by a second";
  EXPECT_EQ(desktop::ExitCode(*status), 1);
  // The reason is the kernel's, and depends on the compositor's timing: one that closes the
  // connection with requests of the strip still unread resets it, one that had read them all
  // leaves a broken pipe. A loaded compositor can lag behind the strip's last frame.
  EXPECT_TRUE(output == "peekstrip: Wayland connection lost (Broken pipe)\n" ||
              output == "peekstrip: Wayland connection lost (Connection reset by peer)\n")
      << output;
}

}  // namespace
}  // namespace wayland
