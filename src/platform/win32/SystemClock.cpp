/*
 * Reads the local time from Windows, with both methods going through the same reading.
 */
#include "platform/win32/SystemClock.h"

#include "platform/win32/Windows.h"

namespace win32 {

toolkit::LocalDateTime SystemClock::Now() {
  return NowPrecise().local;
}

toolkit::PreciseDateTime SystemClock::NowPrecise() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // Milliseconds are scaled to microseconds: 250 becomes 250000.
  return {{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond},
          std::int32_t{now.wMilliseconds} * 1000};
}

}  // namespace win32
