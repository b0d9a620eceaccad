#pragma once

#include <string>

#include "toolkit/Locale.h"
#include "toolkit/kit/TimeSeparator.h"

namespace win32 {

// A locale as the system knows it, the one `name` names ("ja-JP") or the user's when empty:
// abbreviated month names and the time separator. Whatever the system cannot say keeps the C
// locale's value.
toolkit::LocaleInfo LoadLocaleInfo(const std::string& name = "");

// The gaps between the hour, minute and seconds fields of a system time format (LOCALE_STIMEFORMAT:
// "HH:mm:ss" gives ":" and ":", "H.mm" gives "." and no seconds), quotes around literal text
// dropped; none where it has no hour and minute fields.
toolkit::TimeFormatGaps TimeGapsOf(const std::string& timeFormat);

}  // namespace win32
