// The Win32 driver's text and locale under the toolkit (under Wine in the test run): a time
// format's separator, every text's ink inside its box at the size and baseline the toolkit
// fits at every fit, that size the asked one where the ink fits, the ink the engine measures
// being the ink it draws, and Uniscribe's shaping, fallback and order within a left to right
// line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TextInkHarness.h"
#include "platform/win32/GuiText.h"
#include "platform/win32/UserLocale.h"
#include "platform/win32/Utf16.h"
#include "toolkit/kit/TimeSeparator.h"

namespace {

using toolkit::PixelRect;
using toolkit::Rgb;

struct SeparatorCase {
  const char* format;  // as LOCALE_STIMEFORMAT gives it
  const char* separator;
};

void PrintTo(const SeparatorCase& c, std::ostream* out) {
  *out << '"' << c.format << '"';
}

class Win32TimeSeparator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(Win32TimeSeparator, IsTheTextBetweenEveryTimeField) {
  EXPECT_EQ(toolkit::TimeSeparatorOf(win32::TimeGapsOf(GetParam().format)), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Win32TimeSeparator,
    testing::Values(SeparatorCase{"HH:mm:ss", ":"}, SeparatorCase{"H.mm.ss", "."},
                    // No seconds: the text between the hours and the minutes.
                    SeparatorCase{"HH.mm", "."}, SeparatorCase{"HH'h'mm", "h"},
                    // Fields after the hours (AM/PM first) and spaces are the locale's own.
                    SeparatorCase{"tt hh:mm:ss", ":"}, SeparatorCase{"HH mm ss", " "},
                    // A different word after each field is no separator.
                    SeparatorCase{"H'\xE6\x99\x82'mm'\xE5\x88\x86'ss'\xE7\xA7\x92'", ":"}));

win32::GuiText& Text() {
  static win32::GuiText text;
  return text;
}

using textink::Back;
using textink::Fit;
using textink::Ink;

// Locales as the system names them, one for each way Wine draws a script: Latin in the GUI font
// (fi-FI with the longest months), Cyrillic, Han, Thai, Arabic, Hebrew and Devanagari.
constexpr const char* Locales[] = {"en-US", "fi-FI", "ru-RU", "ja-JP",
                                   "th-TH", "ar-EG", "he-IL", "hi-IN"};

class Win32TextInk : public testing::TestWithParam<Fit> {};

// The strip started over the Win32 engine in each locale draws every text each control may show
// (every month, every digit) inside the control's box, unclipped, so a row past its box shows.
TEST_P(Win32TextInk, EveryTextLiesWithinItsBox) {
  for (const char* locale : Locales) {
    SCOPED_TRACE(locale);
    const textink::Strip strip =
        textink::StripAt(GetParam(), Text(), win32::LoadLocaleInfo(locale));
    EXPECT_EQ(strip.PlaceOf("DateLabel").texts.size(), 13u);
    textink::ExpectEveryTextWithinItsBox(Text(), strip);
  }
}

INSTANTIATE_TEST_SUITE_P(Fits, Win32TextInk,
                         testing::Values(Fit{640, 480, 96}, Fit{800, 600, 96}, Fit{1024, 768, 96},
                                         Fit{1024, 768, 72}, Fit{1366, 768, 96},
                                         Fit{1920, 1080, 96}, Fit{1920, 1080, 144},
                                         Fit{2560, 1440, 120}, Fit{3840, 2160, 192},
                                         Fit{7680, 4320, 288}, Fit{640, 480, 288}),
                         textink::FitName);

// Where the ink fits, the text is drawn at the size the layout asks, in the GUI font's whole
// pixels: the time's digits stand as tall as that em gives them, within a row of rounding.
class Win32TextAtTheAskedSize : public testing::TestWithParam<textink::AskedCase> {};

TEST_P(Win32TextAtTheAskedSize, WhereTheInkFits) {
  for (const char* locale : {"en-US", "de-DE"}) {
    SCOPED_TRACE(locale);
    const textink::Strip strip =
        textink::StripAt(GetParam().fit, Text(), win32::LoadLocaleInfo(locale));
    for (const auto& [control, place] : strip.places) {
      EXPECT_EQ(win32::GuiFontPixels(place.text.pixelSize), win32::GuiFontPixels(place.askedPixels))
          << control << " drawn at " << place.text.pixelSize << " px of " << place.askedPixels;
    }
    const textink::Place& time = strip.PlaceOf("TimeLabel");
    const PixelRect digits = textink::InkOf(Text(), strip, time, "09:08:07");
    EXPECT_NEAR(digits.height, GetParam().digitRows, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Win32TextAtTheAskedSize, testing::ValuesIn(textink::AskedCases),
                         textink::AskedCaseName);

// A text drawn by the driver at 16 pixels, its pen at the image's left and its line at the top.
constexpr double DrawnPixels = 16;

toolkit::FormImage Drawn(const std::string& text, int width) {
  const toolkit::TextMetrics line = Text().MeasureText(text, DrawnPixels);
  toolkit::FormImage image(width, line.ascent + line.descent, Back);
  Text().PaintText(image, image.Bounds(), 0, line.ascent, text, DrawnPixels, Ink);
  return image;
}

// Whether columns [from, from + width) of `a` show what columns [at, at + width) of `b` show.
bool SameColumns(const toolkit::FormImage& a, int from, const toolkit::FormImage& b, int at,
                 int width) {
  if (a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (!std::equal(a.Row(y) + from, a.Row(y) + from + width, b.Row(y) + at)) return false;
  }
  return true;
}

struct OrderCase {
  const char* name;
  std::string first, middle, last;  // in the order they are written
};

void PrintTo(const OrderCase& c, std::ostream* out) {
  *out << c.name;
}

class Win32TextOrder : public testing::TestWithParam<OrderCase> {};

// The line reads left to right and the bidirectional algorithm orders its runs, as a label on
// the system shows them: the day first, then the year, which after a right-to-left month joins
// its run, then the month read from the right. A right-to-left line would put the day last.
TEST_P(Win32TextOrder, TheDayStandsFirstAndTheYearJoinsTheMonthsRun) {
  const OrderCase& c = GetParam();
  const std::string whole = c.first + " " + c.middle + " " + c.last;
  const int advance = Text().MeasureText(whole, DrawnPixels).advance;
  const int firstAdvance = Text().MeasureText(c.first, DrawnPixels).advance;
  const int yearAt = Text().MeasureText(c.first + " ", DrawnPixels).advance;
  const int lastAdvance = Text().MeasureText(c.last, DrawnPixels).advance;
  const int width = advance + 8;
  const toolkit::FormImage line = Drawn(whole, width);
  EXPECT_TRUE(SameColumns(line, 0, Drawn(c.first, width), 0, firstAdvance)) << "day not first";
  EXPECT_TRUE(SameColumns(line, yearAt, Drawn(c.last, width), 0, lastAdvance))
      << "year not after the day";
}

INSTANTIATE_TEST_SUITE_P(
    Months, Win32TextOrder,
    testing::Values(OrderCase{"Hebrew", "15", "\u05d9\u05e0\u05d5\u05f3", "2026"},
                    OrderCase{"Arabic", "15", "\u064a\u0646\u0627\u064a\u0631", "2026"}),
    [](const testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

// Every missing glyph of a font looks the same, and unlike any letter: a character drawn as one
// looks like U+0378, which no script has, or like another character drawn alone.
std::vector<std::string> Boxes(const std::string& text) {
  const auto picture = [](const std::string& character) {
    const toolkit::FormImage image = Drawn(character, 48);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.Height(); ++y) {
      pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
    }
    return pixels;
  };
  const std::vector<std::uint32_t> unassigned = picture("\u0378");
  std::vector<std::pair<std::string, std::vector<std::uint32_t>>> drawn;
  for (const wchar_t c : win32::ToUtf16(text)) {
    if (c == L' ') continue;
    const std::string character = win32::ToUtf8(std::wstring(1, c));
    drawn.emplace_back(character, picture(character));
  }
  std::vector<std::string> boxes;
  for (const auto& [character, pixels] : drawn) {
    const bool asAnother = std::any_of(drawn.begin(), drawn.end(), [&](const auto& other) {
      return other.first != character && other.second == pixels;
    });
    if (pixels == unassigned || asAnother) boxes.push_back(character);
  }
  return boxes;
}

// Letters the GUI font lacks come from a font that has them: Thai, Arabic and Hebrew months in
// a Latin interface font draw no missing glyphs. (Han in a Latin locale comes from the fonts the
// system links to the GUI font, which a bare Wine prefix has none of: the Wine tests read it in
// Japanese.)
TEST(Win32TextFallback, DrawsNoMissingGlyphs) {
  for (const std::string text :
       {"Ver. 2.6.4 Exit", "\u0e21.\u0e04. \u0e21\u0e35.\u0e04. \u0e18.\u0e04.",
        "\u064a\u0646\u0627\u064a\u0631 \u0623\u063a\u0633\u0637\u0633",
        "\u05d9\u05e0\u05d5\u05f3 \u05d3\u05e6\u05de\u05f3"}) {
    EXPECT_EQ(Boxes(text), std::vector<std::string>{}) << text;
  }
}

// Arabic letters join: the word is not its letters drawn apart, right to left.
TEST(Win32TextShaping, JoinsArabicLetters) {
  const std::string word = "\u064a\u0646\u0627\u064a\u0631";
  const int advance = Text().MeasureText(word, DrawnPixels).advance;
  const toolkit::FormImage joined = Drawn(word, advance + 8);
  toolkit::FormImage apart(joined.Width(), joined.Height(), Back);
  const int ascent = Text().MeasureText("", DrawnPixels).ascent;
  int right = advance;
  for (const wchar_t c : win32::ToUtf16(word)) {
    const std::string letter = win32::ToUtf8(std::wstring(1, c));
    right -= Text().MeasureText(letter, DrawnPixels).advance;
    Text().PaintText(apart, apart.Bounds(), right, ascent, letter, DrawnPixels, Ink);
  }
  EXPECT_FALSE(SameColumns(joined, 0, apart, 0, joined.Width()));
}

// The pixels a text changes, drawn by PaintText in the strip's colours with its pen at the
// origin of a canvas with a line's room on every side, relative to the pen.
PixelRect PaintedInk(win32::GuiText& text, const std::string& caption, double pixelSize) {
  const toolkit::TextMetrics line = text.MeasureText(caption, pixelSize);
  const int room = line.ascent + line.descent;
  toolkit::FormImage image(line.advance + 2 * room, line.ascent + line.descent + 2 * room, Back);
  text.PaintText(image, image.Bounds(), room, room + line.ascent, caption, pixelSize, Ink);
  const std::uint32_t back = toolkit::FormImage::PixelOf(Back);
  int top = image.Height(), bottom = 0, left = image.Width(), right = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Row(y)[x] == back) continue;
      top = std::min(top, y);
      bottom = y + 1;
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  }
  if (bottom == 0) return {};
  return {left - room, top - room - line.ascent, right - left, bottom - top};
}

// The ink MeasureInk gives is the pixels PaintText draws on, on any background, in every script
// and at the sizes the strip measures and draws at: a box a pixel short of a glyph's smoothing,
// an overhang past the advance cut off, a fallback run left out, or the pixels of an earlier,
// larger text still on its canvas would each show as a difference. Each size runs through every
// text, so each text follows a longer one drawn larger or a painting at a smaller size.
TEST(Win32InkMeasure, IsThePixelsPaintTextDrawsOn) {
  for (const double size : {256.0, 9.6, 12.8, 18.1, 13.0 + 1.0 / 64}) {
    for (const std::string caption :
         {"15 Aug 2026", "-32768", "Exit", "04 1\u6708 2027",
          "15 \u0e1b\u0e35\u0e48 \u0e01\u0e38\u0e4a \u0e21.\u0e04. 2569",
          "15 \u064a\u0646\u0627\u064a\u0631 2026", "15 \u05d9\u05e0\u05d5\u05f3 2026",
          // Marks with no letter under them, which reach past their zero advance.
          "\u035c\u035d"}) {
      const PixelRect painted = PaintedInk(Text(), caption, size);
      const PixelRect measured = Text().MeasureInk(caption, size);
      EXPECT_FALSE(painted.Empty()) << size << " \"" << caption << "\"";
      EXPECT_EQ(measured, painted)
          << size << " \"" << caption << "\": measured " << measured.x << "," << measured.y << " "
          << measured.width << "x" << measured.height << ", painted " << painted.x << ","
          << painted.y << " " << painted.width << "x" << painted.height;
    }
  }
  EXPECT_EQ(Text().MeasureInk("", 256), PixelRect{});
  EXPECT_EQ(Text().MeasureInk("  ", 256), PixelRect{});
}

// A dpi change asks for the same texts at another size: a text shaped again at the new size,
// after the same text at the old one, has the advance, the ink and the pixels it has in an engine
// that never saw the old size.
TEST(Win32TextShaping, FollowsAChangeOfSizeForTheSameText) {
  for (const auto& [before, after] : {std::pair{9.6, 14.4}, std::pair{18.1, 12.8}}) {
    win32::GuiText fresh;
    const toolkit::TextMetrics wanted = fresh.MeasureText("Exit", after);
    const PixelRect wantedInk = fresh.MeasureInk("Exit", after);
    Text().MeasureText("Exit", before);
    EXPECT_EQ(Text().MeasureText("Exit", after).advance, wanted.advance)
        << before << " to " << after;
    Text().MeasureText("Exit", before);
    EXPECT_EQ(Text().MeasureInk("Exit", after), wantedInk) << before << " to " << after;
  }
}

// The line is the GUI font's, whatever the text, and a size between two whole pixels is measured
// and drawn at the same whole pixels: what the toolkit fits at a size in 64ths is what is drawn.
TEST(Win32TextLine, IsTheGuiFontsAtTheWholePixelsDrawn) {
  const toolkit::TextMetrics line = Text().MeasureText("", 16);
  for (const std::string text : {"Ver. 2.6.4", "15 \u0e21.\u0e04. 2569", "04 1\u6708 2027"}) {
    const toolkit::TextMetrics at16 = Text().MeasureText(text, 16);
    EXPECT_EQ(at16.ascent, line.ascent) << text;
    EXPECT_EQ(at16.descent, line.descent) << text;
    const toolkit::FormImage drawn = Drawn(text, at16.advance + 8);
    for (const double size : {15.5, 16.5, 16.5 - 1.0 / 64}) {
      const toolkit::TextMetrics measured = Text().MeasureText(text, size);
      EXPECT_EQ(measured.advance, at16.advance) << size << " \"" << text << "\"";
      EXPECT_EQ(measured.ascent + measured.descent, line.ascent + line.descent) << size;
      toolkit::FormImage image(drawn.Width(), drawn.Height(), Back);
      Text().PaintText(image, image.Bounds(), 0, line.ascent, text, size, Ink);
      EXPECT_TRUE(SameColumns(image, 0, drawn, 0, drawn.Width())) << size << " \"" << text << "\"";
    }
  }
}

}  // namespace
