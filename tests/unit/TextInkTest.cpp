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

#include "StripFixture.h"
#include "form/AppConstants.h"
#include "platform/posix/PangoText.h"
#include "platform/posix/UserLocale.h"
#include "strip/Readouts.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormPainter.h"

namespace {

using toolkit::ControlBox;
using toolkit::PixelRect;
using toolkit::Rgb;

constexpr Rgb Back{255, 224, 192};
constexpr Rgb Ink{0, 0, 0};
// Room around the form for ink that would fall outside it.
constexpr int Margin = 64;

class EngineText final : public toolkit::TextDriver {
 public:
  toolkit::TextMetrics MeasureText(std::string_view text, double pixelSize) override {
    return engine_.Measure(text, pixelSize);
  }
  void PaintText(toolkit::FormImage& image, const PixelRect& clip, int x, int baseline,
                 std::string_view text, double pixelSize, Rgb colour) override {
    engine_.Paint(image, clip, x, baseline, text, pixelSize, colour);
  }

 private:
  posix::PangoText engine_;
};

EngineText& Engine() {
  static EngineText engine;
  return engine;
}

struct Fit {
  int width, height;
  double dotsPerInch;
  std::int32_t scalePer120;
};

void PrintTo(const Fit& fit, std::ostream* out) {
  *out << fit.width << "x" << fit.height << " at " << fit.dotsPerInch << " dpi, scale "
       << fit.scalePer120 << "/120";
}

// One of the strip's controls at a fit, as the program's start-up lays it out.
struct Place {
  ControlBox box;  // window pixels, shifted by the margin
  float points;
  toolkit::Alignment alignment;
  toolkit::VerticalPlace vertical;
};

struct Strip {
  toolkit::ScreenMetrics screen;
  int width, height;  // the form's window pixels
  std::vector<std::pair<std::string, Place>> places;
};

Strip StripAt(const Fit& fit) {
  const float twips = static_cast<float>(1440 / fit.dotsPerInch);
  StripFixture fixture({.widthPixels = fit.width,
                        .heightPixels = fit.height,
                        .twipsPerPixelX = twips,
                        .twipsPerPixelY = twips,
                        .scalePer120 = fit.scalePer120});
  fixture.Start();
  toolkit::DrawnForm& form = fixture.Window();
  Strip strip{{fit.width, fit.height, fit.dotsPerInch, fit.dotsPerInch, fit.scalePer120},
              form.WidthPx(),
              form.HeightPx(),
              {}};
  const auto place = [&](const char* name, toolkit::Alignment alignment,
                         toolkit::VerticalPlace vertical) {
    const toolkit::DrawnControl& control = form.ControlNamed(name);
    ControlBox box = control.Box();
    box.left += Margin;
    box.top += Margin;
    strip.places.emplace_back(
        name, Place{box, static_cast<float>(control.GetProperty("FontSize")), alignment, vertical});
  };
  using toolkit::Alignment;
  using toolkit::VerticalPlace;
  place("VersionLabel", Alignment::Left, VerticalPlace::Top);
  place("DateLabel", Alignment::Right, VerticalPlace::Top);
  place("TimeLabel", Alignment::Right, VerticalPlace::Top);
  place("Label1", Alignment::Right, VerticalPlace::Top);
  place("XPos", Alignment::Left, VerticalPlace::Top);
  place("YPos", Alignment::Left, VerticalPlace::Top);
  if (!HideExitButton) {
    // The caption is centred in the face as painted, in whole pixels.
    const PixelRect face = form.ControlNamed("ExitButton").Area();
    strip.places.emplace_back(
        "ExitButton",
        Place{toolkit::BoxOf({face.x + Margin, face.y + Margin, face.width, face.height}),
              static_cast<float>(form.ControlNamed("ExitButton").GetProperty("FontSize")),
              Alignment::Center, VerticalPlace::Centre});
  }
  return strip;
}

const Place& PlaceOf(const Strip& strip, const std::string& name) {
  for (const auto& [control, place] : strip.places) {
    if (control == name) return place;
  }
  throw std::logic_error("no control " + name);
}

// The rows of `text`'s ink outside its box, drawn where the painter puts it with nothing clipped.
struct Overflow {
  int above = 0;  // rows of ink above the box's top
  int below = 0;  // rows of ink at or below its bottom
  bool inked = false;
};

Overflow OverflowOf(const Strip& strip, const Place& place, const std::string& text,
                    toolkit::FontFit& fit) {
  const PixelRect bounds = toolkit::ToImagePixels(
      {0, 0, strip.width + 2 * Margin, strip.height + 2 * Margin}, strip.screen.scalePer120);
  toolkit::FormImage image(bounds.width, bounds.height, Back);
  toolkit::FormPainter painter(image, Engine(), strip.screen, fit);
  painter.Text(text, place.box, place.alignment, place.vertical, place.points, Ink);
  const PixelRect box = toolkit::BoxToImagePixels(place.box, strip.screen.scalePer120);
  Overflow overflow;
  int top = bounds.height, bottom = 0;
  for (int y = 0; y < bounds.height; ++y) {
    const std::uint32_t* row = image.Row(y);
    const std::uint32_t back = toolkit::FormImage::PixelOf(Back);
    if (std::any_of(row, row + bounds.width, [back](std::uint32_t p) { return p != back; })) {
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (bottom == 0) return overflow;
  overflow.inked = true;
  overflow.above = std::max(0, box.y - top);
  overflow.below = std::max(0, bottom - (box.y + box.height));
  return overflow;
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
  const Strip strip = StripAt(GetParam());
  toolkit::FontFit fit;
  int checked = 0;
  for (const auto& [control, text] : Texts()) {
    const Overflow overflow = OverflowOf(strip, PlaceOf(strip, control), text, fit);
    EXPECT_TRUE(overflow.inked) << control << " shows nothing of \"" << text << "\"";
    EXPECT_EQ(overflow.above, 0) << control << ": \"" << text << "\" reaches above its box by "
                                 << overflow.above;
    EXPECT_EQ(overflow.below, 0) << control << ": \"" << text << "\" reaches below its box by "
                                 << overflow.below;
    ++checked;
  }
  EXPECT_GT(checked, 150);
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
    [](const testing::TestParamInfo<Fit>& param) {
      return std::to_string(param.param.width) + "x" + std::to_string(param.param.height) + "At" +
             std::to_string(static_cast<int>(param.param.dotsPerInch)) + "DpiScale" +
             std::to_string(param.param.scalePer120);
    });

}  // namespace
