#pragma once

#include <string>

#include "toolkit/Locale.h"
#include "toolkit/kit/TimeSeparator.h"

namespace posix {

// The date and time conventions of a C library locale, as UTF-8. An empty name means the
// user's own, taken from the environment (LC_ALL, LC_TIME, LANG) as every program does. A
// locale that cannot be loaded gives the C locale's conventions.
toolkit::LocaleInfo LoadLocaleInfo(const std::string& name = "");

// The gaps between the hour, minute and seconds fields of a C library time format ("%H.%M.%S"
// gives "." and "."; "%T" and "%R" are "%H:%M..." by definition); none where it has no hour
// and minute fields.
toolkit::TimeFormatGaps TimeGapsOf(const std::string& timeFormat);

}  // namespace posix
