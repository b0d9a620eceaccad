#pragma once

#include "toolkit/Driver.h"

namespace toolkit {

// The screen in force, as the loop last took it from the driver. The form's twips getters, its
// paint and the strip's screen all read it here, so a pass asks the driver once; the screen only
// changes when a change is put in force, and the loop takes it again then.
class ScreenSnapshot {
 public:
  explicit ScreenSnapshot(const Driver& driver) : driver_(driver) {}

  // The figures, taken from the driver on the first use since the last Forget.
  const ScreenMetrics& Metrics() const {
    if (!taken_) {
      metrics_ = driver_.Screen();
      taken_ = true;
    }
    return metrics_;
  }
  // The next use asks the driver again: at the start of each pass, so a pass that reads no
  // screen asks nothing, and after a change is put in force.
  void Forget() const { taken_ = false; }

 private:
  const Driver& driver_;
  mutable ScreenMetrics metrics_;
  mutable bool taken_ = false;
};

}  // namespace toolkit
