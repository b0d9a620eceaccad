#include "platform/posix/UserLocale.h"
#include "toolkit/kit/CLocale.h"
#include "toolkit/kit/TimeSeparator.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace posix {
namespace {

// Converts text in the locale's own character set to UTF-8; gives "" when it cannot.
std::string ToUtf8(const char* text, const char* codeset) {
  if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0) {
    return text;
  }
  iconv_t converter = iconv_open("UTF-8", codeset);
  if (converter == reinterpret_cast<iconv_t>(-1)) return "";
  std::string in(text);
  std::string out(in.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const bool ok =
      iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!ok) return "";
  out.resize(out.size() - outLeft);
  return out;
}

// Without the spaces that some locales pad their short month names with (" 1月" in ja_JP), to
// line them up in a column: a date has one space between its fields.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

toolkit::TimeFormatGaps TimeGapsOf(const std::string& timeFormat) {
  if (timeFormat.find("%T") != std::string::npos) return {":", ":"};
  if (timeFormat.find("%R") != std::string::npos) return {":", std::nullopt};
  for (const char* hour : {"%H", "%k", "%I", "%l"}) {
    const std::size_t at = timeFormat.find(hour);
    if (at == std::string::npos) continue;
    const std::size_t minute = timeFormat.find("%M", at + 2);
    if (minute == std::string::npos) break;
    toolkit::TimeFormatGaps gaps{timeFormat.substr(at + 2, minute - at - 2), std::nullopt};
    const std::size_t second = timeFormat.find("%S", minute + 2);
    if (second != std::string::npos) {
      gaps.minuteToSecond = timeFormat.substr(minute + 2, second - minute - 2);
    }
    return gaps;
  }
  return {};
}

toolkit::LocaleInfo LoadLocaleInfo(const std::string& name) {
  const toolkit::LocaleInfo fallback = toolkit::CLocaleInfo();
  locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    // LC_CTYPE may name a locale that is missing while LC_TIME is fine, or the other way round.
    locale = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
  }
  if (locale == static_cast<locale_t>(0)) return fallback;

  const std::string codeset = nl_langinfo_l(CODESET, locale);
  toolkit::LocaleInfo info = fallback;
  for (int month = 0; month < 12; ++month) {
    const std::string text =
        Trimmed(ToUtf8(nl_langinfo_l(ABMON_1 + month, locale), codeset.c_str()));
    if (!text.empty()) info.abbreviatedMonths[static_cast<std::size_t>(month)] = text;
  }
  // Some locales write their time format as "%r", their 12-hour format; its separator is theirs.
  std::string timeFormat = nl_langinfo_l(T_FMT, locale);
  if (timeFormat.find("%r") != std::string::npos) timeFormat = nl_langinfo_l(T_FMT_AMPM, locale);
  timeFormat = ToUtf8(timeFormat.c_str(), codeset.c_str());
  info.timeSeparator = toolkit::TimeSeparatorOf(TimeGapsOf(timeFormat));
  freelocale(locale);
  return info;
}

}  // namespace posix
