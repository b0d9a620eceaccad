// Every text whole: the strip's texts drawn by the Linux text engine at the size and baseline
// the toolkit gives them, without a clip, leave no ink outside their boxes, at every fit, in
// every month of the locales the strip is read in, in the font fontconfig gives for sans-serif
// (the test runs once in DejaVu Sans and once in Noto Sans).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "TextInkHarness.h"
#include "platform/pango/PangoText.h"
#include "platform/posix/UserLocale.h"
#include "strip/Readouts.h"

namespace {

using textink::Fit;

pango::PangoText& Engine() {
  static pango::PangoText engine;
  return engine;
}

// What each control may show: its fixed captions, the readouts at their extremes, and the date
// and the time in every month of every locale the strip is read in.
std::vector<std::pair<std::string, std::string>> Texts() {
  std::vector<std::pair<std::string, std::string>> texts{{"VersionLabel", "Ver. 2.6.4"},
                                                         {"Label1", "X:"},
                                                         {"Label1", "Y:"},
                                                         {"XPos", "-9999"},
                                                         {"XPos", "9999"},
                                                         {"YPos", "0"},
                                                         {"YPos", "-32768"},
                                                         {"ExitButton", "Exit"}};
  for (const char* locale :
       {"C", "de_DE.UTF-8", "fi_FI.UTF-8", "ja_JP.UTF-8", "zh_CN.UTF-8", "ko_KR.UTF-8",
        "th_TH.UTF-8", "ar_EG.UTF-8", "he_IL.UTF-8", "ru_RU.UTF-8", "el_GR.UTF-8", "hi_IN"}) {
    const toolkit::LocaleInfo info = posix::LoadLocaleInfo(locale);
    for (int month = 1; month <= 12; ++month) {
      texts.emplace_back("DateLabel", DateText({2026, month, 15, 9, 8, 7}, info));
    }
    texts.emplace_back("TimeLabel", TimeText({2026, 8, 15, 9, 8, 7}, info));
  }
  return texts;
}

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
  const std::vector<std::pair<std::string, std::string>> texts = Texts();
  EXPECT_GT(texts.size(), 150u);
  textink::ExpectEveryTextWithinItsBox(Engine(), textink::StripAt(GetParam()), texts);
}

// A hidden strip shows only its last three rows. A resting strip may leave a warp of the
// pointer unread while it is away, so its coordinates must never reach those rows.
TEST_P(TextInk, NoCoordinateReachesTheHiddenStripsSliver) {
  const textink::Strip strip = textink::StripAt(GetParam());
  const int sliverTop =
      toolkit::ToImagePixels({textink::Margin, textink::Margin + strip.height - 3, strip.width, 3},
                             strip.screen.scalePer120)
          .y;
  toolkit::FontFit fit;
  for (const auto& [control, caption] : {std::pair{"XPos", "-9999"}, std::pair{"XPos", "8888"},
                                         std::pair{"YPos", "-32768"}, std::pair{"YPos", "0"}}) {
    const textink::InkRows ink =
        textink::InkRowsOf(Engine(), strip, strip.PlaceOf(control), caption, fit);
    ASSERT_TRUE(ink.inked) << control;
    EXPECT_LE(ink.bottom, sliverTop)
        << control << ": \"" << caption << "\" reaches row " << ink.bottom - 1
        << " of the margined image, the sliver from " << sliverTop;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fits, TextInk,
    testing::Values(Fit{640, 480, 96, 120}, Fit{800, 600, 96, 120}, Fit{1024, 768, 96, 120},
                    Fit{1024, 768, 72, 120}, Fit{1280, 1024, 96, 120}, Fit{1366, 768, 96, 120},
                    Fit{1920, 1080, 96, 120}, Fit{1920, 1080, 144, 120}, Fit{2560, 1440, 120, 120},
                    Fit{3840, 2160, 192, 120}, Fit{7680, 4320, 288, 120}, Fit{640, 480, 288, 120},
                    // Scaled outputs: the image has finer pixels than the window, and the
                    // twips follow the scale.
                    Fit{1024, 768, 120, 150}, Fit{1024, 768, 192, 240}, Fit{1536, 864, 120, 150}),
    textink::FitName);

}  // namespace
