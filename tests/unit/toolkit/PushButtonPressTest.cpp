#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/kit/PushButtonPress.h"

namespace {

// One mouse event as a platform feeds it: P press, D drag, R release, C cancel; `on` whether the
// pointer is on the button, `clickable` whether it is visible and enabled at that moment.
struct Event {
  char kind;
  bool on;
  bool clickable = true;
};

struct Case {
  const char* name;
  std::vector<Event> events;
  int clicks;
  std::string looks;  // after each event: 's' pushed in, 'r' raised
  int repaints;
};

TEST(PushButtonPress, ClicksOnlyOnAPressAndReleaseOnTheButton) {
  const Case cases[] = {
      {"press and release on it", {{'P', true}, {'R', true}}, 1, "sr", 2},
      {"pressed beside it", {{'P', false}, {'R', true}}, 0, "rr", 0},
      {"released beside it", {{'P', true}, {'R', false}}, 0, "sr", 2},
      {"dragged off and back", {{'P', true}, {'D', false}, {'D', true}, {'R', true}}, 1, "srsr", 4},
      {"dragged off, released off", {{'P', true}, {'D', false}, {'R', false}}, 0, "srr", 2},
      {"disabled before the release", {{'P', true}, {'R', true, false}}, 0, "sr", 2},
      {"not clickable when pressed", {{'P', true, false}, {'R', true}}, 0, "rr", 0},
      {"press taken away", {{'P', true}, {'C', true}, {'R', true}}, 0, "srr", 2},
      {"drag without a press", {{'D', true}, {'R', true}}, 0, "rr", 0},
  };
  for (const Case& c : cases) {
    int repaints = 0;
    toolkit::PushButtonPress press([&repaints] { ++repaints; });
    int clicks = 0;
    std::string looks;
    for (const Event& e : c.events) {
      switch (e.kind) {
        case 'P':
          press.Press(e.clickable, e.on);
          break;
        case 'D':
          press.Drag(e.on);
          break;
        case 'R':
          clicks += press.Release(e.clickable, e.on) ? 1 : 0;
          break;
        case 'C':
          press.Cancel();
          break;
      }
      looks += press.Sunken() ? 's' : 'r';
    }
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(looks, c.looks) << c.name;
    EXPECT_EQ(repaints, c.repaints) << c.name;
    EXPECT_FALSE(press.Armed()) << c.name;
  }
}

}  // namespace
