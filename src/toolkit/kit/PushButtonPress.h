#pragma once

#include <functional>

namespace toolkit {

// A push button's press-and-release rule, fed with the platform's mouse events: the first
// mouse button pressed on a clickable button arms it; it looks pushed in while armed with the
// pointer on it; released on it while still clickable, it clicks. Dragging off before the release
// takes the press back, as native buttons do.
class PushButtonPress {
 public:
  // `lookChanged` runs whenever the button turns pushed in or raised, to repaint it.
  explicit PushButtonPress(std::function<void()> lookChanged)
      : lookChanged_(std::move(lookChanged)) {}

  // The mouse button went down; `clickable`: the button is visible and enabled, `on`: the point
  // lies on it. Returns whether the press is the button's.
  bool Press(bool clickable, bool on);
  // The pointer moved while the mouse button is held.
  void Drag(bool on);
  // The mouse button came up; returns whether that is a click.
  bool Release(bool clickable, bool on);
  // The press ends without a click: the button was hidden or disabled, or the platform took the
  // mouse away.
  void Cancel();

  bool Armed() const { return armed_; }
  bool Sunken() const { return sunken_; }

 private:
  void SetSunken(bool sunken);

  std::function<void()> lookChanged_;
  bool armed_ = false;   // pressed on the button and still held
  bool sunken_ = false;  // armed, with the pointer on it
};

}  // namespace toolkit
