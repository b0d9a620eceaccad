// Where the toolkit puts text: the default font drawn at the largest size whose line fits the
// layout's smallest text box, labels' text at the top of their boxes, the Exit caption centred
// in its face; on the shipped form over the headless driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "HeadlessStripFixture.h"
#include "form/AppConstants.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormPainter.h"

namespace {

using toolkit::PixelRect;
using toolkit::Rgb;
using toolkit::TextMetrics;

constexpr Rgb Text{0, 0, 0};

// A font whose line, like a real one's, is rounded up to whole pixels above and below the
// baseline on its own: `ascent` and `descent` are its shares of the em.
class LineFont final : public toolkit::TextDriver {
 public:
  LineFont(double ascent, double descent) : ascent_(ascent), descent_(descent) {}
  TextMetrics MeasureText(std::string_view, double pixelSize) override {
    ++measured_;
    return {0, static_cast<int>(std::ceil(ascent_ * pixelSize)),
            static_cast<int>(std::ceil(descent_ * pixelSize))};
  }
  PixelRect MeasureInk(std::string_view text, double pixelSize) override {
    const TextMetrics m = MeasureText(text, pixelSize);
    return {0, -m.ascent, m.advance, m.ascent + m.descent};
  }
  void PaintText(toolkit::FormImage&, const PixelRect&, int, int, std::string_view, double,
                 Rgb) override {}
  int Line(double pixelSize) {
    const TextMetrics m = MeasureText("", pixelSize);
    return m.ascent + m.descent;
  }
  int measured_ = 0;

 private:
  double ascent_;
  double descent_;
};

struct FitCase {
  const char* name;
  double ascent, descent;  // of the em
  double layoutPixels;     // the em the layout's points give
  double drawnPixels;      // the size the font is drawn at
};

void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.name;
}

class FontFitTable : public testing::TestWithParam<FitCase> {};

// The line of the drawn size fills no more than the layout's line at the laid-out em (195/165 of
// it, the date box), rounded down; 1/64 pixel larger it would not fit.
TEST_P(FontFitTable, DrawsTheLargestSizeWhoseLineFitsTheSmallestTextBox) {
  const FitCase c = GetParam();
  LineFont font(c.ascent, c.descent);
  toolkit::FontFit fit;
  const double drawn = fit.DrawnPixels(c.layoutPixels, font);
  EXPECT_DOUBLE_EQ(drawn, c.drawnPixels);
  const int room = static_cast<int>(std::floor(c.layoutPixels * 195 / 165 + 1e-6));
  EXPECT_LE(font.Line(drawn), room);
  EXPECT_GT(font.Line(drawn + 1.0 / 64), room);
  // Asked again, it does not measure again.
  const int measured = font.measured_;
  EXPECT_DOUBLE_EQ(fit.DrawnPixels(c.layoutPixels, font), drawn);
  EXPECT_EQ(font.measured_, measured);
}

INSTANTIATE_TEST_SUITE_P(
    Fits, FontFitTable,
    testing::Values(
        // DejaVu Sans' line: 0.928 em above, 0.236 below. At 1024 x 768 the 8.25-point font is
        // scaled to 9.94 pixels and the date box to 11 rows: 8 + 3 rows hold it.
        FitCase{"DejaVuAt1024", 0.928, 0.236, 9.9358, 551.0 / 64},
        // At the layout's own 96-dpi fit the box has 13 rows: 10 + 3.
        FitCase{"DejaVuAt1122", 0.928, 0.236, 11.0, 689.0 / 64},
        // Noto Sans' taller line, 1.069 + 0.293 em: 8 + 3 rows at 1024.
        FitCase{"NotoAt1024", 1.069, 0.293, 9.9358, 478.0 / 64},
        // A 640-pixel screen: the 7.3-row room holds 6 + 1, or 5 + 2 rows.
        FitCase{"NotoAt640", 1.069, 0.293, 6.2098, 299.0 / 64},
        // At 288 dpi on 7680 pixels the em is 250 pixels.
        FitCase{"NotoAt7680", 1.069, 0.293, 250.7, 13889.0 / 64}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST(FontFit, ABoxUnderAPixelGetsTheSmallestSize) {
  LineFont font(1.0, 0.3);
  toolkit::FontFit fit;
  EXPECT_DOUBLE_EQ(fit.DrawnPixels(0.5, font), 1.0 / 64);
  EXPECT_DOUBLE_EQ(fit.DrawnPixels(0, font), 1.0 / 64);
}

// The rows and the columns of `colour` in `area` of `image`: first and one past the last.
struct Ink {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool Empty() const { return right <= left; }
};
Ink InkOf(const toolkit::FormImage& image, const PixelRect& area, Rgb colour) {
  Ink ink{area.x + area.width, area.x, area.y + area.height, area.y};
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (!(image.At(x, y) == colour)) continue;
      ink = {std::min(ink.left, x), std::max(ink.right, x + 1), std::min(ink.top, y),
             std::max(ink.bottom, y + 1)};
    }
  }
  return ink;
}

struct Screen {
  const char* name;
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) {
  *out << s.width << "x" << s.height;
}

class TextPlacement : public testing::TestWithParam<Screen> {};

// The headless font draws each character as a box from its baseline up by the font's ascent,
// one column short of its advance, so the ink shows where the pen and the baseline stood.
TEST_P(TextPlacement, LabelsStartAtTheTopOfTheirBoxesAndTheExitCaptionIsCentredInItsFace) {
  const Screen screen = GetParam();
  HeadlessStripFixture strip({.widthPixels = screen.width, .heightPixels = screen.height});
  strip.toolkit.Clock().Set({2026, 8, 15, 9, 8, 7});
  strip.Start();
  strip.toolkit.Driver().SetPointer(screen.width / 2, 0);
  strip.Tick(40);
  toolkit::DrawnForm& window = strip.Window();
  const toolkit::FormImage& shown = strip.toolkit.Driver().OnScreen();

  struct LabelCase {
    const char* name;
    bool right;  // right-aligned, else left
  };
  for (const LabelCase label : {LabelCase{"VersionLabel", false},
                                {"Label1", true},
                                {"Label2", true},
                                {"XPos", false},
                                {"YPos", false},
                                {"DateLabel", true},
                                {"TimeLabel", true}}) {
    SCOPED_TRACE(label.name);
    const PixelRect box = window.ControlNamed(label.name).Area();
    const Ink ink = InkOf(shown, box, Text);
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.top, box.y);
    if (label.right) {
      // The last glyph's blank column meets the box's right edge.
      EXPECT_EQ(ink.right + 1, box.x + box.width);
    } else {
      EXPECT_EQ(ink.left, box.x);
    }
  }

  if (HideExitButton) return;
  const PixelRect face = window.ControlNamed("ExitButton").Area();
  // Inside the button's two bevel rings.
  const Ink caption = InkOf(shown, {face.x + 2, face.y + 2, face.width - 4, face.height - 4}, Text);
  ASSERT_FALSE(caption.Empty());
  const int left = caption.left - face.x;
  const int right = face.x + face.width - (caption.right + 1);  // past the pen's blank column
  const int above = caption.top - face.y;
  const int below = face.y + face.height - caption.bottom;
  // An odd pixel left over goes to the right and below, not to the left and above.
  EXPECT_TRUE(right == left || right == left + 1) << left << " against " << right;
  EXPECT_TRUE(below >= above) << above << " against " << below;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextPlacement,
                         testing::Values(Screen{"At640", 640, 480}, Screen{"At800", 800, 600},
                                         Screen{"At1024", 1024, 768}, Screen{"At1366", 1366, 768},
                                         Screen{"At1920", 1920, 1080}),
                         [](const testing::TestParamInfo<Screen>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
