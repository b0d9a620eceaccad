#pragma once

#include "platform/posix/TimerGrid.h"
#include "platform/wayland/WaylandControl.h"

namespace wayland {

// A timer on the form: its ticks and rests are the grid's; as a control it is never seen.
class WaylandTimer : public WaylandControl, public toolkit::TimerGrid {
 public:
  WaylandTimer(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
               ControlHost& host, toolkit::HandlerDelivery& delivery)
      : WaylandControl(layout, properties, host),
        TimerGrid(layout.interval, layout.enabled, delivery) {}

  void Paint(SurfacePainter&) const override {}
};

}  // namespace wayland
