#pragma once

#include "toolkit/kit/TimerGrid.h"

namespace posix {

// Milliseconds poll() may sleep before `deadline`, rounded up so it never wakes early; 0 when
// the deadline has passed.
int MillisecondsUntil(toolkit::Deadline deadline, toolkit::Deadline now);

}  // namespace posix
