#pragma once

#include <cstdint>

#include "toolkit/Clock.h"

// The strip's per-window variables. All zero when the window object is created; the start-up
// sequence sets them once and every tick works on them.
struct StripState {
  std::int32_t TopMostCountdown = 0;  // ticks until the strip next asserts itself as topmost
  std::int32_t HideDelay = 0;         // ticks still to wait before hiding may start
  std::int32_t SlideOffset = 0;       // twips the strip is raised above HomeTop; 0 is fully shown
  std::int32_t HomeTop = 0;           // twips: the window's top when fully shown
  bool MouseOver = false;             // the cursor was over the strip at the last tick
};

// The date and time readout's two readings of the clock in the last tick, kept beside the strip's
// state so the rest decision reads no clock of its own.
struct ClockReadings {
  toolkit::LocalDateTime date{};
  toolkit::PreciseDateTime time{};
};
