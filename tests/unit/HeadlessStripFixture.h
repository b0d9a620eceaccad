#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "form/MainForm.h"
#include "strip/TickInterval.h"
#include "toolkit/kit/DrawnForm.h"
#include "unit/HeadlessPlatform.h"

// The real strip on the toolkit's form over the headless driver: a scripted screen, virtual
// time, and the window as the program builds it. Ticks are one tick interval of virtual time each.
class HeadlessStripFixture {
 public:
  // `borderStyle` is the window's, as another layout would have it.
  explicit HeadlessStripFixture(headless::ScreenSetup screen = {}, std::int16_t borderStyle = 0)
      : toolkit(screen, borderStyle), mainForm(toolkit) {}

  void Start() { toolkit.Start(mainForm.Window()); }
  void Tick(int count = 1) { toolkit.Advance(std::int64_t{TickIntervalMs} * count); }

  toolkit::DrawnForm& Window() { return toolkit.Form(); }
  const StripState& State() const { return mainForm.State(); }
  std::string Caption(const char* label) { return Window().LabelNamed(label).Caption(); }

  HeadlessPlatform toolkit;
  MainForm mainForm;
};
