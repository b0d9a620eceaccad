/*
 * Simulates controls without a display, on the toolkit's own clock, and hands events to their
 * handlers through Deliver. The timer keeps a grid of due times in dueMs_ and can leave out the
 * next resting_ ticks of it. Fire runs a tick and may begin such a rest; Wake ends the rest, moves
 * the grid on and reports the ticks passed over.
 */
#include "platform/headless/HeadlessControls.h"

#include <algorithm>

#include "platform/headless/HeadlessToolkit.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/TimerInterval.h"

namespace headless {

void HeadlessControl::SetProperty(std::string_view name, double value) {
  // The refusal comes before the store, so the old value stays.
  if (refused_.contains(name)) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                name_ + " refuses a new " + std::string(name));
  }
  properties_.Set(name, value);
}

HeadlessButton::HeadlessButton(HeadlessToolkit& toolkit, const toolkit::ControlLayout& layout,
                               const toolkit::ControlProperties& properties)
    : HeadlessControl(layout, properties), toolkit_(toolkit) {}

void HeadlessButton::Click() {
  toolkit_.Wake();
  if (visible_ && enabled_) toolkit_.Deliver(Name(), "Click", onClick_);
}

HeadlessTimer::HeadlessTimer(HeadlessToolkit& toolkit, const toolkit::ControlLayout& layout,
                             const toolkit::ControlProperties& properties)
    : HeadlessControl(layout, properties),
      toolkit_(toolkit),
      interval_(layout.interval),
      enabled_(layout.enabled) {}

void HeadlessTimer::SetInterval(std::int32_t milliseconds) {
  interval_ = toolkit::CheckedTimerInterval(milliseconds);
  dueMs_ = toolkit_.NowMs() + interval_;
  resting_ = 0;
}

// Even on a timer already enabled, this starts a full interval from now and drops a rest without a
// Pass event.
void HeadlessTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  dueMs_ = toolkit_.NowMs() + interval_;
  resting_ = 0;
  toolkit_.Record(Name() + ".Enabled=" + (enabled ? "true" : "false"));
}

void HeadlessTimer::OnRest(std::function<std::int32_t(std::int64_t)> ticksToPass,
                           std::function<void(std::int32_t)> passTicks) {
  ticksToPass_ = std::move(ticksToPass);
  passTicks_ = std::move(passTicks);
}

void HeadlessTimer::Fire() {
  Wake();
  // The next tick is set before the handler runs, so a handler that restarts the timer has the
  // last word. Counting from the due time rather than from now keeps the grid from drifting.
  dueMs_ += interval_;
  toolkit_.Deliver(Name(), "Timer", onTimer_);
  // The handler may have stopped or restarted the timer, or ended the program.
  if (!toolkit_.Rests() || !ticksToPass_ || !Running() || toolkit_.ExitStatus()) return;
  const std::int64_t untilNext = (dueMs_ - toolkit_.NowMs()) * 1000;
  toolkit_.Deliver(Name(), "Rest", [&] { resting_ = std::max(0, ticksToPass_(untilNext)); });
}

void HeadlessTimer::Wake() {
  if (resting_ == 0) return;
  const std::int32_t passed =
      toolkit::TicksPassedByWake(toolkit_.NowMs() - dueMs_, interval_, resting_);
  // Cleared before Pass is delivered, so a Wake from within that handler returns at once.
  resting_ = 0;
  // With an interval of 100, dueMs_ at 1000 and 3 ticks passed, the next tick is due at 1300.
  dueMs_ += std::int64_t{passed} * interval_;
  if (passed > 0) toolkit_.Deliver(Name(), "Pass", [&] { passTicks_(passed); });
}

}  // namespace headless
