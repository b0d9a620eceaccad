#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "form/MainForm.h"
#include "platform/headless/HeadlessToolkit.h"
#include "resources/Version.h"
#include "strip/TickInterval.h"
#include "toolkit/kit/DrawnForm.h"

// The real strip on the toolkit's form over the headless driver: a scripted screen, virtual
// time, and the window as the program builds it. Ticks are one tick interval of virtual time each.
class StripFixture {
 public:
  // `borderStyle` is the window's, as another layout would have it.
  explicit StripFixture(headless::ScreenSetup screen = {}, std::int16_t borderStyle = 0)
      : toolkit(ProgramInfo, screen), mainForm(WithBorderStyle(toolkit, borderStyle)) {}

  void Start() { toolkit.Start(mainForm.Window()); }
  void Tick(int count = 1) { toolkit.Advance(std::int64_t{TickIntervalMs} * count); }

  toolkit::DrawnForm& Window() { return static_cast<toolkit::DrawnForm&>(mainForm.Window()); }
  const StripState& State() const { return mainForm.State(); }
  std::string Caption(const char* label) { return Window().LabelNamed(label).Caption(); }

  headless::HeadlessToolkit toolkit;
  MainForm mainForm;

 private:
  static headless::HeadlessToolkit& WithBorderStyle(headless::HeadlessToolkit& toolkit,
                                                    std::int16_t borderStyle) {
    toolkit.SetBorderStyleOfNewForms(borderStyle);
    return toolkit;
  }
};
