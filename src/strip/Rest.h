#pragma once

#include <cstdint>

#include "strip/StripWindow.h"

// What a tick starts from: the strip's state and the window's geometry its hover decision reads.
struct TickStart {
  StripState state;
  float left, top, width, height;
};
TickStart TickStartOf(const StripWindow& window);

// Whether the strip is at rest after a tick that started from `start`: the tick changed nothing
// but the topmost countdown and left the window where it found it. The hide delay is then 0 and
// the slide at its end (0 while over, the hidden offset while away), so until the cursor moves
// or an event arrives the coming ticks read and write the same: the same top, the same cursor
// texts, the same date and time within the clock's second.
bool AtRest(const TickStart& start, const StripWindow& window);

// How many of the coming ticks a strip at rest may pass over, the first of them due in
// `microsecondsToNextTick`: none from the one that brings the topmost countdown to 0; and while
// the strip is shown or assistive technology reads it, none from the one in which the clock's
// second changes, and none at all while the tick's date and time readings fall on different
// days. It reads no clock: the second is the tick's time reading's.
std::int32_t TicksToPass(StripWindow& window, std::int64_t microsecondsToNextTick);

// What `count` passed-over ticks do: they count the topmost countdown down.
void PassTicks(StripWindow& window, std::int32_t count);
