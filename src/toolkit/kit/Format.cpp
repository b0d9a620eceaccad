#include "toolkit/kit/Format.h"

#include "toolkit/kit/Error.h"

namespace toolkit {
namespace {

// Appends `value` as "%0*d" would write it with `width`: the sign, then zeros up to `width`
// characters in all, then the digits; never cut short.
void AppendZeroPadded(std::string& text, int value, int width) {
  char buffer[16];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) --width;  // the sign takes one of the places
  while (end - first < width) *--first = '0';
  if (value < 0) *--first = '-';
  text.append(first, static_cast<std::size_t>(end - first));
}

// Length of the run of `c` that starts at `at`.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
  std::size_t end = at;
  while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
  return end - at;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

[[noreturn]] void UnknownField(std::string_view field) {
  throw ToolkitError(ErrorKind::ToolkitFailure,
                     "unknown date-time field \"" + std::string(field) + "\"");
}

}  // namespace

// Fields are told apart by their letter and run length: the formatter runs twice a tick.
std::string FormatDateTime(const LocalDateTime& when, std::string_view pattern,
                           const LocaleInfo& locale) {
  std::string text;
  bool afterHour = false;  // "mm" right after an hour field means minutes
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    const std::size_t run = RunLength(pattern, at);
    const std::string_view field = pattern.substr(at, run);
    if (c == 'd' && run == 2) {
      AppendZeroPadded(text, when.day, 2);
    } else if (c == 'M' && run == 3) {
      text += locale.abbreviatedMonths.at(static_cast<std::size_t>(when.month - 1));
    } else if ((c == 'M' || c == 'm') && run == 2) {
      AppendZeroPadded(text, c == 'm' && afterHour ? when.minute : when.month, 2);
    } else if (c == 'y' && run == 4) {
      AppendZeroPadded(text, when.year, 4);
    } else if ((c == 'h' || c == 'H') && run == 2) {
      AppendZeroPadded(text, when.hour, 2);
    } else if (c == 's' && run == 2) {
      AppendZeroPadded(text, when.second, 2);
    } else if (c == ':') {
      for (std::size_t i = 0; i < run; ++i) text += locale.timeSeparator;
    } else if (IsLetter(c)) {
      UnknownField(field);
    } else {
      text.append(field);
    }
    if (IsLetter(c)) afterHour = c == 'h' || c == 'H';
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
