#include "strip/Readouts.h"

#include "toolkit/kit/Format.h"

std::string VersionText(const toolkit::AppInfo& app) {
  return "Ver. " + toolkit::FormatInteger(app.major, "0") + "." +
         toolkit::FormatInteger(app.minor, "0") + "." + toolkit::FormatInteger(app.revision, "0");
}

std::string DateText(const toolkit::LocalDateTime& now, const toolkit::LocaleInfo& locale) {
  return toolkit::FormatDateTime(now, "dd MMM yyyy", locale);
}

// Whole seconds only: ticks within one second give the same text, which TicksToPass relies on.
std::string TimeText(const toolkit::LocalDateTime& now, const toolkit::LocaleInfo& locale) {
  return toolkit::FormatDateTime(now, "hh:mm:ss", locale);
}

std::string CoordinateText(std::int32_t pixels) {
  return toolkit::FormatInteger(pixels, "0");
}

void WriteVersion(StripWindow& window) {
  window.versionLabel.SetCaption(VersionText(window.toolkit.App()));
}

void TellShownTexts(StripWindow& window) {
  const toolkit::LocaleInfo& locale = window.toolkit.UserLocale();
  // The toolkit takes each digit for any digit: one day and time stand for all of them.
  std::vector<std::string> dates;
  for (int month = 1; month <= 12; ++month) {
    dates.push_back(DateText({2026, month, 15, 10, 10, 10}, locale));
  }
  window.dateLabel.MayShow(std::move(dates));
  window.timeLabel.MayShow({TimeText({2026, 1, 15, 10, 10, 10}, locale)});
  window.versionLabel.MayShow({VersionText(window.toolkit.App())});
  // The coordinates stay within 16 bits on every platform.
  const std::vector<std::string> coordinates{CoordinateText(-32768), CoordinateText(32767)};
  window.xPos.MayShow(coordinates);
  window.yPos.MayShow(coordinates);
}

void WriteDateAndTime(StripWindow& window) {
  toolkit::Clock& clock = window.toolkit.TheClock();
  const toolkit::LocaleInfo& locale = window.toolkit.UserLocale();
  ClockReadings& readings = window.readings;
  readings.date = clock.Now();
  window.dateLabel.SetCaption(DateText(readings.date, locale));
  // Read again: the two readings may straddle a change of second, and the next tick mends it.
  readings.time = clock.NowPrecise();
  window.timeLabel.SetCaption(TimeText(readings.time.local, locale));
}

void WriteCursorPosition(StripWindow& window, const toolkit::POINT& cursor) {
  window.xPos.SetCaption(CoordinateText(cursor.x));
  window.yPos.SetCaption(CoordinateText(cursor.y));
}
