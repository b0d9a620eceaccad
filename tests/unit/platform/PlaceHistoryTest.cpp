// Which place the compositor had the strip at for the events read so far, as its answers to
// the commits come in.
#include "platform/wayland/PlaceHistory.h"

#include <gtest/gtest.h>

#include <deque>

namespace wayland {
namespace {

// Stand-ins for the syncs, told apart by their addresses.
int first, second, third;

testing::AssertionResult At(const PlaceHistory& places, int x, int y) {
  const toolkit::POINT known = places.Known();
  if (known.x == x && known.y == y) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "known at " << known.x << "," << known.y;
}

TEST(PlaceHistory, EventsBeforeTheAnswerAreInThePlaceBeforeTheCommit) {
  // A strip that started under the pointer and took two steps up before the pointer's enter,
  // sent at its first place, came in: the enter is at 0, not at -4.
  PlaceHistory places;
  places.Start({343, 0});
  places.Committed(&first, {343, -2});
  places.Committed(&second, {343, -4});
  EXPECT_TRUE(At(places, 343, 0));
  places.Answered(&first);
  EXPECT_TRUE(At(places, 343, -2));
  places.Committed(&third, {343, -2});
  places.Answered(&second);
  EXPECT_TRUE(At(places, 343, -4));
  places.Answered(&third);
  EXPECT_TRUE(At(places, 343, -2));
}

TEST(PlaceHistory, ANewSurfaceForgetsTheSyncsOfTheOld) {
  PlaceHistory places;
  places.Start({10, 0});
  places.Committed(&first, {10, -2});
  places.Committed(&second, {10, -4});
  const std::deque<void*> unanswered = places.Forget();
  EXPECT_EQ(unanswered, (std::deque<void*>{&first, &second}));
  places.Start({20, -4});
  EXPECT_TRUE(At(places, 20, -4));
  // An answer to a sync of the old surface moves nothing.
  places.Answered(&first);
  EXPECT_TRUE(At(places, 20, -4));
  EXPECT_TRUE(places.Forget().empty());
}

}  // namespace
}  // namespace wayland
