#include "platform/headless/ManualClock.h"

#include <chrono>

namespace headless {

using namespace std::chrono;

void ManualClock::Set(const toolkit::LocalDateTime& when, int millisecond) {
  const sys_days date = year{when.year} / month{static_cast<unsigned>(when.month)} /
                        day{static_cast<unsigned>(when.day)};
  const auto time = date + hours{when.hour} + minutes{when.minute} + seconds{when.second} +
                    milliseconds{millisecond};
  baseMs_ = time.time_since_epoch().count();
  setAtVirtualMs_ = virtualMs_;
  readingsMs_ = 0;
}

toolkit::LocalDateTime ManualClock::Now() {
  const sys_time<milliseconds> now{
      milliseconds{baseMs_ + (virtualMs_ - setAtVirtualMs_) + readingsMs_}};
  readingsMs_ += stepPerReading_;
  const sys_days date = floor<days>(now);
  const year_month_day ymd{date};
  const hh_mm_ss<seconds> time{floor<seconds>(now - date)};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count())};
}

}  // namespace headless
