#pragma once

#include "strip/StripState.h"
#include "toolkit/Toolkit.h"

// What the strip's logic touches of its window: the toolkit, the form, the controls it reads or
// writes, its state and the build's switches.
struct StripWindow {
  toolkit::Toolkit& toolkit;
  toolkit::Form& form;
  toolkit::Timer& clockTimer;
  toolkit::Label& versionLabel;
  toolkit::Label& dateLabel;
  toolkit::Label& timeLabel;
  toolkit::Label& xPos;
  toolkit::Label& yPos;
  toolkit::Button& exitButton;
  StripState& state;
  ClockReadings& readings;
  bool thinBorder;      // two bevel rings instead of five
  bool hideExitButton;  // a build without a way to end it by mouse
};
