#pragma once

#include <array>
#include <string>

namespace toolkit {

// What date and time formatting needs of the user's locale, as UTF-8 text.
struct LocaleInfo {
  std::array<std::string, 12> abbreviatedMonths;  // January first
  std::string timeSeparator;                      // ":" in most locales
};

}  // namespace toolkit
