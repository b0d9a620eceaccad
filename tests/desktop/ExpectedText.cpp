// The program's own parts first: Xlib's macros (None, Bool) would rename some of their words.
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormPainter.h"
#include "unit/platform/CairoOracle.h"

#include "ExpectedText.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

constexpr toolkit::Rgb Back{255, 224, 192};
constexpr toolkit::Rgb Ink{0, 0, 0};

}  // namespace

ExpectedText DrawnAsExpected(const StripLayout& layout, int screenWidth, int screenHeight,
                             const std::string& label, const std::string& text) {
  // Drawn by plain Pango and cairo, not by the engine under test, in the rendering fontconfig
  // gives, as the program on a server without Xft resources.
  static oracle::CairoText engine;
  // Room around the box for ink that would fall outside it.
  constexpr int Margin = 32;
  const Box& box = layout.Control(label);
  const toolkit::PixelRect place{box.x + Margin, box.y + Margin, box.width, box.height};
  toolkit::FormImage image(place.x + place.width + Margin, place.y + place.height + Margin, Back);
  toolkit::FontFit fit;
  toolkit::FormPainter painter(image, engine, {screenWidth, screenHeight, 96, 96, 120}, fit);
  painter.Text(text, toolkit::BoxOf(place), toolkit::Alignment::Right, toolkit::VerticalPlace::Top,
               layout.Points(label), Ink);
  ExpectedText expected;
  const std::uint32_t back = toolkit::FormImage::PixelOf(Back);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (place.Contains(x, y)) {
        expected.inBox.push_back(image.Row(y)[x]);
      } else if (image.Row(y)[x] != back) {
        expected.whole = false;
      }
    }
  }
  return expected;
}

bool ShowsATimeFrom(const StripLayout& layout, const std::vector<std::uint32_t>& shown,
                    const std::string& first) {
  for (int second = 0; second < 10; ++second) {
    std::string text = first;
    text.back() = static_cast<char>(text.back() + second);
    const ExpectedText time = DrawnAsExpected(layout, 1024, 768, "TimeLabel", text);
    EXPECT_TRUE(time.whole) << text << " reaches outside the time's box";
    if (shown == time.inBox) return true;
  }
  return false;
}

}  // namespace desktop
