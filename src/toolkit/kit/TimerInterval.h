#pragma once

#include <cstdint>

namespace toolkit {

// The interval a platform's SetInterval takes: gives it back, or raises ToolkitFailure for a
// negative one, alike on every platform.
std::int32_t CheckedTimerInterval(std::int32_t milliseconds);

// How many of the `resting` ticks a rest left out have come by a wake-up `sinceDue` after the
// first of them was due (negative: before it), the ticks `interval` apart, both in one unit.
// Those are passed over; the one after them is the next to run.
std::int32_t TicksPassedByWake(std::int64_t sinceDue, std::int64_t interval, std::int32_t resting);

}  // namespace toolkit
