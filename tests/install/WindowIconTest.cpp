#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "resources/icon/WindowIcon.h"

namespace {

using resources::WindowIcon;

// Where each image of _NET_WM_ICON starts: its width and height, then its pixels.
constexpr std::size_t SmallAt = 0;
constexpr std::size_t LargeAt = 2 + 16 * 16;

std::uint32_t Pixel(std::size_t imageAt, int x, int y) {
  return WindowIcon[imageAt + 2 + static_cast<std::size_t>(y * WindowIcon[imageAt] + x)];
}

TEST(WindowIconTest, HoldsTheSixteenThenTheThirtyTwoPixelImage) {
  ASSERT_EQ(std::size(WindowIcon), 2u + 16 * 16 + 2 + 32 * 32);
  EXPECT_EQ(WindowIcon[SmallAt], 16u);
  EXPECT_EQ(WindowIcon[SmallAt + 1], 16u);
  EXPECT_EQ(WindowIcon[LargeAt], 32u);
  EXPECT_EQ(WindowIcon[LargeAt + 1], 32u);
}

// Points of the XPM sources: the clear corner, the monitor's outline, the strip and its shade.
TEST(WindowIconTest, PixelsAreTheSourcesColoursAsArgb) {
  struct Case {
    std::size_t imageAt;
    int x, y;
    std::uint32_t argb;
  };
  constexpr Case Cases[] = {
      {SmallAt, 0, 0, 0x00000000},    // clear corner
      {SmallAt, 0, 1, 0xFF1A1A1A},    // outline
      {SmallAt, 7, 4, 0xFFFFA566},    // strip
      {SmallAt, 7, 6, 0xFFD9692E},    // its shade
      {SmallAt, 4, 8, 0xFF27405F},    // screen
      {LargeAt, 0, 0, 0x00000000},    // clear corner
      {LargeAt, 1, 2, 0xFF1A1A1A},    // outline
      {LargeAt, 15, 7, 0xFFFFA566},   // strip
      {LargeAt, 15, 9, 0xFFD9692E},   // its shade
      {LargeAt, 31, 31, 0x00000000},  // clear corner
  };
  for (const Case& c : Cases) {
    EXPECT_EQ(Pixel(c.imageAt, c.x, c.y), c.argb)
        << "image at " << c.imageAt << ", pixel " << c.x << "," << c.y;
  }
}

}  // namespace
