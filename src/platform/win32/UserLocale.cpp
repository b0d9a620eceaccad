#include "platform/win32/UserLocale.h"

#include <string>

#include "platform/win32/Utf16.h"
#include "platform/win32/Windows.h"
#include "toolkit/kit/CLocale.h"

namespace win32 {
namespace {

// The user's value of one locale item, as UTF-8; "" when the system has none.
std::string UserLocaleItem(LCTYPE item) {
  wchar_t text[128];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, 128);
  if (length <= 1) return "";
  return ToUtf8(std::wstring_view(text, static_cast<std::size_t>(length - 1)));
}

bool IsHourField(char c) {
  return c == 'H' || c == 'h';
}

// The separator between hours and minutes in a system time format ("HH:mm:ss" gives ":",
// "H.mm.ss" gives "."), with quotes around literal text dropped; ":" when there is none.
std::string TimeSeparatorOf(const std::string& timeFormat) {
  const std::size_t hour = timeFormat.find_first_of("Hh");
  if (hour == std::string::npos) return ":";
  std::size_t at = hour;
  while (at < timeFormat.size() && IsHourField(timeFormat[at])) ++at;
  std::string separator;
  for (; at < timeFormat.size() && timeFormat[at] != 'm'; ++at) {
    if (timeFormat[at] != '\'') separator += timeFormat[at];
  }
  return separator.empty() ? ":" : separator;
}

}  // namespace

toolkit::LocaleInfo LoadUserLocale() {
  toolkit::LocaleInfo info = toolkit::CLocaleInfo();
  for (LCTYPE month = 0; month < 12; ++month) {
    std::string name = UserLocaleItem(LOCALE_SABBREVMONTHNAME1 + month);
    if (!name.empty()) info.abbreviatedMonths[month] = std::move(name);
  }
  const std::string timeFormat = UserLocaleItem(LOCALE_STIMEFORMAT);
  if (!timeFormat.empty()) info.timeSeparator = TimeSeparatorOf(timeFormat);
  return info;
}

}  // namespace win32
