#pragma once

#include <functional>

#include "strip/StripState.h"
#include "toolkit/Toolkit.h"

// What the strip's logic touches of its window: the toolkit, the form, the controls it reads or
// writes, its state, and the two procedures the window shell provides.
struct StripWindow {
  toolkit::Toolkit& toolkit;
  toolkit::Form& form;
  toolkit::Timer& clockTimer;
  toolkit::Label& versionLabel;
  toolkit::Label& dateLabel;
  toolkit::Label& timeLabel;
  toolkit::Label& xPos;
  toolkit::Label& yPos;
  StripState& state;
  bool thinBorder;                                      // two bevel rings instead of five
  std::function<void()> exitButtonSwitch;               // shows or hides the Exit button
  std::function<void(toolkit::HWND, bool)> setTopMost;  // asserts the window as topmost
};
