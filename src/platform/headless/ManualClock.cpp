/*
 * Keeps time as milliseconds counted from a base that Set fixes, to which Current adds the
 * driver's virtual time since then and the steps gathered from readings. Now and NowPrecise turn
 * that sum back into calendar fields and only then add the step, so a reading shows the time
 * before its own step. Set at 12:00:00.990 with a step of 20, two readings give second 0, then
 * second 1.
 */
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
  // Both offsets start afresh with the base, or time that passed before Set would count again.
  setAtVirtualMs_ = driver_.NowMs();
  readingsMs_ = 0;
  driver_.QueueWake();
}

namespace {

toolkit::LocalDateTime LocalOf(sys_time<milliseconds> now) {
  // Rounds down, not towards zero, so a time before 1970 still falls on its own day.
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

}  // namespace

sys_time<milliseconds> ManualClock::Current() const {
  return sys_time<milliseconds>{
      milliseconds{baseMs_ + (driver_.NowMs() - setAtVirtualMs_) + readingsMs_}};
}

toolkit::LocalDateTime ManualClock::Now() {
  const toolkit::LocalDateTime now = LocalOf(Current());
  readingsMs_ += stepPerReading_;
  return now;
}

toolkit::PreciseDateTime ManualClock::NowPrecise() {
  const sys_time<milliseconds> now = Current();
  const auto intoSecond = now - floor<seconds>(now);
  readingsMs_ += stepPerReading_;
  return {LocalOf(now), static_cast<std::int32_t>(intoSecond.count() * 1000)};
}

}  // namespace headless
