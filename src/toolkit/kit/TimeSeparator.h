#pragma once

#include <optional>
#include <string>

namespace toolkit {

// What a locale's time format puts between its fields, as the platform's parser found it: the
// text from the end of the hour field to the minute field, and from the end of the minute field
// to the seconds field (none where the format has no seconds).
struct TimeFormatGaps {
  std::string hourToMinute;
  std::optional<std::string> minuteToSecond;
};

// The locale's time separator: the one text that stands both between the hours and the minutes
// and between the minutes and the seconds ("." in fi), or between the hours and the minutes where
// the format has no seconds ("kl. %H.%M" gives "."). A format that puts a different word after
// each field ("%H時%M分%S秒") has no separator, and gets ":", as has one with none.
std::string TimeSeparatorOf(const TimeFormatGaps& gaps);

}  // namespace toolkit
