#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/ControlProperties.h"

namespace headless {

class HeadlessToolkit;

// What all headless controls share: their name and properties, and a script of refusals.
class HeadlessControl : public virtual toolkit::Control {
 public:
  HeadlessControl(const toolkit::ControlLayout& layout,
                  const toolkit::ControlProperties& properties)
      : name_(layout.name), properties_(properties) {}

  const std::string& Name() const override { return name_; }
  double GetProperty(std::string_view name) const override { return properties_.Get(name); }
  void SetProperty(std::string_view name, double value) override;

  // Takes the geometry and font size of the layout again, as the form was built.
  void RestoreProperties(const toolkit::ControlProperties& properties) { properties_ = properties; }

  // From now on the control refuses every write of that property with ToolkitFailure.
  void RefuseProperty(const std::string& name) { refused_.insert(name); }

 private:
  std::string name_;
  toolkit::ControlProperties properties_;
  std::set<std::string, std::less<>> refused_;
};

class HeadlessLabel : public HeadlessControl, public toolkit::Label {
 public:
  using HeadlessControl::HeadlessControl;

  const std::string& Caption() const override { return caption_; }
  void SetCaption(std::string_view text) override { caption_ = text; }

 private:
  std::string caption_;
};

class HeadlessButton : public HeadlessControl, public toolkit::Button {
 public:
  HeadlessButton(HeadlessToolkit& toolkit, const toolkit::ControlLayout& layout,
                 const toolkit::ControlProperties& properties);

  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void OnClick(std::function<void()> handler) override { onClick_ = std::move(handler); }

  // A press and release on the button: Click fires only while it is visible and enabled.
  void Click();

 private:
  HeadlessToolkit& toolkit_;
  bool visible_ = true;
  bool enabled_ = true;
  std::function<void()> onClick_;
};

class HeadlessTimer : public HeadlessControl, public toolkit::Timer {
 public:
  HeadlessTimer(HeadlessToolkit& toolkit, const toolkit::ControlLayout& layout,
                const toolkit::ControlProperties& properties);

  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnTimer(std::function<void()> handler) override { onTimer_ = std::move(handler); }
  void OnRest(std::function<std::int32_t(std::int64_t)> ticksToPass,
              std::function<void(std::int32_t)> passTicks) override;

  // Virtual time of the next Timer event that runs, past the ticks a rest leaves out;
  // meaningful while Running().
  std::int64_t DueMs() const { return dueMs_ + std::int64_t{resting_} * interval_; }
  bool Running() const { return enabled_ && interval_ > 0; }
  // Delivers the Timer event that is due and schedules the next one; when the toolkit rests,
  // asks how many of the coming ticks it may leave out.
  void Fire();
  // Ends a rest at the toolkit's time: the ticks left out so far are passed over and the next
  // tick of the grid is due.
  void Wake();

 private:
  HeadlessToolkit& toolkit_;
  std::int32_t interval_;
  bool enabled_;
  std::int64_t dueMs_ = 0;    // the next tick of the grid
  std::int32_t resting_ = 0;  // ticks from there on that a rest leaves out
  std::function<void()> onTimer_;
  std::function<std::int32_t(std::int64_t)> ticksToPass_;
  std::function<void(std::int32_t)> passTicks_;
};

}  // namespace headless
