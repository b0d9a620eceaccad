// Every text whole and at the size asked: the strip started over the Linux text engine, in each
// locale it is read in, draws every text each control may show (every month, every digit)
// inside the control's box, at every fit, in the font fontconfig gives for sans-serif (the test
// runs once in DejaVu Sans and once in Noto Sans); where that ink fits, at the size the layout
// asks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "TextInkHarness.h"
#include "platform/pango/PangoText.h"
#include "platform/posix/UserLocale.h"

namespace {

using textink::Fit;

pango::PangoText& Engine() {
  static pango::PangoText engine;
  return engine;
}

constexpr const char* Locales[] = {"C",           "de_DE.UTF-8", "fi_FI.UTF-8", "ja_JP.UTF-8",
                                   "zh_CN.UTF-8", "ko_KR.UTF-8", "th_TH.UTF-8", "ar_EG.UTF-8",
                                   "he_IL.UTF-8", "ru_RU.UTF-8", "el_GR.UTF-8", "hi_IN",
                                   "nb_NO.UTF-8"};

// The family fontconfig gives for sans-serif, as the engine asks for it.
std::string SansSerif() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=en"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcChar8* family = nullptr;
  std::string name;
  if (font != nullptr && FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) {
    name = reinterpret_cast<const char*>(family);
  }
  if (font != nullptr) FcPatternDestroy(font);
  FcPatternDestroy(pattern);
  return name;
}

class TextInk : public testing::TestWithParam<Fit> {
 protected:
  void SetUp() override {
    const char* file = std::getenv("FONTCONFIG_FILE");
    if (file == nullptr) return;
    // The configuration names the font; it must be the one in use.
    const std::string wanted =
        std::string(file).find("noto") != std::string::npos ? "Noto Sans" : "DejaVu Sans";
    ASSERT_EQ(SansSerif(), wanted) << "is " << wanted << " installed? scripts/setup test";
  }
};

TEST_P(TextInk, EveryTextLiesWithinItsBox) {
  for (const char* locale : Locales) {
    SCOPED_TRACE(locale);
    const textink::Strip strip =
        textink::StripAt(GetParam(), Engine(), posix::LoadLocaleInfo(locale));
    EXPECT_EQ(strip.PlaceOf("DateLabel").texts.size(), 13u);
    textink::ExpectEveryTextWithinItsBox(Engine(), strip);
  }
}

// Every control is laid out at the same points, so all share one size; labels on one row
// share one baseline, so a caption and its readout line up.
TEST_P(TextInk, OneSizeAndRowsShareTheirBaseline) {
  for (const char* locale : {"C", "th_TH.UTF-8"}) {
    SCOPED_TRACE(locale);
    const textink::Strip strip =
        textink::StripAt(GetParam(), Engine(), posix::LoadLocaleInfo(locale));
    for (const auto& [control, place] : strip.places) {
      EXPECT_EQ(place.text.pixelSize, strip.places.front().second.text.pixelSize) << control;
      EXPECT_LE(place.text.pixelSize, place.askedPixels) << control;
    }
    EXPECT_EQ(strip.PlaceOf("Label1").text.baseline, strip.PlaceOf("XPos").text.baseline);
    EXPECT_EQ(strip.PlaceOf("Label2").text.baseline, strip.PlaceOf("YPos").text.baseline);
  }
}

// A hidden strip shows only its last three rows. A resting strip may leave a warp of the
// pointer unread while it is away, so its coordinates must never reach those rows.
TEST_P(TextInk, NoCoordinateReachesTheHiddenStripsSliver) {
  const textink::Strip strip = textink::StripAt(GetParam(), Engine());
  const int sliverTop =
      textink::Margin +
      toolkit::ToImagePixels({0, strip.height - 3, strip.width, 3}, strip.screen.scalePer120).y;
  for (const char* control : {"XPos", "YPos"}) {
    const textink::Place& place = strip.PlaceOf(control);
    for (const std::string& caption : textink::WithEveryDigit(place.texts)) {
      const toolkit::PixelRect ink = textink::InkOf(Engine(), strip, place, caption);
      ASSERT_FALSE(ink.Empty()) << control;
      EXPECT_LE(ink.y + ink.height, sliverTop)
          << control << ": \"" << caption << "\" reaches row " << ink.y + ink.height - 1
          << " of the margined image, the sliver from " << sliverTop;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fits, TextInk,
    testing::Values(Fit{640, 480, 96, 120}, Fit{800, 600, 96, 120}, Fit{1024, 768, 96, 120},
                    Fit{1024, 768, 72, 120}, Fit{1280, 1024, 96, 120}, Fit{1366, 768, 96, 120},
                    Fit{1920, 1080, 96, 120}, Fit{1920, 1080, 144, 120}, Fit{2560, 1440, 120, 120},
                    Fit{3840, 2160, 192, 120}, Fit{7680, 4320, 288, 120}, Fit{640, 480, 288, 120},
                    // Scaled outputs: the image has finer pixels than the window, and the
                    // twips follow the scale (KWin's 1024 x 768 layout at 1.25 among them).
                    Fit{1024, 768, 120, 150}, Fit{1024, 768, 192, 240}, Fit{1536, 864, 120, 150}),
    textink::FitName);

// Where the ink fits, the text is drawn at the size the layout asks: the time's digits stand as
// tall as that em gives them (0.71 to 0.73 of it in both fonts), within a row of rounding.
class TextAtTheAskedSize : public testing::TestWithParam<textink::AskedCase> {};

TEST_P(TextAtTheAskedSize, WhereTheInkFits) {
  for (const char* locale : {"C", "de_DE.UTF-8", "ja_JP.UTF-8"}) {
    SCOPED_TRACE(locale);
    const textink::Strip strip =
        textink::StripAt(GetParam().fit, Engine(), posix::LoadLocaleInfo(locale));
    const textink::Place& time = strip.PlaceOf("TimeLabel");
    EXPECT_NEAR(time.text.pixelSize, time.askedPixels, 1.0 / 64);
    const toolkit::PixelRect digits = textink::InkOf(Engine(), strip, time, "09:08:07");
    EXPECT_NEAR(digits.height, GetParam().digitRows, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextAtTheAskedSize, testing::ValuesIn(textink::AskedCases),
                         textink::AskedCaseName);

}  // namespace
