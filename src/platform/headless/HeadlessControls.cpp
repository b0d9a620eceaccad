#include "platform/headless/HeadlessControls.h"

#include "platform/headless/HeadlessToolkit.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/TimerInterval.h"

namespace headless {

void HeadlessControl::SetProperty(std::string_view name, double value) {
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
}

void HeadlessTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  dueMs_ = toolkit_.NowMs() + interval_;
  toolkit_.Record(Name() + ".Enabled=" + (enabled ? "true" : "false"));
}

void HeadlessTimer::Fire() {
  dueMs_ += interval_;
  toolkit_.Deliver(Name(), "Timer", onTimer_);
}

}  // namespace headless
