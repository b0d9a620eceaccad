#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "form/MainForm.h"
#include "platform/headless/HeadlessForm.h"
#include "platform/headless/HeadlessToolkit.h"
#include "resources/Version.h"
#include "strip/TickInterval.h"

// The real strip on the headless backend: a scripted screen, virtual time, and the window as
// the program builds it. Ticks are one tick interval of virtual time each.
class StripFixture {
 public:
  explicit StripFixture(headless::ScreenSetup screen = {})
      : toolkit(ProgramInfo, screen), mainForm(toolkit) {}

  void Start() { toolkit.Start(mainForm.Window()); }
  void Tick(int count = 1) { toolkit.Advance(std::int64_t{TickIntervalMs} * count); }

  headless::HeadlessForm& Window() {
    return static_cast<headless::HeadlessForm&>(mainForm.Window());
  }
  const StripState& State() const { return mainForm.State(); }
  std::string Caption(const char* label) { return Window().LabelNamed(label).Caption(); }

  headless::HeadlessToolkit toolkit;
  MainForm mainForm;
};
