#pragma once

// The started strip whose accessible tree the tests read: 370 x 51 at (376, 0), the 0.33 share
// of a 1122 x 768 screen, its clock at 2026-08-01 09:05:07 and the pointer over it at (512, 10).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "HeadlessStripFixture.h"

inline constexpr headless::ScreenSetup AccessibleScreen{.widthPixels = 1122, .heightPixels = 768};

class AccessibleStripTest : public testing::Test {
 protected:
  void SetUp() override {
    strip.toolkit.Clock().Set({2026, 8, 1, 9, 5, 7});
    strip.toolkit.Driver().SetPointer(512, 10);
    strip.Start();
    strip.Tick();
  }
  toolkit::AccessibleTree& Tree() { return *strip.toolkit.Driver().Accessible(); }
  // The index of control `name` among the tree's items.
  std::size_t IndexOf(const std::string& name) {
    const std::vector<toolkit::AccessibleItem>& items = Tree().Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].control->Name() == name) return i;
    }
    ADD_FAILURE() << name << " is not in the tree";
    return 0;
  }
  // Its place in the form's layout, which names it to the drivers.
  std::size_t IdOf(const std::string& name) { return Tree().Items()[IndexOf(name)].id; }

  HeadlessStripFixture strip{AccessibleScreen};
};
