#pragma once

#include <memory>

#include "strip/StripState.h"
#include "strip/StripWindow.h"
#include "toolkit/Toolkit.h"

// The program's one window: its layout, its nine controls, its state and its handlers.
class MainForm {
 public:
  // Builds the window from its layout and binds Load, DisplayChanged, ClockTimer.Timer,
  // ExitButton.Click and Terminate. The window is shown when the toolkit runs it.
  explicit MainForm(toolkit::Toolkit& toolkit);
  // The handlers hold `this`: a copy or a move would leave them calling the old object.
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // The layout the window is built from.
  static toolkit::FormLayout Layout();

  toolkit::Form& Window() { return *form_; }
  const StripState& State() const { return state_; }
  // What the strip's logic sees of the window, to run a handler's logic on its own (benchmarks).
  StripWindow& Strip() { return strip_; }

 private:
  void Exit();

  std::unique_ptr<toolkit::Form> form_;
  StripState state_;
  ClockReadings readings_;
  StripWindow strip_;
  bool atRest_ = false;  // the last tick left the strip at rest
};
