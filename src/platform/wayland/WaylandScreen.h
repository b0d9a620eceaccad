#pragma once

#include "platform/wayland/OutputProbe.h"
#include "toolkit/Screen.h"

namespace wayland {

// The output the strip lives on, in surface pixels (the output's logical size), its top-left
// (0, 0). Twips per pixel follow the output's scale. What the compositor says of a change is
// read again by the event loop, which puts it in force when the forms follow it.
class WaylandScreen : public toolkit::Screen {
 public:
  explicit WaylandScreen(const ChosenOutput& output) : output_(output) {}

  float Width() const override;
  float TwipsPerPixelX() const override { return TwipsPerPixel(output_.scale); }
  float TwipsPerPixelY() const override { return TwipsPerPixel(output_.scale); }

  wl_output* Output() const { return output_.output; }
  DeviceScale Scale() const { return output_.scale; }

  // Puts `output` in force; false when it is the output, width and scale already in force.
  bool Apply(const ChosenOutput& output);

 private:
  ChosenOutput output_;
};

}  // namespace wayland
