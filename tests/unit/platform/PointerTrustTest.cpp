// Which pointer reads the X11 backend believes: all of them on a plain X server; on Xwayland
// only those the server can vouch for.
#include "platform/x11/PointerTrust.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using toolkit::Deadline;
using x11::PointerTrust;

// One step of a run: a read at time `at` (ms), or a leave event; what the read must give.
struct Step {
  enum Kind { Read, Leave } kind;
  int at;
  int x;
  int y;
  bool onWindow;
  bool believed;
};

void Replay(bool xwayland, const std::vector<Step>& steps) {
  PointerTrust trust(xwayland);
  const toolkit::Deadline start{};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + " at " + std::to_string(step.at) + " ms");
    if (step.kind == Step::Leave) {
      trust.Left(step.x, step.y);
      continue;
    }
    EXPECT_EQ(
        trust.Believe(step.x, step.y, step.onWindow, start + std::chrono::milliseconds(step.at)),
        step.believed);
  }
}

constexpr auto Read = Step::Read;
constexpr auto Leave = Step::Leave;

TEST(PointerTrustTest, APlainServerIsBelievedWhateverItSays) {
  Replay(false, {
                    {Read, 0, 512, 10, true, true},        // the first read, over the strip
                    {Read, 60000, 512, 10, true, true},    // a minute without motion
                    {Read, 60030, 100, 600, false, true},  // the bare root window
                    {Leave, 60040, 100, 600, false, false},
                    {Read, 60060, 100, 600, false, true},
                });
}

TEST(PointerTrustTest, XwaylandsFirstReportConfirmsNothing) {
  // Xwayland starts with the pointer at the screen's centre, or at the last point it saw
  // before the program started, perhaps inside the strip.
  Replay(true, {
                   {Read, 0, 512, 10, true, false},
                   {Read, 30, 512, 10, true, false},
                   {Read, 60, 513, 10, true, true},  // it moves: the server saw it
               });
}

TEST(PointerTrustTest, OnXwaylandAPointOnNoXWindowFailsAtOnce) {
  Replay(true, {
                   {Read, 0, 500, 10, true, false},
                   {Read, 30, 505, 12, true, true},
                   {Read, 60, 505, 12, false, false},  // gone to the desktop: the point stays
                   {Read, 90, 505, 12, false, false},
                   {Read, 120, 600, 20, true, true},  // back over an X window
               });
}

TEST(PointerTrustTest, OnXwaylandALeaveFailsUntilThePointerShowsUpElsewhere) {
  Replay(true, {
                   {Read, 0, 500, 10, true, false},
                   {Read, 30, 501, 10, true, true},
                   {Leave, 40, 502, 10, true, false},  // it moved a pixel more, then left
                   {Read, 60, 502, 10, true, false},   // the server still names the strip
                   {Read, 4000, 502, 10, true, false},
                   {Read, 4030, 700, 300, true, true},  // over another X window
               });
}

TEST(PointerTrustTest, OnXwaylandAStillPointIsBelievedForThreeSeconds) {
  Replay(true, {
                   {Read, 0, 500, 10, true, false},
                   {Read, 30, 501, 10, true, true},
                   {Read, 3029, 501, 10, true, true},
                   {Read, 3030, 501, 10, true, false},
                   {Read, 9000, 501, 10, true, false},
                   {Read, 9030, 501, 1, true, true},  // it touches the sliver
               });
}

TEST(PointerTrustTest, XwaylandSaysWhenAStillPointStopsBeingBelieved) {
  const toolkit::Deadline start{};
  PointerTrust plain(false);
  EXPECT_TRUE(plain.Believe(512, 10, true, start));
  EXPECT_FALSE(plain.DoubtedFrom()) << "a plain server is always believed";

  PointerTrust trust(true);
  EXPECT_FALSE(trust.Believe(512, 10, true, start));
  EXPECT_FALSE(trust.DoubtedFrom()) << "nothing is believed yet";
  EXPECT_TRUE(trust.Believe(520, 10, true, start + 100ms));
  ASSERT_TRUE(trust.DoubtedFrom());
  EXPECT_EQ(*trust.DoubtedFrom(), start + 100ms + PointerTrust::StillLimit);
  EXPECT_TRUE(trust.Believe(520, 10, true, *trust.DoubtedFrom() - 1ms));
  EXPECT_FALSE(trust.Believe(520, 10, true, *trust.DoubtedFrom()));
  trust.Left(520, 10);
  EXPECT_FALSE(trust.DoubtedFrom()) << "a pointer that left is doubted already";
}

}  // namespace
