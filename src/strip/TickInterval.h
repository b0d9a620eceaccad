#pragma once

#include <cstdint>

// The strip's beat: the clock timer fires every 30 ms, and every figure given in ticks (the
// hide delay, the slide step, the topmost refresh) is worked out at this interval.
inline constexpr std::int32_t TickIntervalMs = 30;
