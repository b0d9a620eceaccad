#pragma once

// What the text tests of every platform share: the strip's text controls at a fit, as the
// program's start-up lays them out and its form fits their text over a platform's engine, and
// the ink of a text drawn there without a clip.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/AppConstants.h"
#include "toolkit/kit/CLocale.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormPainter.h"
#include "unit/HeadlessStripFixture.h"

namespace textink {

inline constexpr toolkit::Rgb Back{255, 224, 192};
inline constexpr toolkit::Rgb Ink{0, 0, 0};
// Room around the form for ink that would fall outside it.
inline constexpr int Margin = 64;

struct Fit {
  int width, height;
  double dotsPerInch;
  std::int32_t scalePer120 = 120;  // image pixels per window pixel, as on a scaled output
};

inline void PrintTo(const Fit& fit, std::ostream* out) {
  *out << fit.width << "x" << fit.height << " at " << fit.dotsPerInch << " dpi, scale "
       << fit.scalePer120 << "/120";
}

// Test names: 1024x768At96DpiScale120.
inline std::string FitName(const testing::TestParamInfo<Fit>& param) {
  return std::to_string(param.param.width) + "x" + std::to_string(param.param.height) + "At" +
         std::to_string(static_cast<int>(param.param.dotsPerInch)) + "DpiScale" +
         std::to_string(param.param.scalePer120);
}

// A screen where the ink fits at the size the layout asks, and how many rows the time's digits
// (0.71 to 0.73 of the em in every interface font here) stand there.
struct AskedCase {
  Fit fit;
  int digitRows;
};

inline void PrintTo(const AskedCase& c, std::ostream* out) {
  PrintTo(c.fit, out);
}

inline const AskedCase AskedCases[] = {
    {{1024, 768, 96}, 7}, {{1366, 768, 96}, 9}, {{1920, 1080, 96}, 13}};

// Test names: 1024px.
inline std::string AskedCaseName(const testing::TestParamInfo<AskedCase>& param) {
  return std::to_string(param.param.fit.width) + "px";
}

// One of the strip's text controls at a fit, as its form fitted it, shifted by the margin: the
// box its text must lie in, where its text stands, and every text it may show.
struct Place {
  toolkit::PixelRect box;  // image pixels
  toolkit::TextPlace text;
  double askedPixels;
  std::vector<std::string> texts;
};

struct Strip {
  toolkit::ScreenMetrics screen;
  int width, height;  // the form's window pixels
  std::vector<std::pair<std::string, Place>> places;

  const Place& PlaceOf(const std::string& name) const {
    for (const auto& [control, place] : places) {
      if (control == name) return place;
    }
    throw std::logic_error("no control " + name);
  }
};

// The strip started at `fit` in `locale`, its text measured and drawn by `text`.
inline Strip StripAt(const Fit& fit, toolkit::TextDriver& text,
                     const toolkit::LocaleInfo& locale = toolkit::CLocaleInfo()) {
  const auto twips = static_cast<float>(1440 / fit.dotsPerInch);
  HeadlessStripFixture fixture({.widthPixels = fit.width,
                                .heightPixels = fit.height,
                                .twipsPerPixelX = twips,
                                .twipsPerPixelY = twips,
                                .scalePer120 = fit.scalePer120});
  fixture.toolkit.Driver().DrawTextWith(text);
  fixture.toolkit.SetLocale(locale);
  fixture.Start();
  toolkit::DrawnForm& form = fixture.Window();
  const toolkit::ScreenMetrics screen{fit.width, fit.height, fit.dotsPerInch, fit.dotsPerInch,
                                      fit.scalePer120};
  Strip strip{screen, form.WidthPx(), form.HeightPx(), {}};
  for (const auto& control : form.ControlList().All()) {
    const std::optional<toolkit::TextRoom> room = control->Room(screen);
    if (!room || (HideExitButton && control->Name() == "ExitButton")) continue;
    Place place{room->box, control->PlacedText(), room->askedPixels, room->texts};
    place.box.x += Margin;
    place.box.y += Margin;
    place.text.anchor += Margin;
    place.text.baseline += Margin;
    strip.places.emplace_back(control->Name(), std::move(place));
  }
  return strip;
}

// The pixels of the margined image a text's ink covers, drawn where the painter puts it with
// nothing clipped; empty when it inks nothing.
inline toolkit::PixelRect InkOf(toolkit::TextDriver& text, const Strip& strip, const Place& place,
                                const std::string& caption) {
  const toolkit::PixelRect bounds =
      toolkit::ToImagePixels({0, 0, strip.width, strip.height}, strip.screen.scalePer120);
  toolkit::FormImage image(bounds.width + 2 * Margin, bounds.height + 2 * Margin, Back);
  toolkit::FormPainter painter(image, text, strip.screen.scalePer120);
  painter.Text(caption, place.text, 0, Ink);
  const std::uint32_t back = toolkit::FormImage::PixelOf(Back);
  toolkit::PixelRect ink;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      if (row[x] == back) continue;
      // The rest of the row's ink adds nothing across once its ends are in.
      int last = image.Width() - 1;
      while (row[last] == back) --last;
      ink = Unite(ink, {x, y, last - x + 1, 1});
      break;
    }
  }
  return ink;
}

// Each text with every digit made each digit in turn: what a readout may come to show. An empty
// text (a readout's laid-out caption) shows nothing.
inline std::vector<std::string> WithEveryDigit(const std::vector<std::string>& texts) {
  std::vector<std::string> all;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    const bool digits =
        std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
      all.push_back(text);
      continue;
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
      std::string variant = text;
      std::replace_if(
          variant.begin(), variant.end(), [](char c) { return c >= '0' && c <= '9'; }, digit);
      all.push_back(variant);
    }
  }
  return all;
}

// Checks that every text each control may show, with every digit, lies within its box, and
// that each control shows something.
inline void ExpectEveryTextWithinItsBox(toolkit::TextDriver& text, const Strip& strip) {
  for (const auto& [control, place] : strip.places) {
    for (const std::string& caption : WithEveryDigit(place.texts)) {
      const toolkit::PixelRect ink = InkOf(text, strip, place, caption);
      EXPECT_FALSE(ink.Empty()) << control << " shows nothing of \"" << caption << "\"";
      if (ink.Empty()) continue;
      const toolkit::PixelRect& box = place.box;
      EXPECT_EQ(Intersect(ink, box), ink)
          << control << ": \"" << caption << "\" inks " << ink.x << "," << ink.y << " " << ink.width
          << "x" << ink.height << " outside its box " << box.x << "," << box.y << " " << box.width
          << "x" << box.height;
    }
  }
}

}  // namespace textink
