// What assistive technology reads of the strip: its controls in tab order with what they show,
// their boxes on the screen as the strip slides, the texts' changes as they happen, the items
// gathered again when a control is shown or hidden, and Exit's action.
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
  Seen Read(const AccessibleItem& item) {
    return {item.control->Name(),
            item.role,
            std::string(item.Text()),
            Tree().ExtentsOf(item),
            item.labelledBy ? Tree().Find(*item.labelledBy)->control->Name() : "",
            item.Focusable()};
  }
  std::vector<Seen> Items() {
    std::vector<Seen> seen;
    for (const AccessibleItem& item : Tree().Items()) seen.push_back(Read(item));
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

TEST_F(AccessibleStrip, AKeptItemReadsItsTextAndItsBoxAsTheyAreNowFollowingTheSlide) {
  // The items are kept from tick to tick; what they show is read when asked.
  const AccessibleItem& time = Tree().Items()[IndexOf("TimeLabel")];
  strip.toolkit.Driver().SetPointer(512, 400);
  strip.Tick(40);
  ASSERT_EQ(strip.State().SlideOffset, 720);  // hidden: 48 pixels up, 3 rows still showing
  ASSERT_EQ(&Tree().Items()[IndexOf("TimeLabel")], &time);
  EXPECT_EQ(Tree().Extents(), (PixelRect{376, -48, 370, 51}));
  EXPECT_EQ(Tree().ExtentsOf(time), (PixelRect{376 + 289, 18 - 48, 72, 13}));
  EXPECT_EQ(time.Text(), "09:05:08");
}

// What a listener is told, as text: "XPos: 600 -> 601", "ExitButton left at 0".
class Changes final : public toolkit::AccessibleListener {
 public:
  void TextChanged(const AccessibleItem& item, std::string_view before) override {
    seen.push_back(item.control->Name() + ": " + std::string(before) + " -> " +
                   std::string(item.Text()));
  }
  void ItemsChanged(std::size_t index, const AccessibleItem& item, bool added) override {
    seen.push_back(item.control->Name() + (added ? " came at " : " left at ") +
                   std::to_string(index));
  }
  std::vector<std::string> seen;
};

TEST_F(AccessibleStrip, TellsEachTextChangeOnceWhileListenedAndNothingElse) {
  Changes changes;
  // Unlistened, a change is told to no one.
  strip.toolkit.Driver().SetPointer(600, 10);
  strip.Tick();
  Tree().Listen(&changes);
  // A still pointer within one second changes no text.
  strip.Tick(5);
  EXPECT_EQ(changes.seen, std::vector<std::string>{});
  strip.toolkit.Driver().SetPointer(601, 11);
  strip.Tick();
  EXPECT_EQ(changes.seen, (std::vector<std::string>{"XPos: 600 -> 601", "YPos: 10 -> 11"}));
  changes.seen.clear();
  strip.toolkit.Advance(1000);
  EXPECT_EQ(changes.seen, std::vector<std::string>{"TimeLabel: 09:05:07 -> 09:05:08"});
  Tree().Listen(nullptr);
}

TEST_F(AccessibleStrip, AControlHiddenOrShownLeavesOrJoinsTheItemsAndIsTold) {
  if (HideExitButton) GTEST_SKIP() << "built without an Exit button";
  toolkit::Button& exit = strip.Window().ButtonNamed("ExitButton");
  std::vector<Seen> shown = Items();
  const std::size_t exitId = IdOf("ExitButton");
  Changes changes;
  Tree().Listen(&changes);
  exit.SetVisible(false);
  EXPECT_EQ(changes.seen, std::vector<std::string>{"ExitButton left at 0"});
  EXPECT_EQ(Tree().Find(exitId), nullptr);
  const Seen version = Items().front();
  EXPECT_EQ(version.name, "VersionLabel");
  // Hidden, it cannot be invoked, even by a client that kept its object.
  strip.toolkit.Invoke(exitId);
  EXPECT_FALSE(strip.toolkit.ExitStatus().has_value());

  // Setting what it is already tells nothing.
  exit.SetVisible(false);
  exit.SetVisible(true);
  exit.SetVisible(true);
  EXPECT_EQ(changes.seen,
            (std::vector<std::string>{"ExitButton left at 0", "ExitButton came at 0"}));
  EXPECT_EQ(Items(), shown);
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
    // A label has no action. The drivers name a control by its place in the layout.
    const std::vector<AccessibleItem>& items = fresh.toolkit.Driver().Accessible()->Items();
    ASSERT_EQ(items[0].control->Name(), "ExitButton");
    fresh.toolkit.Invoke(items[1].id);
    EXPECT_FALSE(fresh.toolkit.ExitStatus().has_value());
    fresh.toolkit.Invoke(items[0].id);
    EXPECT_EQ(fresh.toolkit.ExitStatus(), 0);
    EXPECT_EQ(fresh.toolkit.Driver().Accessible(), nullptr);  // the window is gone
  }
}

}  // namespace
