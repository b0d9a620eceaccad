// The X11 and Wayland drivers' text engine in the fonts fontconfig gives: it draws nothing
// outside its clip, measures every text on the default font's line whatever the locale, draws
// every script the locales write without missing-glyph boxes, reorders right-to-left runs and
// shapes joined scripts, lays out a known text only once, and rasterizes as the desktop asks.
#include "platform/pango/PangoText.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/kit/FormImage.h"
#include "unit/platform/CairoOracle.h"

namespace {

using pango::PangoText;
using pango::TextRendering;
using toolkit::FormImage;
using toolkit::PixelRect;
using toolkit::Rgb;

constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};

// A pixel counts as ink when the text covers at least half of it, black over white.
bool Inked(std::uint32_t pixel) {
  return (pixel & 0xFF) < 128;
}

// The box of a drawing's ink; empty when there is none.
PixelRect InkBox(const FormImage& image) {
  PixelRect box;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (Inked(image.Row(y)[x])) box = Unite(box, {x, y, 1, 1});
    }
  }
  return box;
}

// Black text on white.
FormImage Drawn(PangoText& engine, std::string_view text, double pixels, int x = 8,
                int baseline = 40, int width = 240, int height = 56) {
  FormImage image(width, height, White);
  engine.PaintText(image, image.Bounds(), x, baseline, text, pixels, Black);
  return image;
}

// The frame Pango draws for a character no font has: a rectangle around the character's hex
// code, an empty pixel's ring between them (a letter such as a final mem is a frame around
// nothing).
bool IsMissingGlyphBox(const FormImage& image) {
  const PixelRect box = InkBox(image);
  if (box.width < 7 || box.height < 7) return false;
  auto inked = [&](int x, int y) { return Inked(image.Row(y)[x]); };
  // How many pixels of the ring `inset` pixels inside the box are ink, of how many.
  auto ring = [&](int inset) {
    const int left = box.x + inset;
    const int top = box.y + inset;
    const int right = box.x + box.width - 1 - inset;
    const int bottom = box.y + box.height - 1 - inset;
    int ink = 0;
    for (int x = left; x <= right; ++x) ink += inked(x, top) + inked(x, bottom);
    for (int y = top + 1; y < bottom; ++y) ink += inked(left, y) + inked(right, y);
    return std::pair{ink, 2 * (right - left + 1) + 2 * (bottom - top - 1)};
  };
  const auto [frame, framePixels] = ring(0);
  int code = 0;
  for (int y = box.y + 2; y < box.y + box.height - 2; ++y) {
    for (int x = box.x + 2; x < box.x + box.width - 2; ++x) code += inked(x, y);
  }
  return frame * 10 >= framePixels * 9 && ring(1).first == 0 && code > 0;
}

// The characters of UTF-8 text, each with the marks that sit on it.
std::vector<std::string> Clusters(const std::string& text) {
  auto isMark = [](std::uint32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x64B && c <= 0x65F) || c == 0xE31 ||
           (c >= 0xE34 && c <= 0xE3A) || (c >= 0xE47 && c <= 0xE4E) || (c >= 0x900 && c <= 0x903) ||
           (c >= 0x93A && c <= 0x94F);
  };
  std::vector<std::string> clusters;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) c = c << 6 | (text[at + i] & 0x3F);
    const std::string character = text.substr(at, length);
    if (isMark(c) && !clusters.empty()) {
      clusters.back() += character;
    } else if (c != ' ') {
      clusters.push_back(character);
    }
    at += length;
  }
  return clusters;
}

// The first code point of UTF-8 text.
FcChar32 FirstCodePoint(const std::string& text) {
  FcChar32 c = 0;
  FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(text.c_str()), &c, static_cast<int>(text.size()));
  return c;
}

// Whether any installed font has the character.
bool SomeFontHas(FcChar32 c) {
  const std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> wanted(FcCharSetCreate(),
                                                                       FcCharSetDestroy);
  FcCharSetAddChar(wanted.get(), c);
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                        FcPatternDestroy);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
      FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
  const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
      FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
  return fonts != nullptr && fonts->nfont > 0;
}

// Texts of the locales the strip is read in, and the readouts themselves.
const char* const ScriptTexts[] = {
    "Ver. 2.6.4",
    "X: 1023 Y: 767",
    "Exit",
    "15 Aug 2026 09:08:07",
    "\u0e51\u0e55 \u0e21.\u0e04. 2569",             // ๑๕ ม.ค. 2569
    "15 \u0e2a.\u0e04. 2569",                       // 15 ส.ค. 2569
    "2026\u5e748\u670815\u65e5",                    // 2026年8月15日
    "2026. 8. 15. 09\uc2dc",                        // 2026. 8. 15. 09시
    "\u0661\u0665 \u0623\u063a\u0633\u0637\u0633",  // ١٥ أغسطس
    "\u05e9\u05dc\u05d5\u05dd",                     // שלום
    "15 \u0905\u0917\u0938\u094d\u0924",            // 15 अगस्त
    "15 \u0430\u0432\u0433. 2026",                  // 15 авг. 2026
    "15 \u0391\u03cd\u03b3",                        // 15 Αύγ
};

const double Sizes[] = {9.64, 12, 16.5, 24, 37.25};

TEST(PangoTextTest, PaintTouchesNoPixelOutsideItsClip) {
  PangoText engine;
  constexpr int Width = 160;
  constexpr int Height = 48;
  // Accents above the line, descenders below it, marks above and below Thai letters.
  const std::string text = "\u00c9jgy \u0e1b\u0e39\u0e4a \u05e9\u05dc\u05d5\u05dd Wq";
  // Stripes, so that a pixel drawn over in its own colour is still told apart.
  auto background = [] {
    FormImage image(Width, Height, Rgb{240, 230, 210});
    for (int x = 0; x < Width; x += 4) image.Fill({x, 0, 2, Height}, Rgb{200, 220, 250});
    return image;
  };
  const struct Case {
    const char* what;
    PixelRect clip;
    int x;
    int baseline;
    bool inks;  // whether the clip leaves any of the text
  } cases[] = {
      {"the whole image", {0, 0, Width, Height}, 4, 32, true},
      {"the left half", {0, 0, Width / 2, Height}, 4, 32, true},
      {"a band cutting ascenders and descenders", {0, 24, Width, 10}, 4, 32, true},
      {"a box inside the text", {30, 20, 37, 9}, 4, 32, true},
      {"beyond the top-left corner", {-20, -20, 60, 40}, 4, 32, true},
      {"beyond the bottom-right corner", {100, 30, 500, 500}, 4, 32, true},
      {"the text starting left of the image", {0, 0, Width, Height}, -30, 32, true},
      {"the text's descent below the image", {0, 0, Width, Height}, 4, Height - 2, true},
      {"the text's ascent above the image", {0, 0, Width, Height}, 4, 6, true},
      {"outside the image", {Width, 0, 40, Height}, 4, 32, false},
      {"empty", {20, 20, 0, 10}, 4, 32, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the text makes of each pixel unclipped; the clipped drawing must be it inside the
    // clip and the background elsewhere.
    FormImage unclipped = background();
    engine.PaintText(unclipped, unclipped.Bounds(), c.x, c.baseline, text, 18, Black);
    FormImage drawn = background();
    engine.PaintText(drawn, c.clip, c.x, c.baseline, text, 18, Black);
    const FormImage before = background();
    const PixelRect inside = Intersect(c.clip, drawn.Bounds());
    int wrong = 0;
    int changed = 0;
    std::string first;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        const std::uint32_t pixel = drawn.Row(y)[x];
        const std::uint32_t wanted = inside.Contains(x, y) ? unclipped.Row(y)[x] : before.Row(y)[x];
        changed += pixel != before.Row(y)[x];
        // The image's pixels have no top byte.
        if (pixel == wanted && unclipped.Row(y)[x] >> 24 == 0) continue;
        if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
    EXPECT_EQ(wrong, 0) << "first at " << first;
    int inkInside = 0;
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
      for (int x = inside.x; x < inside.x + inside.width; ++x) {
        inkInside += unclipped.Row(y)[x] != before.Row(y)[x];
      }
    }
    EXPECT_EQ(changed, inkInside);
    EXPECT_EQ(changed > 0, c.inks) << changed << " pixels changed";
  }
}

TEST(PangoTextTest, EveryTextIsMeasuredOnTheDefaultFontsLine) {
  PangoText engine;
  for (const double pixels : Sizes) {
    const toolkit::TextMetrics line = engine.MeasureText("", pixels);
    SCOPED_TRACE("at " + std::to_string(pixels) + " pixels");
    EXPECT_EQ(line.advance, 0);
    EXPECT_GE(line.ascent + line.descent, pixels);
    EXPECT_GT(line.descent, 0);
    for (const char* text : ScriptTexts) {
      const toolkit::TextMetrics measured = engine.MeasureText(text, pixels);
      EXPECT_EQ(measured.ascent, line.ascent) << text;
      EXPECT_EQ(measured.descent, line.descent) << text;
      EXPECT_GT(measured.advance, 0) << text;
    }
    // Latin text is drawn inside that line and within its advance.
    constexpr int Pen = 20;
    constexpr int Baseline = 70;
    for (const char* text : {"Ver. 2.6.4", "X: 1023 Y: 767", "Wq jgy \u00c5\u00c9"}) {
      const FormImage drawn = Drawn(engine, text, pixels, Pen, Baseline, 600, 120);
      const PixelRect ink = InkBox(drawn);
      const int advance = engine.MeasureText(text, pixels).advance;
      EXPECT_GE(ink.y, Baseline - line.ascent) << text;
      EXPECT_LE(ink.y + ink.height, Baseline + line.descent) << text;
      EXPECT_GE(ink.x, Pen - 1) << text;
      EXPECT_LE(ink.x + ink.width, Pen + advance + 1) << text;
    }
  }
}

// Run in a child of the test, in the locale the environment gives: the line and the pixels of a
// Latin text in the default font, one line a size.
constexpr const char* ProbeVariable = "PEEKSTRIP_TEXT_PROBE";
std::string ProbeLines() {
  PangoText engine;
  std::ostringstream lines;
  for (const double pixels : Sizes) {
    const toolkit::TextMetrics line = engine.MeasureText("", pixels);
    const FormImage drawn = Drawn(engine, "Ver. 2.6.4 X: 450", pixels, 8, 44, 300, 64);
    std::uint64_t hash = 14695981039346656037u;
    for (int y = 0; y < drawn.Height(); ++y) {
      for (int x = 0; x < drawn.Width(); ++x) hash = (hash ^ drawn.Row(y)[x]) * 1099511628211u;
    }
    lines << "line " << pixels << ": " << line.ascent << " " << line.descent << " "
          << engine.MeasureText("Ver. 2.6.4 X: 450", pixels).advance << " " << std::hex << hash
          << std::dec << "\n";
  }
  return lines.str();
}

TEST(PangoTextTest, TheDefaultFontIsTheSameInEveryLocale) {
  if (std::getenv(ProbeVariable) != nullptr) {
    // The child: Pango takes its default language from the locale once, as a program does.
    if (std::setlocale(LC_ALL, "") == nullptr) {
      std::printf("probe: no such locale\n");
      return;
    }
    std::printf("%s", ProbeLines().c_str());
    return;
  }
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  self[length] = '\0';
  auto linesIn = [&](const std::string& locale, const std::string& language) {
    const std::string command =
        "env LC_ALL=" + locale + " LANGUAGE=" + language + " " + ProbeVariable + "=1 '" + self +
        "' --gtest_filter=PangoTextTest.TheDefaultFontIsTheSameInEveryLocale"
        " 2>&1";
    std::string lines;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, child) != nullptr) {
      const std::string read = buffer;
      if (read.rfind("line ", 0) == 0 || read.rfind("probe:", 0) == 0) lines += read;
    }
    pclose(child);
    return lines;
  };
  const std::string english = linesIn("en_US.UTF-8", "en_US:en");
  ASSERT_NE(english.find("line "), std::string::npos) << english;
  // Where fontconfig prefers a CJK font for "sans-serif", and scripts of their own.
  const struct {
    const char* locale;
    const char* language;
  } locales[] = {{"ja_JP.UTF-8", "ja"}, {"zh_CN.UTF-8", "zh_CN:zh"},
                 {"ko_KR.UTF-8", "ko"}, {"th_TH.UTF-8", "th"},
                 {"ar_EG.UTF-8", "ar"}, {"he_IL.UTF-8", "he"},
                 {"hi_IN.UTF-8", "hi"}, {"C", ""}};
  for (const auto& [locale, language] : locales) {
    EXPECT_EQ(linesIn(locale, language), english)
        << "in " << locale << " (scripts/setup test makes the locales)";
  }
}

TEST(PangoTextTest, EveryScriptIsDrawnWithoutMissingGlyphBoxes) {
  PangoText engine;
  // What a box looks like here: characters no font has.
  for (const char* missing : {"\U0010FFFD", "\u0e7f", "\u0378"}) {
    EXPECT_TRUE(IsMissingGlyphBox(Drawn(engine, missing, 24)))
        << "U+" << std::hex << FirstCodePoint(missing);
  }
  for (const char* text : ScriptTexts) {
    for (const std::string& character : Clusters(text)) {
      if (!SomeFontHas(FirstCodePoint(character))) {
        ADD_FAILURE() << "no installed font has U+" << std::hex << FirstCodePoint(character)
                      << " of " << text << " (scripts/setup test installs fonts-noto-core)";
        continue;
      }
      for (const double pixels : {12.0, 24.0}) {
        EXPECT_FALSE(IsMissingGlyphBox(Drawn(engine, character, pixels)))
            << character << " of " << text << " at " << pixels;
      }
    }
  }
}

TEST(PangoTextTest, RightToLeftRunsReadInTheirOwnOrder) {
  PangoText engine;
  constexpr double Pixels = 24;
  constexpr int Pen = 8;
  // A word, its first letter, and what the line has before and after it.
  const struct {
    const char* before;
    const char* word;
    const char* first;
    const char* after;
  } cases[] = {
      {"", "\u05e9\u05dc\u05d5\u05dd", "\u05e9", ""},             // שלום
      {"Ver. 2.6.4 ", "\u05e9\u05dc\u05d5\u05dd", "\u05e9", ""},  // after Latin and digits
      {"X: 450 ", "\u05d0\u05d1\u05d2\u05d3", "\u05d0", ""},      // אבגד
      // A line that starts right to left still reads left to right.
      {"", "\u05e9\u05dc\u05d5\u05dd", "\u05e9", " Ver."},
  };
  for (const auto& c : cases) {
    const std::string line = std::string(c.before) + c.word + c.after;
    SCOPED_TRACE(line);
    const FormImage drawn = Drawn(engine, line, Pixels, Pen);
    // Read right to left, the first letter ends the word, at the right.
    const int wordEnd = Pen + engine.MeasureText(c.before, Pixels).advance +
                        engine.MeasureText(c.word, Pixels).advance;
    const int firstAdvance = engine.MeasureText(c.first, Pixels).advance;
    const FormImage alone = Drawn(engine, c.first, Pixels, wordEnd - firstAdvance);
    const PixelRect letter = InkBox(alone);
    ASSERT_FALSE(letter.Empty());
    int differ = 0;
    for (int y = letter.y; y < letter.y + letter.height; ++y) {
      for (int x = letter.x; x < letter.x + letter.width; ++x) {
        differ += Inked(drawn.Row(y)[x]) != Inked(alone.Row(y)[x]);
      }
    }
    EXPECT_EQ(differ, 0) << "the first letter is not at the word's right end";
    // And the start of the line stays where it was written.
    if (*c.before != '\0') {
      const FormImage start = Drawn(engine, c.before, Pixels, Pen);
      const PixelRect startInk = InkBox(start);
      int moved = 0;
      for (int y = startInk.y; y < startInk.y + startInk.height; ++y) {
        for (int x = startInk.x; x < startInk.x + startInk.width; ++x) {
          moved += Inked(drawn.Row(y)[x]) != Inked(start.Row(y)[x]);
        }
      }
      EXPECT_EQ(moved, 0) << "the left-to-right start moved";
    }
  }
}

TEST(PangoTextTest, JoiningScriptsAreShaped) {
  PangoText engine;
  constexpr double Pixels = 24;
  const struct {
    const char* word;
    std::vector<const char*> letters;  // in reading order
  } cases[] = {
      {"\u0633\u0644\u0627\u0645", {"\u0633", "\u0644", "\u0627", "\u0645"}},  // سلام
      {"\u063a\u0633\u0637\u0633", {"\u063a", "\u0633", "\u0637", "\u0633"}},  // غسطس
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // The letters drawn one by one, right to left, each in its form alone.
    FormImage apart(240, 56, White);
    int apartAdvance = 0;
    for (const char* letter : c.letters) apartAdvance += engine.MeasureText(letter, Pixels).advance;
    int pen = 8 + apartAdvance;
    for (const char* letter : c.letters) {
      pen -= engine.MeasureText(letter, Pixels).advance;
      engine.PaintText(apart, apart.Bounds(), pen, 40, letter, Pixels, Black);
    }
    const FormImage joined = Drawn(engine, c.word, Pixels);
    EXPECT_NE(engine.MeasureText(c.word, Pixels).advance, apartAdvance);
    int differ = 0;
    for (int y = 0; y < joined.Height(); ++y) {
      for (int x = 0; x < joined.Width(); ++x) {
        differ += Inked(joined.Row(y)[x]) != Inked(apart.Row(y)[x]);
      }
    }
    EXPECT_GT(differ, 20) << "the joined word is its letters side by side";
  }
}

TEST(PangoTextTest, AKnownTextIsNotLaidOutAgain) {
  PangoText engine;
  FormImage image(200, 40, White);
  const struct Step {
    const char* what;
    bool paint;
    const char* text;
    double pixels;
    std::size_t layouts;  // made so far
  } steps[] = {
      {"the line, at fitting sizes", false, "", 12, 0},
      {"", false, "", 12.5, 0},
      {"", false, "", 12, 0},
      {"a new text", false, "X: 450", 12, 1},
      {"painting what was measured", true, "X: 450", 12, 1},
      {"painting it again", true, "X: 450", 12, 1},
      {"measuring it again", false, "X: 450", 12, 1},
      {"the next coordinate", true, "X: 451", 12, 2},
      {"the one before, back again", true, "X: 450", 12, 2},
      {"the same text at another size", false, "X: 450", 12.5, 3},
      {"nothing to paint", true, "", 12, 3},
  };
  for (const Step& step : steps) {
    if (step.paint) {
      engine.PaintText(image, image.Bounds(), 2, 30, step.text, step.pixels, Black);
    } else {
      engine.MeasureText(step.text, step.pixels);
    }
    EXPECT_EQ(engine.LayoutsMade(), step.layouts) << step.what << ": " << step.text;
  }
  // A pointer moving over the screen brings a new text each tick; the one it left is laid out
  // again when it comes back, after many, and what is kept stays a few dozen.
  for (int x = 0; x < 1000; ++x) engine.MeasureText("X: " + std::to_string(1000 + x), 12);
  const std::size_t made = engine.LayoutsMade();
  engine.MeasureText("X: 450", 12);
  EXPECT_EQ(engine.LayoutsMade(), made + 1);
}

// The coordinates change every tick under a moving pointer, and the time every second: in grey
// or unsmoothed text they are set from the font's own figures without a layout, and look and
// measure as the same figures laid out after a space. (Subpixel text keeps to its layouts.)
TEST(PangoTextTest, ReadoutNumbersNeedNoLayoutAndLookAsLaidOut) {
  using Subpixel = pango::TextRendering::Subpixel;
  using Hinting = pango::TextRendering::Hinting;
  const struct {
    const char* what;
    pango::TextRendering rendering;
  } renderings[] = {
      {"grey, slight hinting", {true, Subpixel::None, Hinting::Slight}},
      {"grey, full hinting", {true, Subpixel::None, Hinting::Full}},
      {"unsmoothed, unhinted", {false, Subpixel::None, Hinting::None}},
  };
  for (const auto& [what, rendering] : renderings) {
    PangoText engine(rendering);
    for (const double pixels : Sizes) {
      for (const char* number :
           {"0", "7", "512", "1111", "-9999", "9999", "-32768", "09:08:07", "15.07.09"}) {
        SCOPED_TRACE(std::string(number) + " at " + std::to_string(pixels) + ", " + what);
        const int space = engine.MeasureText(" ", pixels).advance;
        const std::string afterSpace = std::string(" ") + number;
        const int laidOut = engine.MeasureText(afterSpace, pixels).advance - space;
        const FormImage expected = Drawn(engine, afterSpace, pixels, 10, 45, 300, 60);
        const std::size_t layouts = engine.LayoutsMade();
        EXPECT_EQ(engine.MeasureText(number, pixels).advance, laidOut);
        const FormImage drawn = Drawn(engine, number, pixels, 10 + space, 45, 300, 60);
        EXPECT_EQ(engine.LayoutsMade(), layouts);
        int differing = 0;
        for (int y = 0; y < drawn.Height(); ++y) {
          for (int x = 0; x < drawn.Width(); ++x)
            differing += drawn.Row(y)[x] != expected.Row(y)[x];
        }
        EXPECT_EQ(differing, 0);
        EXPECT_FALSE(InkBox(drawn).Empty());
      }
    }
  }
}

// The renderings a desktop most often asks for: grey, and subpixels in RGB order (Xft.rgba: rgb).
struct Rendering {
  const char* what;
  TextRendering rendering;
};
const Rendering GreyAndSubpixel[] = {
    {"grey", {true, TextRendering::Subpixel::None, TextRendering::Hinting::Slight}},
    {"rgb subpixels", {true, TextRendering::Subpixel::Rgb, TextRendering::Hinting::Slight}},
};

// Texts that take each of the engine's ways: figures alone, one run kept as coverage, and lines
// of several runs, in the fonts other scripts fall back to.
const struct InkText {
  const char* what;
  const char* text;
} InkTexts[] = {
    {"figures alone", "09:08:07"},
    {"a negative coordinate", "-32768"},
    {"Latin with a descender", "15 Aug 2026"},
    {"Arabic", "\u0661\u0665 \u0623\u063a\u0633\u0637\u0633"},              // ١٥ أغسطس
    {"Hebrew", "\u05e9\u05dc\u05d5\u05dd 15"},                              // שלום 15
    {"Latin with a CJK fallback run", "Aug 8\u6708"},                       // Aug 8月
    {"Latin whose ink meets a Hebrew run's", "Ty\u05e9\u05dc"},             // Tyשל
    {"Thai with marks", "\u0e1b\u0e39\u0e49 \u0e21.\u0e04. \u0e51\u0e55"},  // ปู้ ม.ค. ๑๕
};

// Where each pixel differs between two images of the same size: how many, and the first.
std::string Differences(const FormImage& drawn, const FormImage& expected) {
  int differing = 0;
  std::string first;
  for (int y = 0; y < drawn.Height(); ++y) {
    for (int x = 0; x < drawn.Width(); ++x) {
      if (drawn.Row(y)[x] == expected.Row(y)[x]) continue;
      if (differing++ == 0) {
        char at[64];
        std::snprintf(at, sizeof at, " (first at %d,%d: %06x, not %06x)", x, y, drawn.Row(y)[x],
                      expected.Row(y)[x]);
        first = at;
      }
    }
  }
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ" + first;
}

// The pixels a text drawn alone in white on black covers at all, relative to its pen.
PixelRect DrawnInk(toolkit::TextDriver& text, std::string_view drawn, double pixels) {
  const int margin = 8 + static_cast<int>(pixels);
  const int width = static_cast<int>(pixels * static_cast<double>(drawn.size() + 2)) + 2 * margin;
  const int height = static_cast<int>(pixels * 2) + 2 * margin;
  FormImage image(width, height, Black);
  text.PaintText(image, image.Bounds(), margin, margin + static_cast<int>(pixels), drawn, pixels,
                 White);
  PixelRect box;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Row(y)[x] != 0)
        box = Unite(box, {x - margin, y - margin - static_cast<int>(pixels), 1, 1});
    }
  }
  return box;
}

// The ink a fit measures, at the sizes the strip draws and at the large size it measures at
// first, is every pixel the text covers at all as it is drawn, whichever font draws it; the
// advance and the line are Pango's.
TEST(PangoTextTest, TheInkMeasuredIsTheInkDrawn) {
  for (const Rendering& rendering : GreyAndSubpixel) {
    PangoText engine(rendering.rendering);
    oracle::CairoText cairo(rendering.rendering);
    for (const double pixels : {9.64, 16.5, 256.0}) {
      for (const InkText& c : InkTexts) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(pixels) + ", " + rendering.what);
        const PixelRect drawn = DrawnInk(cairo, c.text, pixels);
        ASSERT_FALSE(drawn.Empty());
        // The advance as laid out, and the default font's own line rounded up.
        const toolkit::TextMetrics line = cairo.MeasureText(c.text, pixels);
        const toolkit::TextMetrics measured = engine.MeasureText(c.text, pixels);
        EXPECT_EQ(measured.advance, line.advance);
        EXPECT_EQ(measured.ascent, line.ascent);
        EXPECT_EQ(measured.descent, line.descent);
        EXPECT_EQ(engine.MeasureInk(c.text, pixels), drawn);
        // Measured again from what is kept, and after the text was painted.
        EXPECT_EQ(DrawnInk(engine, c.text, pixels), drawn);
        EXPECT_EQ(engine.MeasureInk(c.text, pixels), drawn);
      }
    }
  }
}

// The engine lays kept coverage over and puts figures together itself, and leaves other lines to
// cairo: whichever way a text takes, its pixels are those of plain Pango and cairo drawing it
// afresh, in grey and in subpixels, over the strip's back colour, the button's face and the
// bevel's edges, whole and in a partial repaint, painted once and again; at 6 pixels, the size
// of the smallest screens, neighbouring figures' ink meets.
TEST(PangoTextTest, TheEngineDrawsAsPlainCairoDoes) {
  constexpr int Width = 200;
  constexpr int Height = 48;
  // The strip's back colour; the button's face with its bevel's light and dark edges running
  // through the text, one row and one column each.
  const auto back = [] { return FormImage(Width, Height, Rgb{255, 224, 192}); };
  const auto bevel = [] {
    FormImage image(Width, Height, Rgb{212, 208, 200});
    image.Fill({0, 24, Width, 1}, Rgb{255, 255, 255});
    image.Fill({0, 31, Width, 1}, Rgb{128, 128, 128});
    image.Fill({0, 34, Width, 1}, Rgb{64, 64, 64});
    image.Fill({13, 0, 1, Height}, Rgb{255, 255, 255});
    image.Fill({30, 0, 1, Height}, Rgb{64, 64, 64});
    return image;
  };
  const struct Place {
    const char* what;
    FormImage (*background)();
    PixelRect clip;
    int x;
    int baseline;
  } places[] = {
      {"on the back colour", +back, {0, 0, Width, Height}, 8, 32},
      {"over the bevel's edges", +bevel, {0, 0, Width, Height}, 8, 32},
      {"repainted in part, the clip through the text", +bevel, {11, 26, 23, 7}, 8, 32},
      {"past the image's left edge", +back, {0, 0, Width, Height}, -9, 32},
      {"past the image's bottom edge", +back, {0, 0, Width, Height}, 8, Height - 1},
      {"past the image's top edge", +back, {-10, -10, Width + 20, 30}, 8, 5},
  };
  for (const Rendering& rendering : GreyAndSubpixel) {
    PangoText engine(rendering.rendering);
    oracle::CairoText cairo(rendering.rendering);
    for (const double pixels : {6.0, 9.64, 16.5}) {
      for (const InkText& c : InkTexts) {
        for (const Place& place : places) {
          SCOPED_TRACE(std::string(c.what) + " " + place.what + " at " + std::to_string(pixels) +
                       ", " + rendering.what);
          FormImage expected = place.background();
          cairo.PaintText(expected, place.clip, place.x, place.baseline, c.text, pixels, Black);
          for (const char* time : {"once", "again"}) {
            FormImage drawn = place.background();
            engine.PaintText(drawn, place.clip, place.x, place.baseline, c.text, pixels, Black);
            EXPECT_EQ(Differences(drawn, expected), "") << "painted " << time;
          }
        }
      }
    }
  }
}

// Cairo's options carry what the desktop set and leave the rest to fontconfig, and always hint
// metrics, as the layout places text on whole pixels.
TEST(PangoTextTest, OnlyWhatTheDesktopSetsOverridesFontconfig) {
  using Subpixel = TextRendering::Subpixel;
  using Hinting = TextRendering::Hinting;
  const struct {
    TextRendering rendering;
    cairo_antialias_t antialias;
    cairo_subpixel_order_t order;
    cairo_hint_style_t hinting;
  } cases[] = {
      {{}, CAIRO_ANTIALIAS_DEFAULT, CAIRO_SUBPIXEL_ORDER_DEFAULT, CAIRO_HINT_STYLE_DEFAULT},
      {{false, {}, {}},
       CAIRO_ANTIALIAS_NONE,
       CAIRO_SUBPIXEL_ORDER_DEFAULT,
       CAIRO_HINT_STYLE_DEFAULT},
      {{false, Subpixel::Rgb, {}},
       CAIRO_ANTIALIAS_NONE,
       CAIRO_SUBPIXEL_ORDER_DEFAULT,
       CAIRO_HINT_STYLE_DEFAULT},
      {{true, {}, {}},
       CAIRO_ANTIALIAS_GRAY,
       CAIRO_SUBPIXEL_ORDER_DEFAULT,
       CAIRO_HINT_STYLE_DEFAULT},
      {{{}, Subpixel::None, {}},
       CAIRO_ANTIALIAS_GRAY,
       CAIRO_SUBPIXEL_ORDER_DEFAULT,
       CAIRO_HINT_STYLE_DEFAULT},
      {{{}, Subpixel::Bgr, {}},
       CAIRO_ANTIALIAS_SUBPIXEL,
       CAIRO_SUBPIXEL_ORDER_BGR,
       CAIRO_HINT_STYLE_DEFAULT},
      {{true, Subpixel::Vrgb, {}},
       CAIRO_ANTIALIAS_SUBPIXEL,
       CAIRO_SUBPIXEL_ORDER_VRGB,
       CAIRO_HINT_STYLE_DEFAULT},
      {{{}, {}, Hinting::Full},
       CAIRO_ANTIALIAS_DEFAULT,
       CAIRO_SUBPIXEL_ORDER_DEFAULT,
       CAIRO_HINT_STYLE_FULL},
      {{{}, {}, Hinting::None},
       CAIRO_ANTIALIAS_DEFAULT,
       CAIRO_SUBPIXEL_ORDER_DEFAULT,
       CAIRO_HINT_STYLE_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    cairo_font_options_t* options = pango::CairoFontOptions(c.rendering);
    EXPECT_EQ(cairo_font_options_get_antialias(options), c.antialias);
    EXPECT_EQ(cairo_font_options_get_subpixel_order(options), c.order);
    EXPECT_EQ(cairo_font_options_get_hint_style(options), c.hinting);
    EXPECT_EQ(cairo_font_options_get_hint_metrics(options), CAIRO_HINT_METRICS_ON);
    cairo_font_options_destroy(options);
  }
}

TEST(PangoTextTest, TextIsRasterizedAsTheDesktopAsks) {
  using Subpixel = TextRendering::Subpixel;
  using Hinting = TextRendering::Hinting;
  // What pixels black text on white may have: only black and white, greys, or colour fringes.
  enum class Pixels { TwoTones, Greys, Fringes };
  const struct {
    const char* what;
    TextRendering rendering;
    Pixels pixels;
  } cases[] = {
      {"without antialiasing", {false, Subpixel::None, Hinting::Slight}, Pixels::TwoTones},
      {"without antialiasing, whatever the subpixels",
       {false, Subpixel::Rgb, Hinting::Full},
       Pixels::TwoTones},
      {"grey", {true, Subpixel::None, Hinting::Slight}, Pixels::Greys},
      {"grey, unhinted", {true, Subpixel::None, Hinting::None}, Pixels::Greys},
      {"rgb subpixels", {true, Subpixel::Rgb, Hinting::Slight}, Pixels::Fringes},
      {"bgr subpixels", {true, Subpixel::Bgr, Hinting::Full}, Pixels::Fringes},
      {"vertical rgb subpixels", {true, Subpixel::Vrgb, Hinting::Medium}, Pixels::Fringes},
  };
  std::vector<std::vector<std::uint32_t>> seen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PangoText engine(c.rendering);
    const FormImage drawn = Drawn(engine, "Ver. 2.6.4 Wq", 15);
    int greys = 0;
    int coloured = 0;
    int partial = 0;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < drawn.Height(); ++y) {
      for (int x = 0; x < drawn.Width(); ++x) {
        const Rgb pixel = drawn.At(x, y);
        pixels.push_back(FormImage::PixelOf(pixel));
        if (pixel == White || pixel == Black) continue;
        ++partial;
        if (pixel.red == pixel.green && pixel.green == pixel.blue) {
          ++greys;
        } else {
          ++coloured;
        }
      }
    }
    EXPECT_NE(InkBox(drawn), PixelRect{});
    switch (c.pixels) {
      case Pixels::TwoTones:
        EXPECT_EQ(partial, 0);
        break;
      case Pixels::Greys:
        EXPECT_GT(greys, 20);
        EXPECT_EQ(coloured, 0);
        break;
      case Pixels::Fringes:
        EXPECT_GT(coloured, 20);
        break;
    }
    seen.push_back(std::move(pixels));
  }
  // Each setting draws differently from the others.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      if (cases[i].pixels == Pixels::TwoTones && cases[j].pixels == Pixels::TwoTones) continue;
      EXPECT_NE(seen[i], seen[j]) << cases[i].what << " and " << cases[j].what;
    }
  }
}

}  // namespace
