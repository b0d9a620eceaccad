#pragma once

namespace posix {

// A timerfd on the wall clock that becomes readable when someone sets the clock: a strip that
// sleeps until the next second must work that second out again.
class ClockSetWatch {
 public:
  ClockSetWatch();
  ~ClockSetWatch();
  ClockSetWatch(const ClockSetWatch&) = delete;
  ClockSetWatch& operator=(const ClockSetWatch&) = delete;

  // -1 when the system has none; rests then end only on their own deadline or an event.
  int Fd() const { return fd_; }
  // After poll() found it readable: takes the news in and watches again.
  void Rearm();

 private:
  int fd_;
};

}  // namespace posix
