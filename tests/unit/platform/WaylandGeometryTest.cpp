// The arithmetic of scaled Wayland outputs, which needs no compositor: twips per pixel from the
// output's scale, and the image a form gets there (window pixels in image pixels, the buffer that
// holds it, the font's pixel size).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "HeadlessStripFixture.h"
#include "platform/wayland/WaylandGeometry.h"
#include "toolkit/kit/FormPainter.h"
#include "toolkit/kit/PixelGeometry.h"
#include "toolkit/kit/ScreenSnapshot.h"

namespace wayland {
namespace {

using toolkit::BoxToImagePixels;
using toolkit::ToImagePixels;

// The buffer of a window of `width` x `height` pixels: its image at the output's scale.
BufferSize BufferFor(int width, int height, DeviceScale scale) {
  const toolkit::PixelRect image = ToImagePixels({0, 0, width, height}, scale.per120);
  return {image.width, image.height};
}

// The screen the driver reports for a 1024-pixel output at `scale`.
toolkit::ScreenMetrics OutputAt(DeviceScale scale) {
  return {1024, 0, DotsPerInch(scale), DotsPerInch(scale), scale.per120};
}

struct ScaleCase {
  std::int32_t per120;
  float twipsPerPixel;
  BufferSize strip;  // of the 338 x 47 strip of a 1024-pixel output
  double
      fontPixels;  // of its 7.23-point text at scale 1, and the same share of the strip at others
};

// Whole scales through the buffer scale, fractional ones (1.25, 1.5) through a viewport; a
// buffer edge rounds half away from zero (47 x 1.25 = 58.75 gives 59, 338 x 1.25 = 422.5 gives
// 423).
const ScaleCase Scales[] = {
    {120, 15.0f, {338, 47}, 9.638},
    {150, 12.0f, {423, 59}, 12.048},
    {180, 10.0f, {507, 71}, 14.457},
    {240, 7.5f, {676, 94}, 19.276},
};

TEST(WaylandGeometry, ScalesGiveTheTwipsAndSizesOfTheirResolution) {
  for (const ScaleCase& c : Scales) {
    const DeviceScale scale{c.per120};
    EXPECT_FLOAT_EQ(toolkit::TwipsOf(OutputAt(scale)).twipsPerPixelX, c.twipsPerPixel) << c.per120;
    EXPECT_FLOAT_EQ(toolkit::TwipsOf(OutputAt(scale)).twipsPerPixelY, c.twipsPerPixel) << c.per120;
    EXPECT_EQ(BufferFor(338, 47, scale), c.strip) << c.per120;
    EXPECT_EQ(BufferFor(338, 47, scale).Stride(), c.strip.width * 4) << c.per120;
    EXPECT_EQ(BufferFor(338, 47, scale).Bytes(), std::size_t(c.strip.width) * c.strip.height * 4);
    // Start-up scales the 8-point font by the strip's share of the 5610-twip design width; a
    // screen of the same pixels has fewer twips at a higher scale, and the buffer's pixels make
    // up for it exactly.
    const float points = static_cast<float>(8 * 1024 * c.twipsPerPixel * 0.33 / 5610);
    EXPECT_NEAR(toolkit::FontPixels(points, OutputAt(scale)), c.fontPixels, 0.01) << c.per120;
  }
  EXPECT_TRUE(DeviceScale{240}.Whole());
  EXPECT_FALSE(DeviceScale{150}.Whole());
}

TEST(WaylandGeometry, EdgesRoundAwayFromZeroSoMeetingRectanglesStillMeet) {
  const std::int32_t oneAndAQuarter = 150;
  // The hidden strip's top, 44 pixels above the output, and the halves either side of zero.
  EXPECT_EQ(ToImagePixels({0, -44, 1, 44}, oneAndAQuarter).y, -55);
  EXPECT_EQ(BoxToImagePixels({0.4f, 0, 1, 1}, oneAndAQuarter).x, 1);    // 0.5
  EXPECT_EQ(BoxToImagePixels({-0.4f, 0, 1, 1}, oneAndAQuarter).x, -1);  // -0.5
  EXPECT_EQ(BoxToImagePixels({1e12f, 0, 1, 1}, oneAndAQuarter).x, 1 << 24);
  const toolkit::PixelRect left = ToImagePixels({10, 3, 5, 7}, oneAndAQuarter);
  const toolkit::PixelRect right = ToImagePixels({15, 3, 6, 7}, oneAndAQuarter);
  EXPECT_EQ(left, (toolkit::PixelRect{13, 4, 6, 9}));  // 12.5 .. 18.75
  EXPECT_EQ(left.x + left.width, right.x);
  EXPECT_EQ(ToImagePixels({1, 1, 1, 1}, 240), (toolkit::PixelRect{2, 2, 2, 2}));
}

// The boxes of the strip's labels and button after start-up on a screen of that size, in its
// pixels.
std::map<std::string, toolkit::ControlBox> StripBoxes(const headless::ScreenSetup& screen) {
  HeadlessStripFixture strip(screen);
  strip.Start();
  std::map<std::string, toolkit::ControlBox> boxes;
  for (toolkit::Control* control : strip.Window().Controls()) {
    if (control->Name() == "ClockTimer") continue;
    boxes[control->Name()] = {static_cast<float>(control->GetProperty("Left")),
                              static_cast<float>(control->GetProperty("Top")),
                              static_cast<float>(control->GetProperty("Width")),
                              static_cast<float>(control->GetProperty("Height"))};
  }
  return boxes;
}

TEST(WaylandGeometry, ControlsAtAFractionalScaleLandOnTheBufferAsOnAScreenOfItsPixels) {
  // A 1024-pixel output at 1.25 has the 1280 buffer pixels of a 120-dpi X screen, and both have
  // 12 twips per pixel: the strip fits to 0.33 of 1024 surface pixels there and of 1280 screen
  // pixels here. Each control's box must land on the same buffer pixels as on that screen.
  // Rounded to whole surface pixels first, "X:" (Label1) would end at 29, not 28, and its
  // readout (XPos) start at 31, not 32: the gap between them 2 pixels instead of 4.
  const std::int32_t oneAndAQuarter = 150;
  const auto surface =
      StripBoxes({.widthPixels = 1024, .twipsPerPixelX = 12, .twipsPerPixelY = 12});
  const auto screen = StripBoxes({.widthPixels = 1280, .twipsPerPixelX = 12, .twipsPerPixelY = 12});
  ASSERT_EQ(surface.size(), 8u);
  for (const auto& [name, box] : surface) {
    EXPECT_EQ(BoxToImagePixels(box, oneAndAQuarter), toolkit::ControlArea(screen.at(name))) << name;
  }
  const toolkit::PixelRect caption = BoxToImagePixels(surface.at("Label1"), oneAndAQuarter);
  const toolkit::PixelRect readout = BoxToImagePixels(surface.at("XPos"), oneAndAQuarter);
  EXPECT_EQ(caption.x + caption.width, 28);
  EXPECT_EQ(readout.x, 32);
  // At a whole scale every edge stays on whole surface pixels.
  const toolkit::ControlBox box{2.4f, 2.6f, 3.0f, 1.3f};
  EXPECT_EQ(BoxToImagePixels(box, 240), (toolkit::PixelRect{5, 5, 6, 3}));
}

}  // namespace
}  // namespace wayland
