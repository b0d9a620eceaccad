#pragma once

#include "toolkit/Driver.h"
#include "toolkit/Screen.h"

namespace toolkit {

// The twips per window pixel of a screen a driver measured: an inch is 1440 twips, so 15 at 96
// dots per inch.
ScreenScale TwipsOf(const ScreenMetrics& screen);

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

// The screen the strip is fitted to, in twips, as the loop last took it from the driver.
class TwipsScreen final : public Screen {
 public:
  explicit TwipsScreen(const ScreenSnapshot& screen) : screen_(screen) {}

  float Width() const override;
  float TwipsPerPixelX() const override { return TwipsOf(screen_.Metrics()).twipsPerPixelX; }
  float TwipsPerPixelY() const override { return TwipsOf(screen_.Metrics()).twipsPerPixelY; }

 private:
  const ScreenSnapshot& screen_;
};

}  // namespace toolkit
