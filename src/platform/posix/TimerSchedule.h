#pragma once

#include "toolkit/kit/TimerGrid.h"

namespace toolkit {

// Milliseconds poll() may sleep before `deadline`, rounded up so it never wakes early; 0 when
// the deadline has passed.
int MillisecondsUntil(Deadline deadline, Deadline now);

}  // namespace toolkit
