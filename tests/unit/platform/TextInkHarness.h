#pragma once

// What the text tests of every platform share: the strip's text boxes at a fit, as the program's
// start-up lays them out, and how far a text drawn there without a clip reaches outside its box.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HeadlessStripFixture.h"
#include "form/AppConstants.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormPainter.h"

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

// One of the strip's controls at a fit.
struct Place {
  toolkit::ControlBox box;  // window pixels, shifted by the margin
  float points;
  toolkit::Alignment alignment;
  toolkit::VerticalPlace vertical;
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

inline Strip StripAt(const Fit& fit) {
  const auto twips = static_cast<float>(1440 / fit.dotsPerInch);
  HeadlessStripFixture fixture({.widthPixels = fit.width,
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
  using toolkit::Alignment;
  using toolkit::VerticalPlace;
  for (const auto& [name, alignment] :
       {std::pair{"VersionLabel", Alignment::Left}, std::pair{"DateLabel", Alignment::Right},
        std::pair{"TimeLabel", Alignment::Right}, std::pair{"Label1", Alignment::Right},
        std::pair{"XPos", Alignment::Left}, std::pair{"YPos", Alignment::Left}}) {
    const toolkit::DrawnControl& control = form.ControlNamed(name);
    toolkit::ControlBox box = control.Box();
    box.left += Margin;
    box.top += Margin;
    strip.places.emplace_back(name, Place{box, static_cast<float>(control.GetProperty("FontSize")),
                                          alignment, VerticalPlace::Top});
  }
  if (!HideExitButton) {
    // The caption is centred in the face as painted, in whole pixels.
    const toolkit::DrawnControl& button = form.ControlNamed("ExitButton");
    const toolkit::PixelRect face = button.Area();
    strip.places.emplace_back(
        "ExitButton",
        Place{toolkit::BoxOf({face.x + Margin, face.y + Margin, face.width, face.height}),
              static_cast<float>(button.GetProperty("FontSize")), Alignment::Center,
              VerticalPlace::Centre});
  }
  return strip;
}

// The rows of the margined image a text's ink covers, drawn where the painter puts it with
// nothing clipped: the first inked row and the first row past the last.
struct InkRows {
  int top = 0;
  int bottom = 0;
  bool inked = false;
};

inline InkRows InkRowsOf(toolkit::TextDriver& text, const Strip& strip, const Place& place,
                         const std::string& caption, toolkit::FontFit& fit) {
  const toolkit::PixelRect bounds = toolkit::ToImagePixels(
      {0, 0, strip.width + 2 * Margin, strip.height + 2 * Margin}, strip.screen.scalePer120);
  toolkit::FormImage image(bounds.width, bounds.height, Back);
  toolkit::FormPainter painter(image, text, strip.screen, fit);
  painter.Text(caption, place.box, place.alignment, place.vertical, place.points, Ink);
  const std::uint32_t back = toolkit::FormImage::PixelOf(Back);
  InkRows rows{bounds.height, 0, false};
  for (int y = 0; y < bounds.height; ++y) {
    const std::uint32_t* row = image.Row(y);
    if (std::any_of(row, row + bounds.width, [back](std::uint32_t p) { return p != back; })) {
      rows.top = std::min(rows.top, y);
      rows.bottom = std::max(rows.bottom, y + 1);
      rows.inked = true;
    }
  }
  return rows;
}

// The rows of a text's ink outside its box.
struct Overflow {
  int above = 0;  // rows of ink above the box's top
  int below = 0;  // rows of ink at or below its bottom
  bool inked = false;
};

inline Overflow OverflowOf(toolkit::TextDriver& text, const Strip& strip, const Place& place,
                           const std::string& caption, toolkit::FontFit& fit) {
  const InkRows ink = InkRowsOf(text, strip, place, caption, fit);
  Overflow overflow;
  if (!ink.inked) return overflow;
  const toolkit::PixelRect box = toolkit::BoxToImagePixels(place.box, strip.screen.scalePer120);
  overflow.inked = true;
  overflow.above = std::max(0, box.y - ink.top);
  overflow.below = std::max(0, ink.bottom - (box.y + box.height));
  return overflow;
}

// Checks that every text in `texts` (control, caption) lies within its control's box.
inline void ExpectEveryTextWithinItsBox(
    toolkit::TextDriver& text, const Strip& strip,
    const std::vector<std::pair<std::string, std::string>>& texts) {
  toolkit::FontFit fit;
  for (const auto& [control, caption] : texts) {
    if (HideExitButton && control == "ExitButton") continue;
    const Overflow overflow = OverflowOf(text, strip, strip.PlaceOf(control), caption, fit);
    EXPECT_TRUE(overflow.inked) << control << " shows nothing of \"" << caption << "\"";
    EXPECT_EQ(overflow.above, 0) << control << ": \"" << caption << "\" reaches above its box by "
                                 << overflow.above;
    EXPECT_EQ(overflow.below, 0) << control << ": \"" << caption << "\" reaches below its box by "
                                 << overflow.below;
  }
}

}  // namespace textink
