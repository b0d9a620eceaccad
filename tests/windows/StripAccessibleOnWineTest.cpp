// What a screen reader reads of the real strip under Wine: a client in another process walks
// its UI Automation tree through uiautomationcore's flat calls (the probe), from the first child
// and back from the last, shown and hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "StripOnWine.h"

namespace {

using namespace std::chrono_literals;
using winetest::HiddenTop;
using winetest::StripOnWine;

constexpr long ButtonType = 50000;  // UIA_ButtonControlTypeId
constexpr long TextType = 50020;    // UIA_TextControlTypeId
constexpr long WindowType = 50032;  // UIA_WindowControlTypeId

// A fixed clock, late enough in the day for the test to end before midnight.
constexpr const char* Clock = "2027-01-04 09:08:07";
// Seconds from the strip's start to the probe's last look, on a loaded machine too.
constexpr int SecondsShown = 120;

struct Element {
  long controlType = 0;
  std::string automationId;
  std::string name;
  bool focusable = false;
  std::string labelledBy;
  bool enabled = false;
  bool operator==(const Element&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Element& e) {
    return out << e.controlType << " " << e.automationId << " \"" << e.name << "\""
               << (e.focusable ? " focusable" : "")
               << (e.labelledBy.empty() ? "" : " by \"" + e.labelledBy + "\"")
               << (e.enabled ? " enabled" : "");
  }
};

class StripAccessibleOnWine : public StripOnWine {
 protected:
  // The window, then its children in order, as the probe reads them.
  std::vector<Element> ReadTree() {
    std::istringstream lines(session_->Probe({"uia"}));
    std::vector<Element> tree;
    std::string line;
    while (std::getline(lines, line)) {
      std::vector<std::string> fields;
      std::istringstream row(line);
      for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
      fields.resize(6);
      tree.push_back({std::stol(fields[0]), fields[1], fields[2], fields[3] == "1", fields[4],
                      fields[5] == "1"});
    }
    return tree;
  }

  // The tree as it must read with the pointer at (x, y), the time label's name taken as read
  // once it is one of the times the fixed clock has shown.
  void ExpectTree(int x, int y) {
    std::vector<Element> tree = ReadTree();
    ASSERT_EQ(tree.size(), 9u);
    const std::vector<std::string> times = winetest::TimesFrom(Clock, SecondsShown);
    EXPECT_NE(std::find(times.begin(), times.end(), tree[4].name), times.end())
        << "the time reads \"" << tree[4].name << "\"";
    // Every control is enabled: a reader reads the labels as they show. The window's is its
    // host's, which Wine 8 does not give.
    const std::vector<Element> expected{
        {WindowType, "", "peekstrip", false, "", false},
        {ButtonType, "ExitButton", "Exit", true, "", true},
        {TextType, "VersionLabel", "Ver. 2.6.4", false, "", true},
        {TextType, "DateLabel", "04 Jan 2027", false, "", true},
        {TextType, "TimeLabel", tree[4].name, false, "", true},
        {TextType, "Label1", "X:", false, "", true},
        {TextType, "Label2", "Y:", false, "", true},
        {TextType, "XPos", std::to_string(x), false, "X:", true},
        {TextType, "YPos", std::to_string(y), false, "Y:", true},
    };
    EXPECT_EQ(tree, expected);
  }
};

TEST_F(StripAccessibleOnWine, AReaderFindsEveryControlInTabOrderShownAndHidden) {
  StartAt(Clock, 500, 10);
  {
    SCOPED_TRACE("shown");
    ExpectTree(500, 10);
  }
  screen_->MovePointer(10, 600);
  ASSERT_TRUE(TopReaches(HiddenTop, 5s)) << "top stayed at " << Geometry().y;
  {
    SCOPED_TRACE("hidden");
    ExpectTree(10, 600);
  }
  // Reading the tree changed nothing the strip does.
  EXPECT_EQ(Geometry().y, HiddenTop);
  EXPECT_FALSE(session_->StripExit(0ms));
}

}  // namespace
