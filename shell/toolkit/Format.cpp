/*
 * Turns a date and time, or an integer, into text by a pattern. FormatDateTime cuts its pattern
 * into runs of one repeated character, each a field, a time separator or literal text, and
 * AppendZeroPadded writes the numeric fields. A run of letters that names no field raises
 * ToolkitError, so a mistyped field does not pass as literal text.
 */
#include "Format.h"

#include "Error.h"

namespace toolkit {
namespace {

// Appends `value` as "%0*d" would write it with `width`: the sign, then zeros up to `width`
// characters in all, then the digits; never cut short.
void AppendZeroPadded(std::string& text, int value, int width) {
  char digits[16];
  int count = 0;
  // Negating in unsigned arithmetic keeps the smallest int well defined, since its magnitude does
  // not fit an int.
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    text += '-';
    // The sign uses up one place: -5 at width 4 has one digit and gets two zeros, "-005".
    --width;
  }
  if (count < width) text.append(static_cast<std::size_t>(width - count), '0');
  while (count > 0) text += digits[--count];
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
      AppendZeroPadded(text, when.day, 2);
    } else if (field == "MMM") {
      // Months count from 1; a month of 0 becomes a huge index, which at() refuses.
      text += locale.abbreviatedMonths.at(static_cast<std::size_t>(when.month - 1));
    } else if (field == "MM" || (field == "mm" && !afterHour)) {
      AppendZeroPadded(text, when.month, 2);
    } else if (field == "yyyy") {
      AppendZeroPadded(text, when.year, 4);
    } else if (field == "hh" || field == "HH") {
      AppendZeroPadded(text, when.hour, 2);
    } else if (field == "mm") {
      AppendZeroPadded(text, when.minute, 2);
    } else if (field == "ss") {
      AppendZeroPadded(text, when.second, 2);
    } else if (c == ':') {
      for (std::size_t i = 0; i < run; ++i) text += locale.timeSeparator;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      throw ToolkitError(ErrorKind::ToolkitFailure,
                         "unknown date-time field \"" + std::string(field) + "\"");
    } else {
      text.append(field);
    }
    // Punctuation leaves the flag alone, so in "hh:mm:ss" the colon keeps it set and "mm" means
    // minutes, while in "yyyy-mm" it means the month.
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
