/*
 * Falls through three cases in order, so even an empty list yields a rectangle, marked primary.
 */
#include "platform/x11/MonitorChoice.h"

namespace x11 {

MonitorRect ChooseMonitor(const std::vector<MonitorRect>& monitors, int rootWidth, int rootHeight) {
  for (const MonitorRect& monitor : monitors) {
    if (monitor.primary) return monitor;
  }
  if (!monitors.empty()) return monitors.front();
  return {0, 0, rootWidth, rootHeight, true};
}

}  // namespace x11
