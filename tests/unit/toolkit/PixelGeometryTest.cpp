// The whole-pixel arithmetic that the X11 and Wayland backends share: where controls land,
// and which pixels a thin line paints.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "toolkit/kit/Error.h"
#include "toolkit/kit/PixelGeometry.h"

namespace toolkit {
namespace {

TEST(PixelGeometry, ControlsCoverTheirRoundedEdges) {
  // The Exit button after start-up at scale 1: 308 x 0.9037 = 278.35 and so on.
  EXPECT_EQ(ControlArea({278.35f, 28.92f, 55.13f, 15.36f}), (PixelRect{278, 29, 55, 15}));
  // Halves go to even, as the toolkit rounds.
  EXPECT_EQ(ControlArea({2.5f, 3.5f, 1.0f, 2.0f}), (PixelRect{2, 4, 2, 2}));
  // Far edges are held to 16-bit coordinates; the part on screen stays where it was.
  EXPECT_EQ(ControlArea({-50000.0f, 0.0f, 50100.0f, 1e30f}), (PixelRect{-32768, 0, 32868, 32767}));
}

TEST(PixelGeometry, LinesLeaveOutTheirLastPoint) {
  std::vector<std::pair<int, int>> plotted;
  StepLine(0, 0, 3, 1, [&](int x, int y) { plotted.emplace_back(x, y); });
  EXPECT_EQ(plotted, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}}));
  plotted.clear();
  StepLine(2, 2, 2, 2, [&](int x, int y) { plotted.emplace_back(x, y); });
  EXPECT_TRUE(plotted.empty());
  EXPECT_EQ(LineBounds(3, 1, 0, 0), (PixelRect{0, 0, 4, 2}));
}

TEST(PixelGeometry, FormLinesRoundTheirEndsAndStayIn16Bits) {
  const PixelLine line = LineInPixels(0.5f, 1.5f, -32768.0f, 32767.4f, 0x0000FF);
  EXPECT_EQ(line.x1, 0);
  EXPECT_EQ(line.y1, 2);
  EXPECT_EQ(line.x2, -32768);
  EXPECT_EQ(line.y2, 32767);
  EXPECT_EQ(line.colour, (Rgb{255, 0, 0}));
  try {
    LineInPixels(0, 0, 32767.6f, 0, 0);
    FAIL() << "a line end beyond 16 bits was taken";
  } catch (const ToolkitError& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::ToolkitFailure);
  }
}

}  // namespace
}  // namespace toolkit
