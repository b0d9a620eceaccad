#include "platform/win32/SystemClock.h"

#include "platform/win32/Windows.h"

namespace win32 {

toolkit::LocalDateTime SystemClock::Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace win32
