/*
 * Settles on the hour-to-minute gap, unless it is empty or the minute-to-second gap differs.
 */
#include "toolkit/kit/TimeSeparator.h"

namespace toolkit {

std::string TimeSeparatorOf(const TimeFormatGaps& gaps) {
  if (gaps.hourToMinute.empty()) return ":";
  if (gaps.minuteToSecond && *gaps.minuteToSecond != gaps.hourToMinute) return ":";
  return gaps.hourToMinute;
}

}  // namespace toolkit
