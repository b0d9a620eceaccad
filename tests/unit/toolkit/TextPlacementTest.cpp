// Where the toolkit puts text: one size for the controls of one points size, the largest at
// which the ink of every text each may show fits its box; the union of that ink centred in the
// box, rows of labels on one baseline, captions centred by their ink; fitted once, not per
// paint. First on boxes of a font with known shares, then on the shipped form over the headless
// driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessStripFixture.h"
#include "form/AppConstants.h"
#include "platform/headless/HeadlessText.h"
#include "toolkit/kit/CLocale.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormPainter.h"

namespace {

using toolkit::Alignment;
using toolkit::PixelRect;
using toolkit::Rgb;
using toolkit::TextMetrics;
using toolkit::TextPlace;
using toolkit::TextRoom;

constexpr Rgb Text{0, 0, 0};

// A font of known shares of the em, its ink rounded out to whole pixels as a real one's is:
// letters rise 0.7 and advance 0.5; "g" reaches 0.25 below; "8" is the widest digit, 0.6;
// "f" inks 0.1 past its advance; "^" stands for a tall mark, 1.0 above.
class ShareFont final : public toolkit::TextDriver {
 public:
  TextMetrics MeasureText(std::string_view text, double pixelSize) override {
    double pen = 0;
    for (const char c : text) pen += Advance(c);
    return {static_cast<int>(std::lround(pen * pixelSize)), static_cast<int>(std::ceil(pixelSize)),
            static_cast<int>(std::ceil(0.3 * pixelSize))};
  }
  PixelRect MeasureInk(std::string_view text, double pixelSize) override {
    ++inked_;
    double pen = 0, left = 1e9, right = -1e9, top = 0, bottom = 0;
    for (const char c : text) {
      if (c != ' ') {
        left = std::min(left, pen);
        right = std::max(right, pen + Advance(c) + (c == 'f' ? 0.1 : 0));
        top = std::min(top, c == '^' ? -1.0 : -0.7);
        bottom = std::max(bottom, c == 'g' ? 0.25 : 0.0);
      }
      pen += Advance(c);
    }
    if (right < left) return {};
    const int x0 = static_cast<int>(std::floor(left * pixelSize));
    const int x1 = static_cast<int>(std::ceil(right * pixelSize));
    const int y0 = static_cast<int>(std::floor(top * pixelSize));
    const int y1 = static_cast<int>(std::ceil(bottom * pixelSize));
    return {x0, y0, x1 - x0, y1 - y0};
  }
  void PaintText(toolkit::FormImage&, const PixelRect&, int, int, std::string_view, double,
                 Rgb) override {}
  int inked_ = 0;

 private:
  static double Advance(char c) { return c == '8' ? 0.6 : 0.5; }
};

// Where a text's ink lands at a place.
PixelRect InkAt(ShareFont& font, const TextPlace& place, const std::string& text) {
  PixelRect ink = font.MeasureInk(text, place.pixelSize);
  ink.x += place.PenX(font.MeasureText(text, place.pixelSize).advance);
  ink.y += place.baseline;
  return ink;
}

bool Inside(const PixelRect& ink, const PixelRect& box) {
  return Intersect(ink, box) == ink;
}

struct FitCase {
  const char* name;
  std::vector<TextRoom> rooms;
  double size;  // the one size they get
};

void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.name;
}

class FontFitTable : public testing::TestWithParam<FitCase> {};

// The size is the expected one; every text of every room (every digit for a digit) lies in its
// box there, and 1/64 pixel larger one would not, unless the asked size was reached.
TEST_P(FontFitTable, DrawsTheLargestSizeAtWhichEveryTextIsWhole) {
  const FitCase& c = GetParam();
  ShareFont font;
  const std::vector<TextPlace> places = toolkit::FitText(c.rooms, font);
  ASSERT_EQ(places.size(), c.rooms.size());
  bool larger = false;
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_DOUBLE_EQ(places[i].pixelSize, c.size) << i;
    PixelRect biggerInk;
    for (std::string text : c.rooms[i].texts) {
      for (char digit = '0'; digit <= '9'; ++digit) {
        std::replace_if(
            text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }, digit);
        // Nothing is whole in a box under a pixel.
        if (c.rooms[i].box.height > 0) {
          EXPECT_TRUE(Inside(InkAt(font, places[i], text), c.rooms[i].box)) << i << " " << text;
        }
        biggerInk = Unite(biggerInk, font.MeasureInk(text, c.size + 1.0 / 64));
      }
    }
    larger = larger || biggerInk.height > c.rooms[i].box.height ||
             biggerInk.width > c.rooms[i].box.width;
  }
  if (c.size + 1.0 / 64 <= c.rooms.front().askedPixels) {
    EXPECT_TRUE(larger) << "a larger size fits too";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fits, FontFitTable,
    testing::Values(
        // Ink 0.7 em tall fits a 12-row box at the asked 10 pixels.
        FitCase{"AskedWhereTheInkFits", {{{0, 0, 100, 12}, 10, Alignment::Left, {"Ab"}}}, 10},
        // A size is a whole number of 64ths of a pixel.
        FitCase{"In64ths", {{{0, 0, 100, 12}, 10.01, Alignment::Left, {"Ab"}}}, 640.0 / 64},
        // A mark 1.0 em above and a descender 0.25 below: 1.25 em in 10 rows.
        FitCase{"TallAndDeepInkShrinks", {{{0, 0, 100, 10}, 12, Alignment::Left, {"A^", "gA"}}}, 8},
        // Two letters 0.5 em each in 8 columns.
        FitCase{"WideTextShrinks", {{{0, 0, 8, 30}, 12, Alignment::Right, {"AB"}}}, 8},
        // "1" measures as its widest digit, "8": 0.6 em in 6 columns.
        FitCase{"ADigitStandsForTheWidest", {{{0, 0, 6, 30}, 12, Alignment::Left, {"1"}}}, 10},
        // The tall room shrinks its neighbour of the same points too: one size.
        FitCase{"OneSizeForOnePointsSize",
                {{{0, 0, 100, 30}, 12, Alignment::Left, {"Ab"}},
                 {{0, 40, 100, 10}, 12, Alignment::Left, {"^"}}},
                10},
        // A box under a pixel gets the smallest size there is.
        FitCase{"ABoxUnderAPixel", {{{0, 0, 100, 0}, 12, Alignment::Left, {"A"}}}, 1.0 / 64}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST(FontFit, ControlsOfOtherPointsKeepTheirOwnSize) {
  ShareFont font;
  const std::vector<TextPlace> places =
      toolkit::FitText({{{0, 0, 100, 10}, 12, Alignment::Left, {"^"}},
                        {{0, 20, 100, 30}, 20, Alignment::Left, {"Ab"}}},
                       font);
  EXPECT_DOUBLE_EQ(places[0].pixelSize, 10);
  EXPECT_DOUBLE_EQ(places[1].pixelSize, 20);
}

// The union of the texts' ink is centred, an odd row below; two labels of one row share their
// baseline, so "A" and "g" stand on one line although "A" alone would stand lower.
TEST(FontFit, InkIsCentredAndARowSharesOneBaseline) {
  ShareFont font;
  const std::vector<TextPlace> places =
      toolkit::FitText({{{0, 5, 40, 15}, 10, Alignment::Left, {"A"}},
                        {{50, 5, 40, 15}, 10, Alignment::Left, {"g"}},
                        {{0, 30, 40, 10}, 10, Alignment::Left, {"A"}}},
                       font);
  // 7 rows above the baseline and 3 below in 15: 5 spare rows, 2 of them above.
  EXPECT_EQ(places[0].baseline, 5 + 2 + 7);
  EXPECT_EQ(places[1].baseline, places[0].baseline);
  // "A" alone: 7 rows in 10, 1 above.
  EXPECT_EQ(places[2].baseline, 30 + 1 + 7);
}

// Across, a label keeps to its alignment by advance, moved in only as far as keeps ink that
// passes the advance inside its box; a caption is centred by its ink, an odd column right.
TEST(FontFit, AlignedTextKeepsItsInkInsideItsBox) {
  ShareFont font;
  const std::vector<TextPlace> places =
      toolkit::FitText({{{10, 0, 100, 20}, 10, Alignment::Left, {"Ab"}},
                        {{10, 30, 100, 20}, 10, Alignment::Right, {"Af", "AA"}},
                        {{10, 60, 15, 20}, 10, Alignment::Center, {"AB"}}},
                       font);
  EXPECT_EQ(places[0].PenX(10), 10);
  // "f" inks a pixel past its advance: every right-aligned text ends a pixel in.
  EXPECT_EQ(places[1].PenX(10), 10 + 100 - 1 - 10);
  EXPECT_EQ(InkAt(font, places[1], "Af").x + InkAt(font, places[1], "Af").width, 110);
  // "AB" inks 10 columns of 15: 2 spare columns left, 3 right.
  EXPECT_EQ(InkAt(font, places[2], "AB").x, 12);
}

// The fit is made when a box, a size or the texts change, never per paint: a pointer moving
// over the screen and a minute of seconds measure no ink.
TEST(FontFit, TheStripFitsItsTextOnceNotPerPaint) {
  class CountingFace final : public toolkit::TextDriver {
   public:
    TextMetrics MeasureText(std::string_view text, double pixelSize) override {
      return face_.MeasureText(text, pixelSize);
    }
    PixelRect MeasureInk(std::string_view text, double pixelSize) override {
      ++inked;
      return face_.MeasureInk(text, pixelSize);
    }
    void PaintText(toolkit::FormImage& image, const PixelRect& clip, int x, int baseline,
                   std::string_view text, double pixelSize, Rgb colour) override {
      face_.PaintText(image, clip, x, baseline, text, pixelSize, colour);
    }
    int inked = 0;

   private:
    headless::HeadlessText face_;
  } counting;
  HeadlessStripFixture strip({.widthPixels = 1024, .heightPixels = 768});
  strip.toolkit.Driver().DrawTextWith(counting);
  strip.toolkit.Clock().Set({2026, 8, 15, 9, 8, 7});
  strip.Start();
  EXPECT_GT(counting.inked, 0);
  const int atStart = counting.inked;
  for (int x = 0; x < 2000; x += 1) {
    strip.toolkit.Driver().SetPointer(x % 1024, x % 40);
    strip.Tick();
  }
  EXPECT_EQ(counting.inked, atStart);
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

// The headless face draws each character as a box from its baseline up, one column short of
// its advance, so the ink shows where the pen and the baseline stood.
TEST_P(TextPlacement, LabelsCentreTheirInkAndTheExitCaptionIsCentredInItsFace) {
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
    // Every text of the face inks the same rows, so its ink is the union: centred, an odd
    // row below.
    const int above = ink.top - box.y;
    const int below = box.y + box.height - ink.bottom;
    EXPECT_TRUE(below == above || below == above + 1) << above << " above, " << below << " below";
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
  const int right = face.x + face.width - caption.right;
  const int above = caption.top - face.y;
  const int below = face.y + face.height - caption.bottom;
  // Centred by its ink: an odd column goes right, an odd row below.
  EXPECT_TRUE(right == left || right == left + 1) << left << " against " << right;
  EXPECT_TRUE(below == above || below == above + 1) << above << " against " << below;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextPlacement,
                         testing::Values(Screen{"At640", 640, 480}, Screen{"At800", 800, 600},
                                         Screen{"At1024", 1024, 768}, Screen{"At1366", 1366, 768},
                                         Screen{"At1920", 1920, 1080}),
                         [](const testing::TestParamInfo<Screen>& param) {
                           return std::string(param.param.name);
                         });

// A locale whose months the face draws with tall marks shrinks the one size of every control,
// the version and Exit too; the C locale's months leave it at the asked size.
TEST(TextPlacement, ALocaleWithTallerMonthsShrinksEveryControlAlike) {
  const auto sizes = [](const toolkit::LocaleInfo& locale) {
    HeadlessStripFixture strip({.widthPixels = 1024, .heightPixels = 768});
    strip.toolkit.SetLocale(locale);
    strip.Start();
    std::vector<double> drawn;
    for (const char* name : {"VersionLabel", "DateLabel", "TimeLabel", "XPos", "ExitButton"}) {
      drawn.push_back(strip.Window().ControlNamed(name).PlacedText().pixelSize);
    }
    return drawn;
  };
  const std::vector<double> plain = sizes(toolkit::CLocaleInfo());
  toolkit::LocaleInfo marked = toolkit::CLocaleInfo();
  marked.abbreviatedMonths[4] = "M\u00e4i";
  const std::vector<double> shrunk = sizes(marked);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i], plain.front());
    EXPECT_EQ(shrunk[i], shrunk.front());
  }
  EXPECT_LT(shrunk.front(), plain.front());
}

}  // namespace
