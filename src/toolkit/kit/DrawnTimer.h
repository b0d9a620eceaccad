#pragma once

#include "toolkit/kit/DrawnControl.h"
#include "toolkit/kit/TimerGrid.h"

namespace toolkit {

// A timer on a drawn form: its ticks and rests are the grid's, which the event loop runs; as a
// control it is never seen.
class DrawnTimer : public DrawnControl, public TimerGrid {
 public:
  DrawnTimer(const ControlLayout& layout, const ControlProperties& properties, ControlHost& host,
             HandlerDelivery& delivery)
      : DrawnControl(layout, properties, host),
        TimerGrid(layout.interval, layout.enabled, delivery,
                  [hostOf = &host] { return hostOf->Now(); }) {}

  void Paint(PixelPainter&) const override {}
};

}  // namespace toolkit
