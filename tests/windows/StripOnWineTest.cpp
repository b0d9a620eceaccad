#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "StripOnWine.h"

namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;
using winetest::Area;
using winetest::BackColour;
using winetest::DateLabel;
using winetest::ExitButton;
using winetest::ExitX;
using winetest::ExitY;
using winetest::ExpectPlaced;
using winetest::HiddenTop;
using winetest::Placement;
using winetest::ScreenImage;
using winetest::Shown;
using winetest::StripOnWine;
using winetest::TextAt;
using winetest::TimeLabel;
using winetest::VersionLabel;
using winetest::XGeometry;
using winetest::XPosLabel;
using winetest::YPosLabel;

constexpr std::uint32_t ExitFace = 0xFFC080;  // red 255, green 192, blue 128

// System colour indices.
constexpr int ButtonShadow = 16;
constexpr int Highlight3D = 20;
constexpr int DarkShadow3D = 21;
constexpr int Light3D = 22;

TEST_F(StripOnWine, StandsAtTheTopCentreAThirdOfTheScreenWide) {
  Start(500, 10);
  EXPECT_EQ(Geometry(), Shown);
  EXPECT_FALSE(session_->StripExit(0ms));
}

TEST_F(StripOnWine, SlidesUpWhenThePointerLeavesAndBackWhenItTouchesTheSliver) {
  Start(500, 10);
  screen_->MovePointer(10, 600);
  // Leaving the fully shown strip first waits 300 ms.
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(Geometry().y, Shown.y);
  const std::optional<Milliseconds> hidden = TopReaches(HiddenTop, 5s);
  ASSERT_TRUE(hidden) << "top stayed at " << Geometry().y;
  // 300 ms of waiting and a 750 ms slide over the whole height, 44 of its 47 rows.
  EXPECT_GE(hidden->count() + 150, 900);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Geometry(), (XGeometry{Shown.x, HiddenTop, Shown.width, Shown.height, true}));

  screen_->MovePointer(500, 0);
  const std::optional<Milliseconds> shown = TopReaches(Shown.y, 5s);
  ASSERT_TRUE(shown) << "top stayed at " << Geometry().y;
  EXPECT_GE(shown->count(), 550);
  EXPECT_EQ(Geometry(), Shown);
  RecordProperty("hide_ms", static_cast<int>(hidden->count() + 150));
  RecordProperty("show_ms", static_cast<int>(shown->count()));
}

// A fixed clock that writes a month with a descender ("J" of "Jan" reaches below the baseline
// in most faces), late enough in the day for the test to end before midnight.
constexpr const char* JanuaryClock = "2027-01-04 09:08:07";
// Seconds from the strip's start to the probe's last look: a Wine start takes 20 to 30 s, and
// much longer on a loaded machine, but the strip's clock starts when the strip does.
constexpr int SecondsShown = 90;

// Of `times`, the one the strip shows, checked where it stands; it must show one.
void ExpectOneTimePlaced(const std::vector<std::optional<Area>>& found,
                         const std::vector<TextAt>& times) {
  int shown = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!found[i]) continue;
    ++shown;
    ExpectPlaced(found[i], times[i], Placement::Right);
  }
  EXPECT_EQ(shown, 1) << "not one time from " << times.front().text << " to " << times.back().text;
}

std::vector<TextAt> TimeLabelTexts(const std::string& clock) {
  std::vector<TextAt> times;
  for (const std::string& time : winetest::TimesFrom(clock, SecondsShown)) {
    times.push_back({TimeLabel, time});
  }
  return times;
}

TEST_F(StripOnWine, ShowsItsVersionThePointerAndTheDateAndTime) {
  StartAt(JanuaryClock, 500, 10);
  struct Readout {
    TextAt text;
    Placement placement;
  };
  const std::vector<Readout> fixed{
      {{VersionLabel, "Ver. 2.6.4"}, Placement::Left},
      {{XPosLabel, "500"}, Placement::Left},
      {{YPosLabel, "10"}, Placement::Left},
      {{DateLabel, "04 Jan 2027"}, Placement::Right},
      // What it must not show: the probe tells texts apart.
      {{XPosLabel, "501"}, Placement::Nowhere},
      {{YPosLabel, "500"}, Placement::Nowhere},
      {{DateLabel, "04 Feb 2027"}, Placement::Nowhere},
  };
  std::vector<TextAt> request;
  for (const Readout& r : fixed) request.push_back(r.text);
  const std::vector<TextAt> times = TimeLabelTexts(JanuaryClock);
  request.insert(request.end(), times.begin(), times.end());
  const std::vector<std::optional<Area>> found = Shows(request);
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    ExpectPlaced(found[i], fixed[i].text, fixed[i].placement);
  }
  ExpectOneTimePlaced({found.begin() + static_cast<std::ptrdiff_t>(fixed.size()), found.end()},
                      times);
}

// Every pixel of bevel ring `ring` of the strip: light on the top and left sides, dark on the
// right and bottom ones; of the corners only the top-left is light.
void ExpectRing(const ScreenImage& image, int ring, std::uint32_t light, std::uint32_t dark) {
  const int left = ring, top = ring;
  const int right = image.width - 1 - ring, bottom = image.height - 1 - ring;
  int wrong = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (x != left && x != right && y != top && y != bottom) continue;
      const bool lit = (y == top && x < right) || (x == left && y < bottom);
      const std::uint32_t expected = lit ? light : dark;
      if (image.At(x, y) != expected && wrong++ < 5) {
        ADD_FAILURE() << "ring " << ring << " pixel (" << x << ", " << y << ") is " << std::hex
                      << image.At(x, y) << ", not " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The button's two-ring 3D edge, at the middle of each side, ring 0 outermost.
void ExpectButtonEdge(const ScreenImage& image, const Area& b, const std::uint32_t (&topLeft)[2],
                      const std::uint32_t (&bottomRight)[2]) {
  const int midX = (b.left + b.right) / 2;
  const int midY = (b.top + b.bottom) / 2;
  for (int ring = 0; ring < 2; ++ring) {
    SCOPED_TRACE("button edge ring " + std::to_string(ring));
    EXPECT_EQ(image.At(midX, b.top + ring), topLeft[ring]);
    EXPECT_EQ(image.At(b.left + ring, midY), topLeft[ring]);
    EXPECT_EQ(image.At(b.right - 1 - ring, midY), bottomRight[ring]);
    EXPECT_EQ(image.At(midX, b.bottom - 1 - ring), bottomRight[ring]);
  }
}

TEST_F(StripOnWine, DrawsItsBevelAndExitButtonInTheSystemColours) {
  Start(500, 10);
  std::map<int, std::uint32_t> colour = SystemColours();
  ASSERT_EQ(colour.size(), 6u);
  const ScreenImage image = StripPixels();

  ExpectRing(image, 0, colour[Light3D], colour[DarkShadow3D]);
  ExpectRing(image, 1, colour[Highlight3D], colour[ButtonShadow]);
  EXPECT_EQ(image.At(2, 2), BackColour);
  EXPECT_EQ(image.At(Shown.width - 3, Shown.height - 3), BackColour);

  ExpectButtonEdge(image, ExitButton, {colour[Light3D], colour[Highlight3D]},
                   {colour[DarkShadow3D], colour[ButtonShadow]});
  EXPECT_EQ(image.At(ExitButton.left + 3, ExitButton.top + 3), ExitFace);
}

TEST_F(StripOnWine, ExitEndsTheProgramWithStatusZeroOnlyWhenReleasedOnTheButton) {
  Start(ExitX, ExitY);
  std::map<int, std::uint32_t> colour = SystemColours();
  const std::uint32_t sunkenTopLeft[2] = {colour[ButtonShadow], colour[DarkShadow3D]};
  const std::uint32_t sunkenBottomRight[2] = {colour[Highlight3D], colour[Light3D]};

  screen_->PressButton();
  std::this_thread::sleep_for(300ms);
  {
    SCOPED_TRACE("held down on the button: sunken");
    ExpectButtonEdge(StripPixels(), ExitButton, sunkenTopLeft, sunkenBottomRight);
  }
  // Dragged off the button and let go there: no click.
  screen_->MovePointer(Shown.x + 200, Shown.y + 20);
  std::this_thread::sleep_for(300ms);
  screen_->ReleaseButton();
  EXPECT_FALSE(session_->StripExit(1s));

  screen_->MovePointer(ExitX, ExitY);
  std::this_thread::sleep_for(100ms);
  screen_->PressButton();
  screen_->ReleaseButton();
  EXPECT_EQ(session_->StripExit(10s), 0);
}

// The user's locale comes from the environment, as Wine takes it. The clock is set to a day of
// the month whose German abbreviation differs from the English one.
struct LocaleCase {
  const char* name;
  const char* clock;
  const char* date;
  const char* englishDate;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << c.name;
}

class StripOnWineInGerman : public StripOnWine, public testing::WithParamInterface<LocaleCase> {};

TEST_P(StripOnWineInGerman, WritesTheMonthInTheUsersLanguage) {
  const LocaleCase c = GetParam();
  StartAt(c.clock, 500, 10, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
  const std::vector<std::optional<Area>> found =
      Shows({{DateLabel, c.date}, {DateLabel, c.englishDate}});
  ExpectPlaced(found[0], {DateLabel, c.date}, Placement::Right);
  ExpectPlaced(found[1], {DateLabel, c.englishDate}, Placement::Nowhere);
}

INSTANTIATE_TEST_SUITE_P(
    Months, StripOnWineInGerman,
    testing::Values(LocaleCase{"March", "2024-03-03 15:07:09", "03 Mär 2024", "03 Mar 2024"},
                    LocaleCase{"December", "2024-12-03 15:07:09", "03 Dez 2024", "03 Dec 2024"}),
    [](const testing::TestParamInfo<LocaleCase>& param) { return std::string(param.param.name); });

// One start for each way a script has gone wrong under Wine: glyphs below the baseline cut at
// the label's bottom (English), glyphs above the line cut at its top (Japanese), a face with no
// Latin letters drawing boxes (Thai), letters that join and run right to left (Arabic). Each
// shows its whole date and time where a label shows them, and the version and the Exit caption,
// with no character drawn as a missing glyph.
struct ScriptCase {
  const char* name;
  const char* locale;
  const char* clock;
  const char* date;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.name;
}

class StripOnWineInTheUsersScript : public StripOnWine,
                                    public testing::WithParamInterface<ScriptCase> {};

TEST_P(StripOnWineInTheUsersScript, ShowsEveryTextWholeWhereItsLabelIs) {
  const ScriptCase c = GetParam();
  StartAt(c.clock, 500, 10, {std::string("LC_ALL=") + c.locale, std::string("LANG=") + c.locale});
  const TextAt version{VersionLabel, "Ver. 2.6.4"};
  const TextAt date{DateLabel, c.date};
  std::vector<TextAt> request{version, date};
  const std::vector<TextAt> times = TimeLabelTexts(c.clock);
  request.insert(request.end(), times.begin(), times.end());
  const std::vector<std::optional<Area>> found = Shows(request);
  ExpectPlaced(found[0], version, Placement::Left);
  if (found[0]) {
    // The version is the one text its label shows: its ink stands centred, an odd row below.
    const int spare = (VersionLabel.bottom - VersionLabel.top) - (found[0]->bottom - found[0]->top);
    EXPECT_EQ(found[0]->top - VersionLabel.top, spare / 2);
  }
  ExpectPlaced(found[1], date, Placement::Right);
  ExpectOneTimePlaced({found.begin() + 2, found.end()}, times);
  EXPECT_TRUE(Shows({{ExitButton, "Exit"}}, ExitFace)[0]) << "no Exit caption on the button";

  const std::vector<std::string> texts{version.text, date.text, times.front().text, "Exit"};
  const std::vector<std::string> boxes = Boxes(texts);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(boxes[i], "") << "\"" << texts[i] << "\" draws missing glyphs";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, StripOnWineInTheUsersScript,
    testing::Values(
        ScriptCase{"EnglishAugust", "en_US.UTF-8", "2026-08-15 09:08:07", "15 Aug 2026"},
        ScriptCase{"Japanese", "ja_JP.UTF-8", "2027-01-04 09:08:07", "04 1\u6708 2027"},
        ScriptCase{"Thai", "th_TH.UTF-8", "2026-01-15 09:08:07", "15 \u0e21.\u0e04. 2026"},
        ScriptCase{"Arabic", "ar_EG.UTF-8", "2026-01-15 09:08:07",
                   "15 \u064a\u0646\u0627\u064a\u0631 2026"}),
    [](const testing::TestParamInfo<ScriptCase>& param) { return std::string(param.param.name); });

}  // namespace
