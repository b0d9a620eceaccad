// What assistive technology reads of the strip: its controls in tab order with what they show,
// their boxes on the screen as the strip slides, the texts' changes as they happen, and Exit's
// action.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AccessibleStripTest.h"
#include "form/AppConstants.h"

namespace {

using toolkit::AccessibleItem;
using toolkit::AccessibleRole;
using toolkit::PixelRect;

struct Seen {
  std::string name;
  AccessibleRole role;
  std::string text;
  PixelRect extents;
  std::string labelledBy;
  bool focusable;
  bool operator==(const Seen&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.name << " \"" << seen.text << "\" " << seen.extents.x << ","
               << seen.extents.y << " " << seen.extents.width << "x" << seen.extents.height
               << (seen.labelledBy.empty() ? "" : " by " + seen.labelledBy)
               << (seen.focusable ? " focusable" : "");
  }
};

class AccessibleStrip : public AccessibleStripTest {
 protected:
  std::vector<Seen> Items() {
    const std::vector<AccessibleItem> items = Tree().Items();
    std::vector<Seen> seen;
    for (const AccessibleItem& item : items) {
      seen.push_back({item.control->Name(), item.role, std::string(item.text), item.extents,
                      item.labelledBy ? items[*item.labelledBy].control->Name() : "",
                      item.focusable});
    }
    return seen;
  }
};

TEST_F(AccessibleStrip, ListsTheVisibleControlsInTabOrderWithWhatTheyShow) {
  // The strip is 370 x 51 at (376, 0): the 0.33 share of 1122 pixels.
  const int left = 376;
  ASSERT_EQ(strip.Window().LeftPx(), left);
  std::vector<Seen> expected = {
      {"ExitButton", AccessibleRole::PushButton, "Exit", {left + 305, 32, 60, 17}, "", true},
      {"VersionLabel", AccessibleRole::Label, "Ver. 2.6.4", {left + 10, 6, 161, 17}, "", false},
      {"DateLabel", AccessibleRole::Label, "01 Aug 2026", {left + 289, 4, 72, 13}, "", false},
      {"TimeLabel", AccessibleRole::Label, "09:05:07", {left + 289, 18, 72, 13}, "", false},
      {"Label1", AccessibleRole::Label, "X:", {left + 10, 22, 15, 15}, "", false},
      {"Label2", AccessibleRole::Label, "Y:", {left + 10, 34, 15, 15}, "", false},
      {"XPos", AccessibleRole::Label, "512", {left + 28, 22, 42, 15}, "Label1", false},
      {"YPos", AccessibleRole::Label, "10", {left + 28, 34, 42, 15}, "Label2", false},
  };
  // A build without the button lists the seven labels.
  if (HideExitButton) expected.erase(expected.begin());
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(Tree().Name(), "peekstrip");
  EXPECT_EQ(Tree().Extents(), (PixelRect{left, 0, 370, 51}));
}

TEST_F(AccessibleStrip, BoxesFollowTheSlideAboveTheTopEdge) {
  strip.toolkit.Driver().SetPointer(512, 400);
  strip.Tick(40);
  ASSERT_EQ(strip.State().SlideOffset, 720);  // hidden: 48 pixels up, 3 rows still showing
  EXPECT_EQ(Tree().Extents(), (PixelRect{376, -48, 370, 51}));
  const Seen time = Items()[IndexOf("TimeLabel")];
  EXPECT_EQ(time.extents, (PixelRect{376 + 289, 18 - 48, 72, 13}));
  EXPECT_EQ(time.text, "09:05:08");
}

struct TextChange {
  std::size_t index;
  std::string before, now;
  bool operator==(const TextChange&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const TextChange& change) {
    return out << change.index << ": \"" << change.before << "\" -> \"" << change.now << "\"";
  }
};

class Changes final : public toolkit::AccessibleListener {
 public:
  explicit Changes(toolkit::AccessibleTree& tree) : tree_(tree) {}
  void TextChanged(std::size_t index, std::string_view before) override {
    seen.push_back({index, std::string(before), std::string(tree_.Items()[index].text)});
  }
  std::vector<TextChange> seen;

 private:
  toolkit::AccessibleTree& tree_;
};

TEST_F(AccessibleStrip, TellsEachTextChangeOnceWhileListenedAndNothingElse) {
  Changes changes(Tree());
  // Unlistened, a change is told to no one.
  strip.toolkit.Driver().SetPointer(600, 10);
  strip.Tick();
  Tree().Listen(&changes);
  // A still pointer within one second changes no text.
  strip.Tick(5);
  EXPECT_EQ(changes.seen, std::vector<TextChange>{});
  strip.toolkit.Driver().SetPointer(601, 11);
  strip.Tick();
  EXPECT_EQ(changes.seen, (std::vector<TextChange>{{IndexOf("XPos"), "600", "601"},
                                                   {IndexOf("YPos"), "10", "11"}}));
  changes.seen.clear();
  strip.toolkit.Advance(1000);
  EXPECT_EQ(changes.seen,
            (std::vector<TextChange>{{IndexOf("TimeLabel"), "09:05:07", "09:05:08"}}));
  Tree().Listen(nullptr);
}

TEST_F(AccessibleStrip, InvokingExitEndsTheProgramWithStatusZeroShownOrHidden) {
  if (HideExitButton) GTEST_SKIP() << "built without an Exit button";
  for (const bool hidden : {false, true}) {
    HeadlessStripFixture fresh{AccessibleScreen};
    fresh.toolkit.Driver().SetPointer(512, hidden ? 400 : 10);
    fresh.Start();
    fresh.Tick(40);
    ASSERT_EQ(fresh.State().SlideOffset, hidden ? 720 : 0);
    // A label has no action.
    fresh.toolkit.Invoke(1);
    EXPECT_FALSE(fresh.toolkit.ExitStatus().has_value());
    fresh.toolkit.Invoke(0);
    EXPECT_EQ(fresh.toolkit.ExitStatus(), 0);
    EXPECT_EQ(fresh.toolkit.Driver().Accessible(), nullptr);  // the window is gone
  }
}

}  // namespace
