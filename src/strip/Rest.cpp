#include "strip/Rest.h"

#include <algorithm>

#include "toolkit/kit/Numbers.h"

namespace {

constexpr std::int64_t MicrosecondsPerSecond = 1'000'000;

// A tick this close before the clock's second changes is run rather than passed over: it may
// start late enough to read the next second, and the timer and the clock are read apart.
constexpr std::int64_t SecondMarginMicroseconds = 2'000;

bool SameState(const StripState& a, const StripState& b) {
  return a.HideDelay == b.HideDelay && a.SlideOffset == b.SlideOffset && a.HomeTop == b.HomeTop &&
         a.MouseOver == b.MouseOver;
}

}  // namespace

TickStart TickStartOf(const StripWindow& window) {
  const toolkit::Form& form = window.form;
  return {window.state, form.Left(), form.Top(), form.Width(), form.Height()};
}

bool AtRest(const TickStart& start, const StripWindow& window) {
  // The countdown is left out: it is the one thing passing over ticks has to apply.
  const TickStart now = TickStartOf(window);
  return SameState(start.state, now.state) && start.left == now.left && start.top == now.top &&
         start.width == now.width && start.height == now.height;
}

std::int32_t TicksToPass(StripWindow& window, std::int64_t microsecondsToNextTick) {
  // The tick that brings the countdown to 0 asserts topmost; one that is 0 or less stays so.
  const std::int32_t countdown = window.state.TopMostCountdown;
  const std::int64_t ticks = countdown > 0 ? countdown - 1 : INT32_MAX;

  // At rest and away, the strip is hidden: of it the screen shows the sliver, which holds no
  // readout. While no assistive technology reads them either, a new second or day changes
  // nothing anyone can see or hear; the tick that brings the strip down writes them before its
  // first frame.
  if (!window.state.MouseOver && !window.toolkit.ServesAccessible()) {
    return static_cast<std::int32_t>(ticks);
  }

  // The date is read before the time, so a tick may show two days at once; the next tick
  // mends that, so it must run. The tick's own readings tell it: the date shows only the day.
  const toolkit::LocalDateTime& date = window.readings.date;
  const toolkit::PreciseDateTime& clock = window.readings.time;
  if (date.year != clock.local.year || date.month != clock.local.month ||
      date.day != clock.local.day) {
    return 0;
  }
  // Ticks due before the second changes show the same second.
  const std::int64_t interval = std::int64_t{window.clockTimer.Interval()} * 1000;
  const std::int64_t untilSecond =
      MicrosecondsPerSecond - clock.microsecond - SecondMarginMicroseconds;
  const std::int64_t sameSecond = untilSecond > microsecondsToNextTick && interval > 0
                                      ? (untilSecond - microsecondsToNextTick - 1) / interval + 1
                                      : 0;
  return static_cast<std::int32_t>(std::min(ticks, sameSecond));
}

void PassTicks(StripWindow& window, std::int32_t count) {
  StripState& state = window.state;
  if (state.TopMostCountdown > 0) {
    state.TopMostCountdown = toolkit::CheckedSub(state.TopMostCountdown, count);
  }
}
