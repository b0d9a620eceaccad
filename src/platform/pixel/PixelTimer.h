#pragma once

#include "platform/pixel/PixelControl.h"
#include "platform/posix/TimerGrid.h"

namespace pixel {

// A timer on a self-drawn form: its ticks and rests are the grid's, which the backend's event
// loop runs; as a control it is never seen.
class PixelTimer : public PixelControl, public toolkit::TimerGrid {
 public:
  PixelTimer(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
             ControlHost& host, toolkit::HandlerDelivery& delivery)
      : PixelControl(layout, properties, host),
        TimerGrid(layout.interval, layout.enabled, delivery) {}

  void Paint(toolkit::PixelPainter&) const override {}
};

}  // namespace pixel
