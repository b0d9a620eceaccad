#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Any control on a form. Geometry is in the form's drawing scale (pixels), relative to the
// form's client area.
class Control {
 public:
  virtual ~Control() = default;

  // The control's name in the layout, e.g. "ExitButton".
  virtual const std::string& Name() const = 0;

  // Reads a property by name ("Left", "Top", "Width", "Height", "FontSize"). Raises
  // NoSuchProperty when the control has no such property.
  virtual double GetProperty(std::string_view name) const = 0;

  // Writes a property by name, converting the value to the property's own type. Raises
  // NoSuchProperty when the control has no such property, Overflow when the value does not fit
  // the type, and ToolkitFailure when the control refuses the value; the property then keeps its
  // old value.
  virtual void SetProperty(std::string_view name, double value) = 0;
};

// A text label. It keeps its laid-out size whatever text it holds.
class Label : public virtual Control {
 public:
  // The text shown. Setting the text it already holds changes nothing on screen.
  virtual const std::string& Caption() const = 0;
  virtual void SetCaption(std::string_view text) = 0;
  // The texts it may come to show besides its laid-out caption: its text is drawn at the size
  // at which every one of them lies whole in its box. A digit in them stands for any digit.
  virtual void MayShow(std::vector<std::string> texts) = 0;
};

// A push button.
class Button : public virtual Control {
 public:
  // Whether it is drawn; a hidden button takes no press.
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // Whether it takes presses; a disabled button shows its caption greyed.
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;

  // The handler of the Click event: a press and release on a visible, enabled button.
  virtual void OnClick(std::function<void()> handler) = 0;
};

// A timer. It has no size and is never seen.
class Timer : public virtual Control {
 public:
  // Milliseconds between Timer events. Raises ToolkitFailure for a negative interval.
  virtual std::int32_t Interval() const = 0;
  virtual void SetInterval(std::int32_t milliseconds) = 0;
  // Whether Timer events fire.
  virtual bool Enabled() const = 0;
  // Enabling starts a new interval; while enabled (and the interval is positive) the Timer
  // event fires once per interval.
  virtual void SetEnabled(bool enabled) = 0;

  // The handler of the Timer event.
  virtual void OnTimer(std::function<void()> handler) = 0;

  // Rest: after each Timer event the timer may ask `ticksToPass`, given the microseconds until
  // its next tick is due, how many of the coming ticks can only repeat the last one. It may then
  // leave out up to that many, keeping to its grid: the next tick that runs is one the timer
  // would have fired anyway. Before that tick, or any other handler, runs it calls `passTicks`
  // with the number it left out, so their effect is applied. A backend that cannot tell when it
  // must wake fires every tick and calls neither.
  virtual void OnRest(std::function<std::int32_t(std::int64_t microsecondsToNextTick)> ticksToPass,
                      std::function<void(std::int32_t passed)> passTicks) = 0;
};

}  // namespace toolkit
