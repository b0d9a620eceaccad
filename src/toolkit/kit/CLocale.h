#pragma once

#include "toolkit/Locale.h"

namespace toolkit {

// The C/POSIX locale: English month names and colons.
LocaleInfo CLocaleInfo();

}  // namespace toolkit
