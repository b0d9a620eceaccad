#pragma once

#include "toolkit/Locale.h"

namespace win32 {

// The user's locale as the system knows it: abbreviated month names and the time separator.
// Whatever the system cannot say keeps the C locale's value.
toolkit::LocaleInfo LoadUserLocale();

}  // namespace win32
