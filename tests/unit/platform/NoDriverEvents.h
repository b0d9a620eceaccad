#pragma once

#include <cstddef>

#include "toolkit/Driver.h"

// A driver's events with no form behind them: the driver tests that look at a driver's own
// sources and connections take in what it tells and let it go; a test that counts something
// overrides that one.
class NoDriverEvents : public toolkit::DriverEvents {
 public:
  void EventArrived() override {}
  void Exposed(const toolkit::PixelRect&) override {}
  void Moved(int, int) override {}
  void Pressed(int, int) override {}
  void Dragged(int, int) override {}
  void Released(int, int) override {}
  void Invoked(std::size_t) override {}
  void Closed() override {}
  void ScreenChanged() override {}
};
