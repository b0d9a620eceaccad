#pragma once

#include "platform/posix/TimerGrid.h"
#include "platform/x11/X11Control.h"

namespace x11 {

// A timer on the form: its ticks and rests are the grid's; as a control it is never seen.
class X11Timer : public X11Control, public toolkit::TimerGrid {
 public:
  X11Timer(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
           ControlHost& host, toolkit::HandlerDelivery& delivery)
      : X11Control(layout, properties, host),
        TimerGrid(layout.interval, layout.enabled, delivery) {}

  void Paint(FramePainter&) const override {}
};

}  // namespace x11
