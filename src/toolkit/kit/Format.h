#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/Clock.h"
#include "toolkit/Locale.h"

namespace toolkit {

// Formats a date-time with a pattern: "dd" two-digit day, "MMM" the locale's abbreviated month,
// "yyyy" four-digit year, "hh" two-digit hour of a 24-hour clock, "mm" minutes after an hour
// field (the month elsewhere), "ss" seconds, ':' the locale's time separator; any other character
// stands for itself. Raises ToolkitFailure for a field it does not know.
std::string FormatDateTime(const LocalDateTime& when, std::string_view pattern,
                           const LocaleInfo& locale);

// Formats an integer with the pattern "0": plain decimal digits, a minus sign when negative, no
// grouping. Raises ToolkitFailure for any other pattern.
std::string FormatInteger(std::int32_t value, std::string_view pattern);

}  // namespace toolkit
