/*
 * Draws the bevel on small in-memory forms and compares single pixels and the number of lines
 * drawn with the two-ring and the five-ring pattern. A fixture makes the form, the border is drawn
 * on it, and the image is then read back. The last test starts the whole strip instead, and checks
 * when a border is drawn at all.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HeadlessStripFixture.h"
#include "form/AppConstants.h"
#include "resources/Version.h"
#include "strip/BevelBorder.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/DrawnForm.h"
#include "unit/HeadlessPlatform.h"

namespace {

using toolkit::ResolveColour;
using toolkit::Rgb;
using toolkit::SystemColour;

// The same colour as the layout's 0x00C0E0FF, which holds red in its lowest byte: FF is 255, E0 is
// 224, C0 is 192.
constexpr toolkit::Rgb Back{255, 224, 192};

// A form of the given size in pixels, at 15 twips per pixel.
class BevelBorder : public testing::Test {
 protected:
  // The form lives in the fixture, so a second call replaces the first one. 10 by 6 pixels become
  // 150 by 90 twips.
  toolkit::DrawnForm& FormOf(int widthPx, int heightPx) {
    toolkit::FormLayout layout;
    layout.name = "Frame";
    layout.backColour = 0x00C0E0FF;
    layout.width = static_cast<float>(widthPx * 15);
    layout.height = static_cast<float>(heightPx * 15);
    form = toolkit.CreateForm(layout);
    return toolkit.Form();
  }

  HeadlessPlatform toolkit;
  // Declared after the toolkit, so it is destroyed before it.
  std::unique_ptr<toolkit::Form> form;
};

TEST_F(BevelBorder, TwoRingsPixelByPixel) {
  toolkit::DrawnForm& frame = FormOf(10, 6);
  DrawBevelBorder(frame, true);
  // L/D: ring 0 light (3D light) and dark (3D dark shadow); l/d: ring 1 (highlight, shadow).
  const std::vector<std::string> expected = {
      "LLLLLLLLLD",  //
      "LllllllldD",  //
      "Ll......dD",  //
      "Ll......dD",  //
      "LddddddddD",  //
      "DDDDDDDDDD",
  };
  const std::map<char, Rgb> colours = {
      {'L', ResolveColour(SystemColour(toolkit::COLOR_3DLIGHT))},
      {'D', ResolveColour(SystemColour(toolkit::COLOR_3DDKSHADOW))},
      {'l', ResolveColour(SystemColour(toolkit::COLOR_3DHIGHLIGHT))},
      {'d', ResolveColour(SystemColour(toolkit::COLOR_BTNSHADOW))},
      {'.', Back}};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(frame.Image().At(x, y), colours.at(expected[y][x])) << "at " << x << "," << y;
    }
  }
  // Four sides for each of two rings; the count also shows a line drawn twice, which the pixels
  // would hide.
  EXPECT_EQ(frame.LinesDrawn(), 8);
}

TEST_F(BevelBorder, FiveRingsAddAFaceGrooveAndASunkenEdge) {
  toolkit::DrawnForm& frame = FormOf(20, 14);
  DrawBevelBorder(frame, false);
  EXPECT_EQ(frame.LinesDrawn(), 20);
  // From the outside in. The dark list is this one reversed: ring 2 has one colour on all sides,
  // and rings 3 and 4 swap light and dark.
  const std::uint32_t light[] = {toolkit::COLOR_3DLIGHT, toolkit::COLOR_3DHIGHLIGHT,
                                 toolkit::COLOR_BTNFACE, toolkit::COLOR_BTNSHADOW,
                                 toolkit::COLOR_3DDKSHADOW};
  const std::uint32_t dark[] = {toolkit::COLOR_3DDKSHADOW, toolkit::COLOR_BTNSHADOW,
                                toolkit::COLOR_BTNFACE, toolkit::COLOR_3DHIGHLIGHT,
                                toolkit::COLOR_3DLIGHT};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("ring " + std::to_string(i));
    const Rgb l = ResolveColour(SystemColour(light[i]));
    const Rgb d = ResolveColour(SystemColour(dark[i]));
    const int x1 = 19 - i;
    const int y1 = 13 - i;
    EXPECT_EQ(frame.Image().At(i, i), l);       // top-left corner
    // The light top side stops one pixel short, as the corner at x1 belongs to the dark side.
    EXPECT_EQ(frame.Image().At(x1 - 1, i), l);  // top side
    EXPECT_EQ(frame.Image().At(i, y1 - 1), l);  // left side
    EXPECT_EQ(frame.Image().At(x1, i), d);      // top-right corner
    EXPECT_EQ(frame.Image().At(i, y1), d);      // bottom-left corner
    EXPECT_EQ(frame.Image().At(x1, y1), d);     // bottom-right corner
    EXPECT_EQ(frame.Image().At(x1, 7), d);      // right side
  }
  // Ring 4 runs from 4,4 to 15,9, so these two are opposite corners of the untouched inside.
  EXPECT_EQ(frame.Image().At(5, 5), Back);
  EXPECT_EQ(frame.Image().At(14, 8), Back);
}

TEST(StartupBorder, DrawsOnceOnlyOnABorderlessWindow) {
  HeadlessStripFixture plain;
  plain.Start();
  plain.Tick(40);  // sliding draws nothing more
  // Four lines a ring, for two or five rings.
  EXPECT_EQ(plain.Window().LinesDrawn(), ThinBorder ? 8 : 20);
  EXPECT_EQ(plain.Window().Image().At(0, 0), ResolveColour(SystemColour(toolkit::COLOR_3DLIGHT)));

  HeadlessStripFixture framed({}, 2);
  framed.Start();
  EXPECT_EQ(framed.Window().LinesDrawn(), 0);
  EXPECT_EQ(framed.Window().Image().At(0, 0), Back);
}

}  // namespace
