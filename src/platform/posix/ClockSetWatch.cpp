#include "platform/posix/ClockSetWatch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

namespace posix {

ClockSetWatch::ClockSetWatch(PollWait& wait)
    : fd_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
  Rearm();
  wait.Add(*this);
}

ClockSetWatch::~ClockSetWatch() {
  if (fd_ >= 0) close(fd_);
}

int ClockSetWatch::Prepare(std::vector<pollfd>& watched) {
  if (fd_ >= 0) watched.push_back({fd_, POLLIN, 0});
  return -1;
}

bool ClockSetWatch::Check(std::span<const pollfd> polled) {
  return !polled.empty() && polled.front().revents != 0;
}

void ClockSetWatch::Run(toolkit::DriverEvents& events) {
  Rearm();
  events.EventArrived();
}

void ClockSetWatch::Rearm() {
  if (fd_ < 0) return;
  // A read fails with ECANCELED after a set; either way what it held is gone.
  std::uint64_t expirations = 0;
  [[maybe_unused]] const ssize_t got = read(fd_, &expirations, sizeof expirations);
  // Cancelled on a set, the timer itself is only a year away so that it never fires.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  itimerspec far{};
  far.it_value.tv_sec = now.tv_sec + 365 * 24 * 3600;
  timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr);
}

}  // namespace posix
