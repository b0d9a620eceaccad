#include "platform/win32/UserLocale.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/win32/Utf16.h"
#include "platform/win32/Windows.h"
#include "toolkit/kit/CLocale.h"
#include "toolkit/kit/TimeSeparator.h"

namespace win32 {
namespace {

// One item of the locale `name` names (the user's: null), as UTF-8; "" when the system has none.
std::string LocaleItem(const wchar_t* name, LCTYPE item) {
  wchar_t text[128];
  const int length = GetLocaleInfoEx(name, item, text, 128);
  if (length <= 1) return "";
  return ToUtf8(std::wstring_view(text, static_cast<std::size_t>(length - 1)));
}

// The text of a system time format from `at` up to the first field of `field`, quotes around
// literal text dropped; none where no such field follows.
std::optional<std::string> LiteralBefore(const std::string& timeFormat, std::size_t& at,
                                         const char* field) {
  std::string literal;
  bool quoted = false;
  for (; at < timeFormat.size(); ++at) {
    const char c = timeFormat[at];
    if (c == '\'') {
      quoted = !quoted;
    } else if (!quoted && std::strchr(field, c) != nullptr) {
      while (at < timeFormat.size() && timeFormat[at] == c) ++at;
      return literal;
    } else {
      literal += c;
    }
  }
  return std::nullopt;
}

}  // namespace

toolkit::TimeFormatGaps TimeGapsOf(const std::string& timeFormat) {
  std::size_t at = 0;
  if (!LiteralBefore(timeFormat, at, "Hh")) return {};
  const std::optional<std::string> hourToMinute = LiteralBefore(timeFormat, at, "m");
  if (!hourToMinute) return {};
  return {*hourToMinute, LiteralBefore(timeFormat, at, "s")};
}

toolkit::LocaleInfo LoadLocaleInfo(const std::string& name) {
  const std::wstring wide = ToUtf16(name);
  const wchar_t* locale = name.empty() ? LOCALE_NAME_USER_DEFAULT : wide.c_str();
  toolkit::LocaleInfo info = toolkit::CLocaleInfo();
  for (LCTYPE month = 0; month < 12; ++month) {
    std::string abbreviated = LocaleItem(locale, LOCALE_SABBREVMONTHNAME1 + month);
    if (!abbreviated.empty()) info.abbreviatedMonths[month] = std::move(abbreviated);
  }
  const std::string timeFormat = LocaleItem(locale, LOCALE_STIMEFORMAT);
  if (!timeFormat.empty()) info.timeSeparator = toolkit::TimeSeparatorOf(TimeGapsOf(timeFormat));
  return info;
}

}  // namespace win32
