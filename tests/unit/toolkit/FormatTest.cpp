// The date-time and number patterns of the toolkit's formatter.
#include "toolkit/kit/Format.h"

#include <gtest/gtest.h>

#include "toolkit/kit/CLocale.h"
#include "toolkit/kit/Error.h"

namespace {

using toolkit::ErrorKind;
using toolkit::FormatDateTime;
using toolkit::LocalDateTime;
using toolkit::ToolkitError;

// Only the time separator differs from the C locale, whose own is ':', so a separator taken from
// the locale can be told from a ':' copied out of the pattern.
toolkit::LocaleInfo DottedLocale() {
  toolkit::LocaleInfo locale = toolkit::CLocaleInfo();
  locale.timeSeparator = ".";
  return locale;
}

struct PatternCase {
  const char* pattern;
  const char* text;
};

TEST(FormatDateTimeTest, WritesEachFieldItsWay) {
  // Month 3 and minute 8 differ, so the text shows which of the two an "mm" was read as.
  const LocalDateTime when{2024, 3, 5, 7, 8, 9};
  const PatternCase cases[] = {
      {"dd MMM yyyy", "05 Mar 2024"},
      {"hh:mm:ss", "07.08.09"},  // ':' is the locale's separator
      {"HH:mm", "07.08"},
      {"yyyy-mm-dd", "2024-03-05"},  // "mm" with no hour before it is the month
      {"hh mm", "07 08"},            // an hour before it, across other characters: minutes
      {"hh dd mm", "07 05 03"},      // another field between: the month again
      {"MM/dd", "03/05"},
      {"::", ".."},
      {"[dd]", "[05]"},
      {"", ""},
  };
  for (const auto& [pattern, text] : cases) {
    EXPECT_EQ(FormatDateTime(when, pattern, DottedLocale()), text) << pattern;
  }
}

// The year is filled with zeros to at least four characters and never cut: 999 gives "0999", 12345
// keeps its five digits. A minus sign counts towards the four, so -5 gives "-005".
TEST(FormatDateTimeTest, PadsYearsAndSignsLikePrintf) {
  const toolkit::LocaleInfo locale = toolkit::CLocaleInfo();
  EXPECT_EQ(FormatDateTime({999, 12, 31, 23, 59, 59}, "dd MMM yyyy hh:mm:ss", locale),
            "31 Dec 0999 23:59:59");
  EXPECT_EQ(FormatDateTime({12345, 1, 1, 0, 0, 0}, "yyyy", locale), "12345");
  EXPECT_EQ(FormatDateTime({-5, 1, 1, 0, 0, 0}, "yyyy", locale), "-005");
}

TEST(FormatDateTimeTest, UnknownFieldsAreToolkitFailures) {
  for (const char* pattern : {"ddd", "M", "MMMM", "yy", "hhh", "s", "q", "dd Q"}) {
    try {
      FormatDateTime({2024, 3, 5, 7, 8, 9}, pattern, toolkit::CLocaleInfo());
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining patterns still run.
      ADD_FAILURE() << pattern << " was formatted";
    } catch (const ToolkitError& error) {
      EXPECT_EQ(error.Kind(), ErrorKind::ToolkitFailure) << pattern;
      // The kind alone could come from another failure, so the message has to name the cause too.
      EXPECT_NE(std::string(error.what()).find("unknown date-time field"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
