#include "Format.h"

#include <cstdio>

#include "Error.h"

namespace toolkit {
namespace {

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Length of the run of `c` that starts at `at`.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
  std::size_t end = at;
  while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
  return end - at;
}

}  // namespace

std::string FormatDateTime(const LocalDateTime& when, std::string_view pattern,
                           const LocaleInfo& locale) {
  std::string text;
  bool afterHour = false;  // "mm" right after an hour field means minutes
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    const std::size_t run = RunLength(pattern, at);
    const std::string_view field = pattern.substr(at, run);
    if (field == "dd") {
      text += TwoDigits(when.day);
    } else if (field == "MMM") {
      text += locale.abbreviatedMonths.at(static_cast<std::size_t>(when.month - 1));
    } else if (field == "MM" || (field == "mm" && !afterHour)) {
      text += TwoDigits(when.month);
    } else if (field == "yyyy") {
      char year[16];
      std::snprintf(year, sizeof year, "%04d", when.year);
      text += year;
    } else if (field == "hh" || field == "HH") {
      text += TwoDigits(when.hour);
    } else if (field == "mm") {
      text += TwoDigits(when.minute);
    } else if (field == "ss") {
      text += TwoDigits(when.second);
    } else if (c == ':') {
      for (std::size_t i = 0; i < run; ++i) text += locale.timeSeparator;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      throw ToolkitError(ErrorKind::ToolkitFailure,
                         "unknown date-time field \"" + std::string(field) + "\"");
    } else {
      text.append(field);
    }
    if (field == "hh" || field == "HH")
      afterHour = true;
    else if (field == "mm" || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
      afterHour = false;
    at += run;
  }
  return text;
}

std::string FormatInteger(std::int32_t value, std::string_view pattern) {
  if (pattern != "0") {
    throw ToolkitError(ErrorKind::ToolkitFailure,
                       "unsupported number pattern \"" + std::string(pattern) + "\"");
  }
  return std::to_string(value);
}

}  // namespace toolkit
