// The real program on a private X server under random pointer motion for minutes: its resident
// memory stays flat after the first minute, it reports no X error, stays between hidden and
// shown, and still hides and shows at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "XStripGeometry.h"
#include "desktop/DesktopSession.h"

namespace reliability {
namespace {

using desktop::DesktopSession;
using desktop::Seconds;
using desktop::WaitUntil;
using Clock = std::chrono::steady_clock;

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr Seconds WarmUp{60};
constexpr Seconds SlideTimeout{3};
// Resident pages come and go by a page or two as the C library trims its heap; a leak of even
// a few bytes a tick passes this within minutes (2,000 ticks a minute).
constexpr long RssSlackKiB = 16;

Seconds SoakLength() {
  const char* seconds = std::getenv("PEEKSTRIP_XSOAK_SECONDS");
  return Seconds(seconds != nullptr ? std::atof(seconds) : 120.0);
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// A seeded walk: mostly jumps anywhere, often onto the strip's rows so that it shows, and now
// and then a rest long enough for a whole wait and slide.
class PointerWalk {
 public:
  PointerWalk(DesktopSession& desktop, const StripGeometry& strip)
      : desktop_(desktop), strip_(strip) {}

  void Step() {
    std::uniform_int_distribution<int> percent(0, 99);
    const int kind = percent(random_);
    if (kind < 40) {
      desktop_.MovePointer(Uniform(0, ScreenWidth - 1), Uniform(0, ScreenHeight - 1));
    } else {
      desktop_.MovePointer(Uniform(strip_.left - 20, strip_.left + strip_.width + 20),
                           Uniform(0, strip_.height + 10));
    }
    const int pauseMs = kind < 95 ? Uniform(5, 60) : Uniform(300, 1500);
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  DesktopSession& desktop_;
  const StripGeometry& strip_;
  std::mt19937 random_{20261222};
};

TEST(RealServerSoak, RandomMotionKeepsMemoryFlatAndRaisesNoXError) {
  DesktopSession desktop({});
  desktop.MovePointer(5, ScreenHeight - 5);
  const auto program = desktop.Launch(PEEKSTRIP_BINARY);
  const std::optional<Window> strip = desktop.WaitForOverrideWindow("peekstrip", Seconds(15));
  ASSERT_TRUE(strip) << desktop.OutputOf(PEEKSTRIP_BINARY);
  const StripGeometry expected = ExpectedGeometry(ScreenWidth, 96);

  PointerWalk walk(desktop, expected);
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(SoakLength());
  Clock::time_point nextSample = start;
  long settledKiB = -1;
  long highestKiB = -1;
  while (Clock::now() < end) {
    walk.Step();
    if (Clock::now() < nextSample) continue;
    nextSample += std::chrono::seconds(1);
    ASSERT_FALSE(program->WaitForExit(std::chrono::milliseconds(0)))
        << "ended under the walk: " << desktop.OutputOf(PEEKSTRIP_BINARY);
    const int top = desktop.Geometry(*strip).y;
    ASSERT_TRUE(top >= expected.hiddenTop && top <= 0) << "top " << top;
    const long rss = ResidentKiB(program->Pid());
    if (Clock::now() - start < WarmUp) continue;
    if (settledKiB < 0) settledKiB = rss;
    highestKiB = std::max(highestKiB, rss);
  }
  ASSERT_GT(settledKiB, 0) << "the soak is shorter than its warm-up";
  EXPECT_LE(highestKiB, settledKiB + RssSlackKiB)
      << "resident " << settledKiB << " KiB after the first minute, up to " << highestKiB;
  std::printf("resident after the first minute %ld KiB, highest after it %ld KiB\n", settledKiB,
              highestKiB);

  // Still sliding both ways, and nothing said on the way.
  desktop.MovePointer(5, ScreenHeight - 5);
  EXPECT_TRUE(
      WaitUntil([&] { return desktop.Geometry(*strip).y == expected.hiddenTop; }, SlideTimeout));
  desktop.MovePointer(expected.left + 10, 0);
  EXPECT_TRUE(WaitUntil([&] { return desktop.Geometry(*strip).y == 0; }, SlideTimeout));
  EXPECT_EQ(desktop.OutputOf(PEEKSTRIP_BINARY), "");
}

}  // namespace
}  // namespace reliability
