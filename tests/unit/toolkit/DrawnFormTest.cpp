// The toolkit's form as the program ships it, on the headless driver: the controls painted over
// the persistent drawing, and only what changed presented, one rectangle a tick.
#include <gtest/gtest.h>

#include <utility>

#include "HeadlessStripFixture.h"
#include "form/AppConstants.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/FormPainter.h"
#include "toolkit/kit/PixelGeometry.h"

namespace {

using toolkit::PixelRect;
using toolkit::Rgb;

constexpr Rgb Back{255, 224, 192};
constexpr Rgb ButtonFace{255, 192, 128};
constexpr Rgb Text{0, 0, 0};

PixelRect AreaOf(toolkit::DrawnForm& form, const char* name) {
  return form.ControlNamed(name).Area();
}

int PixelsOf(const toolkit::FormImage& image, const PixelRect& area, Rgb colour) {
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) count += image.At(x, y) == colour ? 1 : 0;
  }
  return count;
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
  return Intersect(outer, inner) == inner;
}

TEST(DrawnForm, ShowsItsControlsOverThePersistentDrawing) {
  HeadlessStripFixture strip;
  strip.Start();
  toolkit::DrawnForm& window = strip.Window();
  const toolkit::FormImage& shown = strip.toolkit.Driver().OnScreen();
  ASSERT_EQ(shown.Width(), window.WidthPx());
  ASSERT_EQ(shown.Height(), window.HeightPx());
  // The button's face, its caption in the text colour, and a label's caption on the back colour;
  // a build without the button shows the back colour in its place.
  const PixelRect button = AreaOf(window, "ExitButton");
  EXPECT_EQ(shown.At(button.x + 3, button.y + 3), HideExitButton ? Back : ButtonFace);
  EXPECT_EQ(PixelsOf(shown, button, Text) > 0, !HideExitButton);
  const PixelRect version = AreaOf(window, "VersionLabel");
  EXPECT_GT(PixelsOf(shown, version, Text), 0);
  EXPECT_EQ(window.Image().At(button.x + 3, button.y + 3), Back);  // the persistent drawing
  // The border the start-up drew stays under the controls.
  EXPECT_EQ(shown.At(0, 0), toolkit::ResolveColour(toolkit::SystemColour(toolkit::COLOR_3DLIGHT)));
}

TEST(DrawnForm, PresentsOnlyWhatATickChangedInOneRectangle) {
  HeadlessStripFixture strip;
  strip.toolkit.Clock().Set({2026, 6, 1, 12, 0, 0});
  strip.Start();
  strip.toolkit.Driver().SetPointer(500, 10);
  strip.Tick(3);
  const auto& presented = strip.toolkit.Driver().Presentations();
  const std::size_t settled = presented.size();

  // Within one second and with the pointer still, every text is set to what it holds.
  strip.Tick();
  EXPECT_EQ(presented.size(), settled);

  // The pointer moves along: the tick presents the coordinates and no more.
  strip.toolkit.Driver().SetPointer(501, 11);
  strip.Tick();
  ASSERT_EQ(presented.size(), settled + 1);
  toolkit::DrawnForm& window = strip.Window();
  const PixelRect coordinates = Unite(AreaOf(window, "XPos"), AreaOf(window, "YPos"));
  EXPECT_EQ(presented.back().area, coordinates);
  EXPECT_FALSE(Holds(presented.back().area, AreaOf(window, "TimeLabel")));
}

TEST(DrawnForm, OnAScaledOutputTheImageHasTheFinerPixels) {
  // Twice as many image pixels each way: a one-pixel ring is two image pixels thick.
  HeadlessStripFixture strip({.twipsPerPixelX = 7.5f, .twipsPerPixelY = 7.5f, .scalePer120 = 240});
  strip.Start();
  toolkit::DrawnForm& window = strip.Window();
  const toolkit::FormImage& shown = strip.toolkit.Driver().OnScreen();
  EXPECT_EQ(shown.Width(), 2 * window.WidthPx());
  EXPECT_EQ(shown.Height(), 2 * window.HeightPx());
  const Rgb outer = toolkit::ResolveColour(toolkit::SystemColour(toolkit::COLOR_3DLIGHT));
  const Rgb inner = toolkit::ResolveColour(toolkit::SystemColour(toolkit::COLOR_3DHIGHLIGHT));
  EXPECT_EQ(shown.At(1, 1), outer);
  EXPECT_EQ(shown.At(2, 2), inner);
  EXPECT_EQ(shown.At(3, 3), inner);
  // Inside two rings the back colour; five rings have the button face next.
  EXPECT_EQ(
      shown.At(4, 4),
      ThinBorder ? Back : toolkit::ResolveColour(toolkit::SystemColour(toolkit::COLOR_BTNFACE)));
  // What a tick changes is presented in image pixels.
  strip.toolkit.Driver().SetPointer(500, 10);
  strip.Tick(2);
  strip.toolkit.Driver().SetPointer(501, 10);
  strip.Tick();
  const PixelRect x = AreaOf(window, "XPos");
  EXPECT_EQ(strip.toolkit.Driver().Presentations().back().area,
            (PixelRect{2 * x.x, 2 * x.y, 2 * x.width, 2 * x.height}));
}

// The first and last columns of `area` that hold a pixel of `colour`; {-1, -1} for none.
std::pair<int, int> ColumnsOf(const toolkit::FormImage& image, const PixelRect& area, Rgb colour) {
  std::pair<int, int> columns{-1, -1};
  for (int x = area.x; x < area.x + area.width; ++x) {
    for (int y = area.y; y < area.y + area.height; ++y) {
      if (image.At(x, y) != colour) continue;
      if (columns.first < 0) columns.first = x;
      columns.second = x;
    }
  }
  return columns;
}

TEST(DrawnForm, AtAFractionalScaleTextIsPlacedInTheBoxOnTheImagesPixels) {
  // A 1024-pixel screen at 1.25 has the 1280 image pixels of a 120-dpi screen. Its boxes rounded
  // to whole window pixels first would end "X:" at image column 29, not 28, and start its
  // readout at 31, not 32.
  HeadlessStripFixture strip(
      {.widthPixels = 1024, .twipsPerPixelX = 12, .twipsPerPixelY = 12, .scalePer120 = 150});
  strip.Start();
  strip.toolkit.Driver().SetPointer(5, 0);
  strip.Tick(2);
  toolkit::DrawnForm& window = strip.Window();
  const toolkit::FormImage& shown = strip.toolkit.Driver().OnScreen();
  const auto inImage = [&](const char* name) {
    return toolkit::BoxToImagePixels(window.ControlNamed(name).Box(), 150);
  };
  const PixelRect caption = inImage("Label1");
  const PixelRect readout = inImage("XPos");
  EXPECT_EQ(caption.x + caption.width, 28);
  EXPECT_EQ(readout.x, 32);
  // The caption is right-aligned and its readout left-aligned, so their texts sit against the
  // boxes' edges: the gap between them is as wide as on that screen.
  const auto [captionFirst, captionLast] = ColumnsOf(shown, caption, Text);
  ASSERT_GE(captionFirst, caption.x);
  // Searched from the caption's end, where a readout begun early would show.
  const int gapStart = caption.x + caption.width;
  const auto [readoutFirst, readoutLast] = ColumnsOf(
      shown, {gapStart, readout.y, readout.x + readout.width - gapStart, readout.height}, Text);
  // The caption's pen ends on 28, and the headless glyph's last column is blank.
  EXPECT_EQ(captionLast, 26);
  EXPECT_EQ(readoutFirst, 32);
  EXPECT_LT(readoutLast, readout.x + readout.width);
}

TEST(DrawnForm, AWindowThePlatformTookAwayIsShownAgainPaintedWhole) {
  HeadlessStripFixture strip;
  strip.Start();
  strip.toolkit.Driver().SetPointer(500, 10);
  strip.Tick(3);
  toolkit::DrawnForm& window = strip.Window();
  const auto& presented = strip.toolkit.Driver().Presentations();
  const std::size_t settled = presented.size();
  // Its new surface holds nothing yet: the whole frame goes to it, not what last changed.
  window.ShowAgain();
  ASSERT_EQ(presented.size(), settled + 1);
  EXPECT_EQ(presented.back().area, (PixelRect{0, 0, window.WidthPx(), window.HeightPx()}));
  EXPECT_TRUE(strip.toolkit.Driver().Visible());
  // A form that was never shown stays so.
  HeadlessPlatform other;
  toolkit::FormLayout layout;
  layout.name = "Hidden";
  layout.width = 300;
  layout.height = 300;
  auto hidden = other.CreateForm(layout);
  toolkit::DrawnForm& drawn = other.Form();
  drawn.ShowAgain();
  EXPECT_FALSE(other.Driver().Visible());
  EXPECT_TRUE(other.Driver().Presentations().empty());
}

TEST(DrawnForm, ScriptedClickPressesTheButtonThroughTheDriver) {
  if (HideExitButton) GTEST_SKIP() << "built without an Exit button";
  HeadlessStripFixture strip;
  strip.Start();
  strip.Window().ButtonNamed("ExitButton").SetEnabled(false);
  strip.toolkit.Click("ExitButton");
  EXPECT_FALSE(strip.toolkit.ExitStatus().has_value());  // a disabled button takes no press
  strip.Window().ButtonNamed("ExitButton").SetEnabled(true);
  strip.toolkit.Click("ExitButton");
  EXPECT_EQ(strip.toolkit.ExitStatus(), std::optional<int>(0));
  EXPECT_FALSE(strip.toolkit.Driver().Visible());
}

TEST(DrawnForm, TheProgramShowsOneFormAtATime) {
  HeadlessStripFixture strip;
  strip.Start();
  toolkit::FormLayout second;
  second.name = "Second";
  second.width = second.height = 10 * 15;
  const std::size_t placements = strip.toolkit.Driver().Placements().size();
  EXPECT_THROW(strip.toolkit.CreateForm(second), toolkit::ToolkitError);
  // No window was made for it, the strip's is untouched, and once its form has gone another
  // may come.
  EXPECT_EQ(strip.toolkit.Driver().Placements().size(), placements);
  EXPECT_TRUE(strip.toolkit.Driver().Visible());
  strip.Window().Unload();
  EXPECT_NO_THROW(strip.toolkit.CreateForm(second));
}

}  // namespace
