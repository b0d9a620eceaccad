#pragma once

#include <chrono>

namespace toolkit {

// Timers run on the monotonic clock, so a change of the wall-clock time cannot stall or rush
// them.
using MonotonicClock = std::chrono::steady_clock;
using Deadline = MonotonicClock::time_point;

// The deadline after a tick that was due at `due` and ran at `now`. Ticks keep to their grid
// (no drift from late wake-ups), but after a stall longer than an interval the grid starts
// afresh from now, so the missed ticks are dropped instead of arriving in a burst.
Deadline NextDeadline(Deadline due, std::chrono::milliseconds interval, Deadline now);

// Milliseconds poll() may sleep before `deadline`, rounded up so it never wakes early; 0 when
// the deadline has passed.
int MillisecondsUntil(Deadline deadline, Deadline now);

}  // namespace toolkit
