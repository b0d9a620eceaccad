// The Xft.dpi setting and the text rendering read from the text of the resource database.
#include "platform/x11/DpiResource.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

// One resource text and the dpi expected from it; nullopt covers a missing entry as well as a
// value that is zero, negative or no number.
struct DpiCase {
  const char* resources;
  std::optional<double> dpi;
};

// The number may be followed by other text but must come first: "144 dots" gives 144, "ninety-six"
// gives nothing. A lone "." has no digit, so it is no number, while ".5" is.
TEST(DpiResourceTest, ReadsThePositiveNumberOfXftDpi) {
  const DpiCase cases[] = {
      {"Xft.dpi:\t96\n", 96.0},
      {"Xft.antialias: 1\nXft.dpi: 120\nXft.hinting: 1\n", 120.0},
      {"Xft.dpi: 141.5\n", 141.5},
      {"Xft.dpi: .5\n", 0.5},
      {"Xft.dpi: 144 dots\n", 144.0},  // the number at the start, as Xft reads it
      {"Xft.dpi: 0\n", std::nullopt},
      {"Xft.dpi: -96\n", std::nullopt},
      {"Xft.dpi: ninety-six\n", std::nullopt},
      {"Xft.dpi: .\n", std::nullopt},
      {"Xft.dpi:\n", std::nullopt},
      {"Xcursor.size: 24\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [resources, dpi] : cases) {
    EXPECT_EQ(x11::XftDpi(resources), dpi) << resources;
  }
}

TEST(DpiResourceTest, ReadsDecimalPointsUnderACommaLocale) {
  // Copied into a string, because the text setlocale returns may be overwritten by its next call.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // A failed setlocale leaves the locale as it was, so stopping the test here leaves nothing to
  // restore.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "scripts/setup test makes it";
  EXPECT_EQ(x11::XftDpi("Xft.dpi: 96.5\n"), 96.5);
  // The comma ends the number even where the locale writes decimals with it, so 96 is read and
  // ",5" is left over.
  EXPECT_EQ(x11::XftDpi("Xft.dpi: 96,5\n"), 96.0);
  // The locale belongs to the whole process, so later tests would inherit the German one. The
  // checks above are EXPECTs, which go on after a failure and still reach this line.
  std::setlocale(LC_NUMERIC, before.c_str());
}

// Hinting switched off wins over any hintstyle, giving None; switched on, it adds nothing by
// itself and the style decides. Words that are not recognised leave their field unset.
TEST(DpiResourceTest, ReadsOnlyTheRenderingTheResourcesSet) {
  using Subpixel = pango::TextRendering::Subpixel;
  using Hinting = pango::TextRendering::Hinting;
  using pango::TextRendering;
  // What no resource sets stays unset, for fontconfig to decide.
  const TextRendering unset;
  const struct {
    const char* resources;
    // In order: antialiasing, subpixels, hinting. An empty brace is a field left unset, which
    // differs from false or None.
    TextRendering rendering;
  } cases[] = {
      {"", unset},
      {"Xft.dpi: 96\n", unset},
      {"Xft.antialias:\t1\nXft.hinting:\t1\nXft.hintstyle:\thintslight\nXft.rgba:\trgb\n",
       {true, Subpixel::Rgb, Hinting::Slight}},
      {"Xft.antialias: 0\n", {false, {}, {}}},
      {"Xft.antialias: false\n", {false, {}, {}}},
      {"Xft.antialias: off\n", {false, {}, {}}},
      {"Xft.antialias: on\n", {true, {}, {}}},
      {"Xft.antialias: maybe\n", unset},
      {"Xft.rgba: bgr\n", {{}, Subpixel::Bgr, {}}},
      {"Xft.rgba: vrgb\n", {{}, Subpixel::Vrgb, {}}},
      {"Xft.rgba: vbgr\n", {{}, Subpixel::Vbgr, {}}},
      {"Xft.rgba: none\n", {{}, Subpixel::None, {}}},
      {"Xft.rgba: unknown\n", unset},
      {"Xft.rgba: 2\n", {{}, Subpixel::Bgr, {}}},
      {"Xft.rgba: purple\n", unset},
      {"Xft.hintstyle: hintfull\n", {{}, {}, Hinting::Full}},
      {"Xft.hintstyle: hintmedium\n", {{}, {}, Hinting::Medium}},
      {"Xft.hintstyle: hintnone\n", {{}, {}, Hinting::None}},
      {"Xft.hintstyle: 3\n", {{}, {}, Hinting::Full}},
      {"Xft.hinting: 0\nXft.hintstyle: hintfull\n", {{}, {}, Hinting::None}},
      {"Xft.hinting: 0\n", {{}, {}, Hinting::None}},
      {"Xft.hinting: true\nXft.hintstyle: hintmedium\n", {{}, {}, Hinting::Medium}},
      {"Xft.hinting: true\n", unset},
      {"Xcursor.size: 24\nantialias: 0\n", unset},
  };
  for (const auto& [resources, rendering] : cases) {
    EXPECT_EQ(x11::XftRendering(resources), rendering) << resources;
  }
}

}  // namespace
