// What a screen reader reads of the real strip under Wine: a client in another process walks
// its UI Automation tree through uiautomationcore's flat calls (the probe), from the first child
// and back from the last, shown and hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "StripOnWine.h"

namespace {

using namespace std::chrono_literals;
using winetest::HiddenTop;
using winetest::Shown;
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
  // The window, then its children in order, as the reader reads them now; nothing if it has
  // not answered in time.
  std::optional<std::vector<Element>> ReadTree() {
    const std::optional<std::string> answer = reader_->Ask("", 30s);
    if (!answer) return std::nullopt;
    std::istringstream lines(*answer);
    std::vector<Element> tree;
    std::string line;
    while (std::getline(lines, line)) {
      if (line.starts_with("! ")) {
        ADD_FAILURE() << line.substr(2);
        continue;
      }
      std::vector<std::string> fields;
      std::istringstream row(line);
      for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
      fields.resize(6);
      tree.push_back({std::stol(fields[0]), fields[1], fields[2], fields[3] == "1", fields[4],
                      fields[5] == "1"});
    }
    return tree;
  }

  // Whether the reader answered; its tree as it must read with the pointer at (x, y), the time
  // label's name taken as read once it is one of the times the fixed clock has shown.
  bool ExpectTree(int x, int y) {
    const std::optional<std::vector<Element>> tree = ReadTree();
    if (!tree) return false;
    EXPECT_EQ(tree->size(), 9u);
    if (tree->size() != 9u) return true;
    const std::string& time = (*tree)[4].name;
    const std::vector<std::string> times = winetest::TimesFrom(Clock, SecondsShown);
    EXPECT_NE(std::find(times.begin(), times.end(), time), times.end())
        << "the time reads \"" << time << "\"";
    // Every control is enabled: a reader reads the labels as they show. The window's is its
    // host's, which Wine 8 does not give.
    const std::vector<Element> expected{
        {WindowType, "", "peekstrip", false, "", false},
        {ButtonType, "ExitButton", "Exit", true, "", true},
        {TextType, "VersionLabel", "Ver. 2.6.4", false, "", true},
        {TextType, "DateLabel", "04 Jan 2027", false, "", true},
        {TextType, "TimeLabel", time, false, "", true},
        {TextType, "Label1", "X:", false, "", true},
        {TextType, "Label2", "Y:", false, "", true},
        {TextType, "XPos", std::to_string(x), false, "X:", true},
        {TextType, "YPos", std::to_string(y), false, "Y:", true},
    };
    EXPECT_EQ(*tree, expected);
    return true;
  }

  // A new strip read by a reader that stays connected, as a screen reader does, shown and then
  // hidden; false where the reader stopped answering while the strip went on.
  bool ReadsTheTreeShownAndHidden() {
    StartAt(Clock, 500, 10);
    reader_ = session_->StartProbe({"uia"});
    bool answered = false;
    {
      SCOPED_TRACE("shown");
      answered = ExpectTree(500, 10);
    }
    screen_->MovePointer(10, 600);
    EXPECT_TRUE(TopReaches(HiddenTop, 5s)) << "top stayed at " << Geometry().y;
    if (answered) {
      SCOPED_TRACE("hidden");
      answered = ExpectTree(10, 600);
    }
    // Reading the tree changed nothing the strip does, nor did a reader stuck in its reading.
    EXPECT_EQ(Geometry().y, HiddenTop);
    screen_->MovePointer(500, 0);
    EXPECT_TRUE(TopReaches(Shown.y, 5s)) << "top stayed at " << Geometry().y;
    EXPECT_FALSE(session_->StripExit(0ms));
    return answered;
  }

  std::unique_ptr<winetest::Process> reader_;
};

TEST_F(StripAccessibleOnWine, AReaderFindsEveryControlInTabOrderShownAndHidden) {
  if (ReadsTheTreeShownAndHidden()) return;
  // Wine 8's COM can deadlock in the strip's process: the release of the last stub of an
  // interface waits, holding the lock new stubs register under, for the calls on that interface
  // to end, and a call that is marshalling an element never does. The strip's own loop goes on
  // (checked above), but every read after that hangs, so the reader gets one fresh start.
  std::cerr << "the reader stopped answering; once more on a fresh prefix\n";
  reader_.reset();
  screen_.reset();
  session_.reset();
  EXPECT_TRUE(ReadsTheTreeShownAndHidden()) << "the reader stopped answering twice";
}

}  // namespace
