/*
 * Sets the clock, locale or pointer, runs a tick and reads the labels back as text. The order
 * matters, since a new input reaches the captions only with the next tick. The version text is
 * checked by calling its function directly, without a strip.
 */
#include <gtest/gtest.h>

#include "HeadlessStripFixture.h"
#include "strip/Readouts.h"

namespace {

// Each test gets a fresh strip, started but not yet ticked.
class Readouts : public testing::Test {
 protected:
  void SetUp() override { strip.Start(); }
  HeadlessStripFixture strip;
};

TEST_F(Readouts, DateAndTimeOnA24HourClock) {
  // The rows cover padding of day, hour and year (999 gives "0999"), an afternoon hour and the
  // hour of midnight.
  const struct {
    toolkit::LocalDateTime when;
    const char* date;
    const char* time;
  } cases[] = {
      {{2024, 3, 3, 15, 7, 9}, "03 Mar 2024", "15:07:09"},
      {{2026, 12, 22, 9, 5, 0}, "22 Dec 2026", "09:05:00"},
      {{2026, 1, 9, 21, 30, 0}, "09 Jan 2026", "21:30:00"},
      {{999, 7, 31, 0, 0, 59}, "31 Jul 0999", "00:00:59"},
  };
  for (const auto& c : cases) {
    strip.toolkit.Clock().Set(c.when);
    strip.Tick();
    EXPECT_EQ(strip.Caption("DateLabel"), c.date);
    EXPECT_EQ(strip.Caption("TimeLabel"), c.time);
  }
}

TEST_F(Readouts, TheTwoClockReadingsMayStraddleMidnight) {
  // The tick fires at +30 ms; its second reading comes 1 ms after its first.
  strip.toolkit.Clock().Set({2026, 12, 31, 23, 59, 59}, 969);
  // The date is read at 969 + 30 = 999 ms, still in the old year, and the time 1 ms later, at
  // midnight.
  strip.toolkit.Clock().SetStepPerReading(1);
  strip.Tick();
  EXPECT_EQ(strip.Caption("DateLabel"), "31 Dec 2026");
  EXPECT_EQ(strip.Caption("TimeLabel"), "00:00:00");
  // About 30 ms into the new day both readings fall on the same side of midnight, so the date
  // catches up.
  strip.Tick();
  EXPECT_EQ(strip.Caption("DateLabel"), "01 Jan 2027");
  EXPECT_EQ(strip.Caption("TimeLabel"), "00:00:00");
}

TEST_F(Readouts, TimeSeparatorAndMonthNamesAreTheLocales) {
  strip.toolkit.SetLocale(
      {{"Jan", "Feb", "März", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"}, "."});
  strip.toolkit.Clock().Set({2024, 3, 3, 15, 7, 9});
  strip.Tick();
  // The month name appears whole, not cut to three letters, and the day-month-year order stays.
  EXPECT_EQ(strip.Caption("DateLabel"), "03 März 2024");
  EXPECT_EQ(strip.Caption("TimeLabel"), "15.07.09");
}

TEST_F(Readouts, CoordinatesArePlainDigitsWithASign) {
  const struct {
    int x, y;
    const char* xText;
    const char* yText;
  } cases[] = {{-1280, 0, "-1280", "0"}, {1500, 7, "1500", "7"}, {0, -30, "0", "-30"}};
  for (const auto& c : cases) {
    strip.toolkit.Driver().SetPointer(c.x, c.y);
    strip.Tick();
    EXPECT_EQ(strip.Caption("XPos"), c.xText);
    EXPECT_EQ(strip.Caption("YPos"), c.yText);
  }
  // A failed read shows zeros instead of keeping the last position: YPos goes from "-30" to "0".
  strip.toolkit.Driver().SetPointerReadFails(true);
  strip.Tick();
  EXPECT_EQ(strip.Caption("XPos"), "0");
  EXPECT_EQ(strip.Caption("YPos"), "0");
}

TEST_F(Readouts, RunOnEveryTickWhileWaitingAndHidden) {
  // Being over the strip first makes leaving it start the 10-tick wait, which the next assertion
  // needs.
  strip.toolkit.Driver().SetPointer(500, 10);
  strip.Tick();
  strip.toolkit.Driver().SetPointer(10, 600);
  strip.Tick(2);
  ASSERT_GT(strip.State().HideDelay, 0);
  strip.toolkit.Driver().SetPointer(11, 601);
  strip.toolkit.Clock().Set({2024, 3, 3, 15, 7, 9});
  strip.Tick();
  EXPECT_EQ(strip.Caption("XPos"), "11");
  EXPECT_EQ(strip.Caption("TimeLabel"), "15:07:09");

  // Outlasts the rest of the wait and the 24 steps of the slide.
  strip.Tick(40);
  // The window is 47 rows high and three stay in view: 44 rows of 15 twips are 660.
  ASSERT_EQ(strip.State().SlideOffset, 660);
  strip.toolkit.Driver().SetPointer(12, 602);
  strip.toolkit.Clock().Set({2024, 3, 3, 15, 7, 10});
  strip.Tick();
  EXPECT_EQ(strip.Caption("YPos"), "602");
  EXPECT_EQ(strip.Caption("TimeLabel"), "15:07:10");
}

TEST(ReadoutTexts, VersionHasNoLeadingZeros) {
  EXPECT_EQ(VersionText({"peekstrip", 2, 6, 4}), "Ver. 2.6.4");
  // A zero part still prints as one digit, and a three-digit part is not cut.
  EXPECT_EQ(VersionText({"peekstrip", 10, 0, 123}), "Ver. 10.0.123");
}

}  // namespace
