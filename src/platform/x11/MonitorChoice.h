#pragma once

#include <vector>

namespace x11 {

// A monitor's place on the root window, in pixels.
struct MonitorRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool primary = false;
  friend bool operator==(const MonitorRect&, const MonitorRect&) = default;
};

// The monitor the strip lives on: the primary one, else the first, else the whole root window
// (a server without monitor information).
MonitorRect ChooseMonitor(const std::vector<MonitorRect>& monitors, int rootWidth, int rootHeight);

}  // namespace x11
