// The Xft.dpi setting read from the text of the resource database.
#include "platform/x11/DpiResource.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

struct DpiCase {
  const char* resources;
  std::optional<double> dpi;
};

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
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "scripts/setup test makes it";
  EXPECT_EQ(x11::XftDpi("Xft.dpi: 96.5\n"), 96.5);
  EXPECT_EQ(x11::XftDpi("Xft.dpi: 96,5\n"), 96.0);
  std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
