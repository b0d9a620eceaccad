// The program's own parts first: Xlib's macros (None, Bool) would rename some of their words.
#include "platform/pango/PangoText.h"
#include "platform/posix/UserLocale.h"
#include "toolkit/kit/FormPainter.h"
#include "unit/platform/CairoOracle.h"
#include "unit/platform/TextInkHarness.h"

#include "ExpectedText.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using textink::Back;
using textink::Ink;

}  // namespace

ExpectedText DrawnAsExpected(const std::string& locale, const StripLayout& layout,
                             const std::string& label, const std::string& text) {
  // Placed by the program's own start-up and font fit over the Linux engine in that locale,
  // drawn there by plain Pango and cairo, not by the engine under test, in the rendering
  // fontconfig gives, as the program on a server without Xft resources.
  static pango::PangoText engine;
  static oracle::CairoText drawing;
  const textink::Strip strip = textink::StripAt({layout.ScreenWidth(), layout.ScreenHeight(), 96},
                                                engine, posix::LoadLocaleInfo(locale));
  const textink::Place& place = strip.PlaceOf(label);
  EXPECT_EQ(place.box.width, layout.Control(label).width) << label;
  EXPECT_EQ(place.box.height, layout.Control(label).height) << label;
  toolkit::FormImage image(
      toolkit::ToImagePixels({0, 0, strip.width, strip.height}, 120).width + 2 * textink::Margin,
      strip.height + 2 * textink::Margin, Back);
  toolkit::FormPainter painter(image, drawing, 120);
  painter.Text(text, place.text, 0, Ink);
  ExpectedText expected;
  const std::uint32_t back = toolkit::FormImage::PixelOf(Back);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (place.box.Contains(x, y)) {
        expected.inBox.push_back(image.Row(y)[x]);
      } else if (image.Row(y)[x] != back) {
        expected.whole = false;
      }
    }
  }
  return expected;
}

bool ShowsATimeFrom(const std::string& locale, const StripLayout& layout,
                    const std::vector<std::uint32_t>& shown, const std::string& first) {
  for (int second = 0; second < 10; ++second) {
    std::string text = first;
    text.back() = static_cast<char>(text.back() + second);
    const ExpectedText time = DrawnAsExpected(locale, layout, "TimeLabel", text);
    EXPECT_TRUE(time.whole) << text << " reaches outside the time's box";
    if (shown == time.inBox) return true;
  }
  return false;
}

}  // namespace desktop
